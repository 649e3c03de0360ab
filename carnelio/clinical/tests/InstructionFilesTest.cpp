// The patient instruction files: the condition list, a sheet's text and its page, and the store that adds,
// changes and removes conditions.
#include <gtest/gtest.h>

#include "carnelio/clinical/InstructionList.h"
#include "carnelio/clinical/InstructionPage.h"
#include "carnelio/clinical/InstructionSheet.h"
#include "carnelio/clinical/InstructionStore.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"

using namespace carnelio;

namespace {

// Flattens the conditions to title and file name in list order, so one EXPECT_EQ compares a whole
// list, order included.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<InstructionCondition>& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const InstructionCondition& c : list) out.emplace_back(c.title, c.file);
  return out;
}

}  // namespace

// In the list bytes "*" ends a title and "~" ends a record. Parsing keeps the order of the file,
// Zeta before Alpha; sorting is a separate step.
TEST(InstructionList, ReadsRecordsWithinTheFile) {
  // The 120 characters split in the last case as 98 kept for the title, 1 dropped and 21 that open
  // the file name.
  const std::string longTitle(120, 'T');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> expected;
  } cases[] = {
      {"two records", "Zeta*Z.txt~Alpha*A.txt~", {{"Zeta", "Z.txt"}, {"Alpha", "A.txt"}}},
      {"empty", "", {}},
      {"a stray last byte", "Alpha*A.txt~\n", {{"Alpha", "A.txt"}}},
      {"last record without ~", "Alpha*A.txt~Beta*B.txt", {{"Alpha", "A.txt"}, {"Beta", "B.txt"}}},
      {"last title without *", "Alpha*A.txt~Beta", {{"Alpha", "A.txt"}, {"Beta", ""}}},
      // 98 bytes are kept, the 99th dropped; the rest up to "~" is read as the file name.
      {"title over 99 bytes",
       longTitle + "*L.txt~Alpha*A.txt~",
       {{std::string(98, 'T'), std::string(21, 'T') + "*L.txt"}, {"Alpha", "A.txt"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(ParseInstructionList(c.bytes)), c.expected) << c.what;
}

// Sorting works on the parsed list, while adding and removing work on the bytes, so the untouched
// records keep their place in the file.
TEST(InstructionList, SortsByTitleAndAddsAndRemovesRecordsInPlace) {
  // A plain byte comparison would put "alpha" last. The expected order has it beside "Alpha", so
  // the sort ignores letter case, and the two equal titles stay in file order here.
  const std::string bytes = "Zeta*Z.txt~alpha*a2.txt~Alpha*A.txt~Mid*M.txt~";
  std::vector<InstructionCondition> list = ParseInstructionList(bytes);
  SortInstructionList(list);
  EXPECT_EQ(Pairs(list),
            (decltype(Pairs(list)){{"alpha", "a2.txt"}, {"Alpha", "A.txt"}, {"Mid", "M.txt"}, {"Zeta", "Z.txt"}}));
  // The new record goes to the end of the bytes, not to its sorted place.
  EXPECT_EQ(WithInstructionAdded(bytes, "New", "N.txt"), bytes + "New*N.txt~");
  // After sorting, list[2] is Mid and list[3] is Zeta, yet in the bytes they are the last and the
  // first record. The record is therefore found by its title and file name, not by its index.
  EXPECT_EQ(WithInstructionRemoved(bytes, list[2]), "Zeta*Z.txt~alpha*a2.txt~Alpha*A.txt~");
  EXPECT_EQ(WithInstructionRemoved(bytes, list[3]), "alpha*a2.txt~Alpha*A.txt~Mid*M.txt~");

  // The two checks are tested together: the line holds as soon as one of them refuses the text.
  for (const char* bad : {"", "A*B", "A~B", "../x.txt", "a/b.txt"})
    EXPECT_FALSE(IsInstructionFileName(bad) && IsInstructionTitle(bad)) << bad;
  // The parser keeps 98 bytes of a title, so one of 99 would not read back whole.
  EXPECT_FALSE(IsInstructionTitle(std::string(99, 'x')));
  EXPECT_TRUE(IsInstructionTitle("Cold & Flu") && IsInstructionFileName("Cold Flu.txt"));
}

// The first \x8C opens the main heading and each later one a sub-heading; the heading runs to the
// line break and its body to the next marker. The literals are split after \x8C because a hex
// escape would swallow following letters such as the A of ASTHMA as further digits.
TEST(InstructionPage, BuildsRowsFromTheMarkers) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // in order in the page
    std::vector<std::string> absent;
  } cases[] = {
      {"heading, description, pairs",
       "\x8C"
       "ASTHMA\n\nLong description text.\n\n\x8C"
       "DIET\nNo milk.\n\n\x8C"
       "HABITS\nWalk <daily> & rest.\n",
       {">ASTHMA<BR></B>", "Long description text.<BR><BR></FONT>", "<B>DIET<BR></B>", ">No milk.<BR><BR></FONT>",
        "<B>HABITS<BR></B>", ">Walk &lt;daily&gt; &amp; rest.<BR></FONT>", "</TABLE></BODY></HTML>"},
       {"<daily>"}},
      // A middle body of 10 characters or fewer has no row; the last body has one whatever its length.
      {"short bodies",
       "\x8C"
       "COLD\n\n\x8C"
       "REST\nSleep.\x8C"
       "END\nX",
       {"<B>COLD<BR></B>", "<B>REST<BR></B>", "<B>END<BR></B>", "\">X</FONT>"},
       {"Sleep."}},
      {"last sub-heading without a line break",
       "\x8C"
       "FEVER\n\n\x8C"
       "FLUIDS",
       {"<B>FEVER<BR></B>", "<B>FLUIDS</B>",
        "<TR name=b><TD name=bodybg><FONT name=bodytxt COLOR=\"MAROON\" SIZE=\"3\" "
        "FACE=\"Times New Roman\"></FONT>"},
       {}},
      {"no marker", "Plain text only\nsecond line", {"<B></B>", ">Plain text only<BR>second line</FONT>"}, {}},
  };
  for (const Case& c : cases) {
    const std::string page = BuildInstructionPage(c.text, InstructionLanguage::English);
    // Each search starts behind the previous match, so a piece that stands only earlier in the
    // page fails the case. This is how the order of the rows is checked.
    std::size_t at = 0;
    for (const std::string& piece : c.expected) {
      std::size_t found = page.find(piece, at);
      // This has to be an ASSERT: with npos, found + piece.size() would wrap round to a small
      // offset and the next search would start at a wrong place.
      ASSERT_NE(found, std::string::npos) << c.what << ": " << piece << "\n" << page;
      at = found + piece.size();
    }
    // The absent pieces are looked for in the whole page. "<daily>" must not appear, because body
    // text is escaped before it goes into the HTML.
    for (const std::string& piece : c.absent) EXPECT_EQ(page.find(piece), std::string::npos) << c.what << piece;
    EXPECT_EQ(page.find('\x8C'), std::string::npos) << c.what;
  }
}

// Marathi text is bytes meant for the Devanagari font. They must reach the page unchanged, and the
// x-user-defined charset keeps a browser from decoding them as ordinary Western letters. The main
// heading has size 5, a sub-heading size 4.
TEST(InstructionPage, MarathiBytesPassThroughInTheirFont) {
  const std::string text = "\x8C\xC1\xE2\xF5\n\n\x8C\xA9\xD0\n\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\n";
  const std::string page = BuildInstructionPage(text, InstructionLanguage::Marathi);
  EXPECT_NE(page.find("SIZE=\"5\" FACE=\"Devanagari\" name=\"mainheading\"><B>\xC1\xE2\xF5<BR>"), std::string::npos);
  EXPECT_NE(page.find("SIZE=\"4\" FACE=\"Devanagari\"><B>\xA9\xD0<BR>"), std::string::npos);
  EXPECT_NE(page.find(">\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2<BR></FONT>"), std::string::npos);
  EXPECT_NE(page.find("charset=x-user-defined"), std::string::npos);
}

// Composing writes the heading, an empty line and the description, then each pair behind its own
// marker with an empty line between the parts. Parsing drops the line breaks that end a part,
// which is why the sheet comes back equal.
TEST(InstructionSheet, TextAndPairsRoundTrip) {
  const InstructionSheet full{
      "ASTHMA", "What asthma is.\nTwo lines.", {{"DIET", "No milk."}, {"HABITS", "Walk <daily>."}}};
  const std::string text = ComposeInstructionText(full);
  // "<daily>" is stored as typed; escaping belongs to building the page, not to the sheet's text.
  EXPECT_EQ(text,
            "\x8C"
            "ASTHMA\n\nWhat asthma is.\nTwo lines.\n\n\x8C"
            "DIET\nNo milk.\n\n\x8C"
            "HABITS\nWalk <daily>.\n");
  EXPECT_EQ(ParseInstructionText(text), full);

  // The sheet read back has its own field because composing can lose pairs: a pair is written when
  // both its sub-heading and its body are filled, so of A, "", B and C only A and C come back.
  struct Case {
    const char* what;
    InstructionSheet sheet;
    std::string text;
    InstructionSheet readBack;
  } cases[] = {
      {"no description, no pairs",
       {"COLD", "", {}},
       "\x8C"
       "COLD\n\n",
       {"COLD", "", {}}},
      {"empty pairs dropped",
       {"COLD", "", {{"A", "a"}, {"", "lost"}, {"B", ""}, {"C", "c"}}},
       "\x8C"
       "COLD\n\n\x8C"
       "A\na\n\n\x8C"
       "C\nc\n",
       {"COLD", "", {{"A", "a"}, {"C", "c"}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeInstructionText(c.sheet), c.text) << c.what;
    // Parsing starts from the expected text rather than from what was just composed, so a mistake
    // in one direction cannot cancel out one in the other.
    EXPECT_EQ(ParseInstructionText(c.text), c.readBack) << c.what;
  }
  // Installed texts: CR LF lines, text before the first marker, no marker at all.
  EXPECT_EQ(ParseInstructionText("\x8C"
                                 "FLU\r\n\r\n\x8C"
                                 "REST\r\nSleep.\r\n"),
            (InstructionSheet{"FLU", "", {{"REST", "Sleep."}}}));
  // Text before the first marker is not lost: it is put before the description with an empty line
  // between them.
  EXPECT_EQ(ParseInstructionText("Intro\n\x8C"
                                 "FLU\n\nAbout.\n"),
            (InstructionSheet{"FLU", "Intro\n\nAbout.", {}}));
  // Without a marker the whole text becomes the description and the heading stays empty.
  EXPECT_EQ(ParseInstructionText("Just text\n"), (InstructionSheet{"", "Just text", {}}));
}

// Each test gets its own folder with an English list of three records. Two of them, Alpha and
// Shared, name the same A.txt, while Z.txt has a single record; the removal tests depend on this.
// No Marathi folder is made.
class InstructionStoreTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the store exists before its files do and has
  // to find them when its methods are called.
  InstructionStoreTest() {
    std::filesystem::create_directories(dir_ / "patins" / "EngPI");
    platform::AtomicWriteFile(dir_ / "patins" / "EngPI" / "pilist.dat", "Zeta*Z.txt~Alpha*A.txt~Shared*A.txt~");
    platform::AtomicWriteFile(dir_ / "patins" / "EngPI" / "A.txt",
                              "\x8C"
                              "ALPHA\n\n");
    platform::AtomicWriteFile(dir_ / "patins" / "EngPI" / "Z.txt",
                              "\x8C"
                              "ZETA\n\n");
  }
  // Reads the raw bytes without going through the store, so that the order and the separators in
  // the file can be checked.
  std::string List() { return platform::ReadFileText(dir_ / "patins" / "EngPI" / "pilist.dat"); }
  bool Exists(const char* file) { return std::filesystem::exists(dir_ / "patins" / "EngPI" / file); }

  // Must stay declared before store_: members are initialised in order of declaration, and store_
  // is built from the path of this folder.
  platform::TempDir dir_;
  InstructionStore store_{dir_.Path()};
};

// The steps build on each other: each list expected here is what the step before left on disk.
TEST_F(InstructionStoreTest, AddsModifiesAndRemovesConditions) {
  // The store returns the list sorted by title, though the file keeps the order in which the
  // records were added.
  EXPECT_EQ(Pairs(store_.ReadList(InstructionLanguage::English)),
            (decltype(Pairs({})){{"Alpha", "A.txt"}, {"Shared", "A.txt"}, {"Zeta", "Z.txt"}}));
  EXPECT_FALSE(store_.HasList(InstructionLanguage::Marathi));

  const InstructionSheet sheet{"FLU", "", {{"REST", "Sleep."}}};
  store_.Add("Flu", "Flu.txt", sheet);
  EXPECT_EQ(List(), "Zeta*Z.txt~Alpha*A.txt~Shared*A.txt~Flu*Flu.txt~");
  EXPECT_EQ(store_.ReadText(InstructionLanguage::English, "Flu.txt"), ComposeInstructionText(sheet));
  EXPECT_THROW(store_.Add("Other", "flu.txt", sheet), InstructionError) << "the file is there, letter case aside";

  // The empty last argument carries no text read earlier, and the change is written without a
  // conflict. Modify rewrites the sheet and leaves the list alone.
  store_.Modify({"Flu", "Flu.txt"}, {"FLU", "Changed.", {}}, {});
  EXPECT_EQ(store_.ReadText(InstructionLanguage::English, "Flu.txt"),
            "\x8C"
            "FLU\n\nChanged.\n\n");
  EXPECT_EQ(List(), "Zeta*Z.txt~Alpha*A.txt~Shared*A.txt~Flu*Flu.txt~");

  // A sheet another record still names stays; the last record naming it takes it along.
  store_.Remove({"Alpha", "A.txt"});
  EXPECT_EQ(List(), "Zeta*Z.txt~Shared*A.txt~Flu*Flu.txt~");
  EXPECT_TRUE(Exists("A.txt"));
  store_.Remove({"Shared", "A.txt"});
  EXPECT_EQ(List(), "Zeta*Z.txt~Flu*Flu.txt~");
  EXPECT_FALSE(Exists("A.txt"));
}

TEST_F(InstructionStoreTest, RefusesNamesOutsideTheFolderAndKeepsTheListOnFailure) {
  // The target exists, so the refusal of "../secret.txt" cannot be put down to a missing file.
  platform::AtomicWriteFile(dir_ / "patins" / "secret.txt", "not a sheet");
  platform::AtomicWriteFile(dir_ / "patins" / "EngPI" / "pilist.dat", "Escape*..\\secret.txt~Up*../secret.txt~");
  // Such records are still listed; it is reading the sheet that refuses the name, with either kind
  // of slash.
  for (const InstructionCondition& c : store_.ReadList(InstructionLanguage::English))
    EXPECT_THROW(store_.ReadText(InstructionLanguage::English, c.file), InstructionError) << c.file;
  EXPECT_THROW(store_.Add("Bad", "../out.txt", {"X", "", {}}), InstructionError);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "patins" / "out.txt"));

  // The sheet cannot be written (no file may grow): the list stays as it was.
  const std::string before = List();
  {
    // The limit lasts as long as this object, so the inner block lifts it again before the later
    // steps.
    const platform::FileSizeLimit none(0);
    EXPECT_THROW(store_.Add("Flu", "Flu.txt", {"FLU", "", {}}), InstructionError);
  }
  EXPECT_EQ(List(), before);
  EXPECT_FALSE(Exists("Flu.txt"));

  std::filesystem::remove(dir_ / "patins" / "EngPI" / "pilist.dat");
  // A try block instead of EXPECT_THROW, because the message is checked too. If nothing is thrown,
  // ADD_FAILURE reports it.
  try {
    store_.Add("Flu", "Flu.txt", {"FLU", "", {}});
    ADD_FAILURE() << "added without a list";
  } catch (const InstructionError& e) {
    EXPECT_STREQ(e.what(), "Error reading pilist.dat file");
  }
  // With no list to name it, the sheet must not be left in the folder.
  EXPECT_FALSE(Exists("Flu.txt"));
}

// Another window deleted or changed the condition while this one had it open for changing.
TEST_F(InstructionStoreTest, AChangeSavedAfterAnotherWindowDeletedOrChangedTheConditionWritesNothing) {
  platform::EditBase<std::string> read;
  // Stands for opening the condition: the text as it was then is the base that Modify compares
  // with the file.
  read.Take(store_.ReadText(InstructionLanguage::English, "Z.txt"));
  const InstructionSheet mine{"ZETA", "Mine.", {}};

  platform::AtomicWriteFile(dir_ / "patins" / "EngPI" / "Z.txt", "\x8C" "ZETA\n\nTheirs.\n\n");
  // The file no longer matches the base, so Modify throws before writing and the other window's
  // text survives.
  EXPECT_THROW(store_.Modify({"Zeta", "Z.txt"}, mine, read), platform::ChangedMeanwhile);
  EXPECT_TRUE(store_.ReadText(InstructionLanguage::English, "Z.txt").find("Theirs.") != std::string::npos);

  // Zeta is the one record naming Z.txt, so the sheet goes with it. The next Modify reports the
  // missing record rather than a changed text.
  store_.Remove({"Zeta", "Z.txt"});
  EXPECT_THROW(store_.Modify({"Zeta", "Z.txt"}, mine, read), InstructionNotListed);
  EXPECT_FALSE(Exists("Z.txt")) << "no sheet is written for a condition that is not listed";

  // Added again, the list cannot be written (the sheet can): the sheet is taken back.
  const std::string listed = List();
  {
    // The sheet takes 14 bytes, which is just allowed, and the list with Zeta added would take 36,
    // which is not. The failure thus falls between the two writes, after the sheet and before the
    // list is complete.
    const platform::FileSizeLimit sheetOnly(ComposeInstructionText(mine).size());
    EXPECT_THROW(store_.AddAgain({"Zeta", "Z.txt"}, mine), InstructionError);
  }
  EXPECT_EQ(List(), listed);
  EXPECT_FALSE(Exists("Z.txt")) << "a sheet no list names is left for nobody";

  store_.AddAgain({"Zeta", "Z.txt"}, mine);
  EXPECT_EQ(List(), "Alpha*A.txt~Shared*A.txt~Zeta*Z.txt~");
  EXPECT_EQ(store_.ReadText(InstructionLanguage::English, "Z.txt"), ComposeInstructionText(mine));
  // Unlike Add, AddAgain accepts a sheet that is already there, and a record already listed is not
  // written twice.
  store_.AddAgain({"Zeta", "Z.txt"}, mine);
  EXPECT_EQ(List(), "Alpha*A.txt~Shared*A.txt~Zeta*Z.txt~") << "listed once";
}
