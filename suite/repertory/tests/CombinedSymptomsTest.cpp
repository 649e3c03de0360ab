/*
 * Checks how chosen rubrics become one combined symptom: their remedies are merged and graded, the
 * result is written as a new first record of the Combsym chapter, and the sources go to
 * Reference.txt. The fixture builds a temporary root with a remedy table and, when a test asks, a
 * chapter. Remedies travel as encoded bytes, so tests build input and expected values through the
 * same Entries helper. The store tests then read the files back to see what a success or a refusal
 * left on disk. The last tests cover the selection's paired lists and the parsing of reference
 * lines without touching files.
 */
#include "suite/repertory/CombinedSymptoms.h"

#include <gtest/gtest.h>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/tests/ChapterFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Acon 0, Calc 1, Calc-ar 2, Nat-m 3.
class CombineRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearDataPathCache();
    // Each name fills ten characters and its position is the remedy number, so the padding must
    // stay: Nat-m starts at character 30 and is remedy 3.
    fixture::WriteFile(tmp.Path() / "Datfile" / "DRUG.DAT", "Acon.     Calc      Calc-ar   Nat-m     ");
    fixture::WriteFile(tmp.Path() / "Datfile" / "FullDrug.txt",
                       "Acon*Aconitum\r\nCalc*Calcarea\r\nCalc-ar*Calcarea ars\r\nNat-m*Natrum\r\n");
  }
  std::filesystem::path Repdata() const { return tmp.Path() / "repdata"; }
  std::filesystem::path Chapter(const char* ext) const {
    return Repdata() / "Combsym" / (std::string("Combsym") + ext);
  }
  void WriteCombsym(const fixture::ChapterFiles& files) {
    fixture::WriteChapter(Repdata() / "Combsym" / "Combsym", files);
    // Cleared again because the files have just appeared or changed, and a path looked up earlier
    // must not answer for them.
    platform::ClearDataPathCache();
  }
  CombineStore Store() const { return {Repdata(), tmp.Path() / "LumetraD.ini"}; }
  platform::TempDir tmp;
};

// Each pair is grade first, then remedy number: {2, 0} is Acon in grade 2.
std::string Entries(std::initializer_list<RemedyEntry> entries) {
  return EncodeRemedyEntries(std::vector<RemedyEntry>(entries));
}

// Acon stands in both rubrics with grades 2 and 3, so it gets grade 3 and a count of 2; the grades
// are not added up. The other three occur once each and keep their own grade.
TEST_F(CombineRoot, MergeKeepsTheHighestGradeAndCountsRubrics) {
  CRemedyTable table(tmp.Path());
  const std::vector<std::string> rubrics{Entries({{2, 0}, {1, 3}, {2, 2}}), Entries({{3, 0}, {1, 1}})};

  std::vector<CombinedRemedy> byMark = MergeRemedies(rubrics, table, RemedySort::DrugMark);
  ASSERT_EQ(byMark.size(), 4u);
  EXPECT_EQ(byMark[0].abbreviation, "Acon");
  EXPECT_EQ(byMark[0].grade, 3);
  EXPECT_EQ(byMark[0].rubricCount, 2);
  // Equal grade and count: by abbreviation.
  std::vector<std::string> order;
  for (const auto& r : byMark) order.push_back(r.abbreviation);
  EXPECT_EQ(order, (std::vector<std::string>{"Acon", "Calc-ar", "Calc", "Nat-m"}));

  order.clear();
  for (const auto& r : MergeRemedies(rubrics, table, RemedySort::Remedy)) order.push_back(r.abbreviation);
  EXPECT_EQ(order, (std::vector<std::string>{"Acon", "Calc", "Calc-ar", "Nat-m"}));

  // The bytes follow the order of the list passed in, here the DrugMark order, so the sort chosen
  // for merging also decides the order of the stored remedies.
  EXPECT_EQ(CombinedRemedyBytes(byMark), Entries({{3, 0}, {2, 2}, {1, 1}, {1, 3}}));
}

// The sources carry more remedies than the bytes passed beside them. The record must hold exactly
// those bytes, while the sources show up only in the reference lines.
TEST_F(CombineRoot, StoreInsertsAtTheHeadAndAppendsTheReferences) {
  WriteCombsym(fixture::FiveRecordChapter());
  fixture::WriteFile(Repdata() / "Combsym" / "Reference.txt", "old line\r\n");
  CombineSelection sources;
  sources.Add("Mind - fear", Entries({{2, 0}}));
  sources.Add("Mind - anger", Entries({{3, 0}, {1, 1}}));
  const std::string text = CombinedRecordText(CombinedName("Fear and anger"));
  EXPECT_EQ(text, "2 [CO] Fear and anger: ");
  const std::string bytes = Entries({{3, 0}});

  EXPECT_TRUE(StoreCombinedSymptom(Store(), text, bytes, sources).empty());

  std::vector<std::string> texts;
  ChapterReader reader(CombinedChapterPaths(Repdata()));
  for (const RubricRecord& r : reader.ReadAllInOrder()) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{text, "2 Anger", "3 violent", "4 night", "3 sudden", "4 morning"}));
  EXPECT_EQ(reader.ReadRecord(1).remedies, bytes);
  // The new record takes number 1 and moves the old ones up by one, so the remedies of the former
  // fifth record are now read as record 6.
  EXPECT_EQ(reader.ReadRecord(6).remedies, fixture::Bytes({'2', 33, 39}));
  EXPECT_EQ(platform::ReadFileText(Repdata() / "Combsym" / "Reference.txt"),
            "old line\r\n" + ReferenceLines(text, sources));
  platform::ProfileFile ini(tmp.Path() / "LumetraD.ini");
  // A finished store leaves editing marked as off, with no file named.
  EXPECT_EQ(ini.GetString("EditRep", "EditOn"), "0");
  EXPECT_EQ(ini.GetString("EditRep", "EditFile"), "");

  // The comparison ignores case but takes the whole text: "Fear" alone does not match the stored
  // "Fear and anger".
  EXPECT_TRUE(CombinedRecordExists(CombinedChapterPaths(Repdata()), "2 [co] FEAR AND ANGER: "));
  EXPECT_FALSE(CombinedRecordExists(CombinedChapterPaths(Repdata()), "2 [CO] Fear: "));
}

// The chapter and its references are stored as one step: a failure of either leaves both as they were.
TEST_F(CombineRoot, AFailedReplaceOrReferenceAppendLeavesChapterAndReferencesAlone) {
  const std::filesystem::path reference = Repdata() / "Combsym" / "Reference.txt";
  struct Case {
    const char* failing;
    const char* message;
  };
  for (const Case& c :
       {Case{"replace", "Error opening file : temp.new"}, Case{"reference", "Error reading Reference.txt file"}}) {
    SCOPED_TRACE(c.failing);
    // Both rounds share one root, so the chapter is written afresh and whatever the previous round
    // left as Reference.txt is removed, be it a file or a directory.
    WriteCombsym(fixture::OneRecordChapter());
    std::filesystem::remove_all(reference);
    CombineStore store = Store();
    if (std::string(c.failing) == "replace") {
      fixture::WriteFile(reference, "old line\r\n");
      // Stands in for the step that swaps in the new chapter files. Its IoError must reach the
      // caller as a CombineStoreError with the same text.
      store.replace = [](ChapterUpdate&, const ChapterImage&) {
        throw platform::IoError("Error opening file : temp.new");
      };
    } else {
      std::filesystem::create_directories(reference);  // cannot be appended to
    }
    CombineSelection sources;
    sources.Add("Ear", Entries({{1, 0}}));

    try {
      StoreCombinedSymptom(store, "2 [CO] x: ", Entries({{1, 0}}), sources);
      // Records the failure without leaving the test, so the files are still compared and the next
      // case still runs.
      ADD_FAILURE() << "stored";
    } catch (const CombineStoreError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    const fixture::ChapterFiles old = fixture::OneRecordChapter();
    EXPECT_EQ(platform::ReadFileText(Chapter(".new")), old.newFile);
    EXPECT_EQ(platform::ReadFileText(Chapter(".ndx")), old.ndxFile);
    EXPECT_EQ(platform::ReadFileText(Chapter(".sym")), old.symFile);
    EXPECT_EQ(platform::ReadFileText(Chapter(".sec")), old.secFile);
    // In the second case the path is a directory and has no text to compare.
    if (std::filesystem::is_regular_file(reference)) {
      EXPECT_EQ(platform::ReadFileText(reference), "old line\r\n");
    }
  }
}

TEST_F(CombineRoot, StoreRefusesWhatDoesNotFit) {
  // A chapter that starts with a sub-rubric cannot take a main rubric in front of it.
  fixture::ChapterFiles files = fixture::OneRecordChapter();
  // Rebuilds ".new" as a count of 1 followed by a single level 3 record, which leaves the chapter
  // without a main rubric at its head.
  files.newFile.clear();
  fixture::Put16(files.newFile, 1);
  files.newFile += fixture::Record(30, 0, 2, 0, 2, 1, fixture::Bytes({'1', 33, 34}), 3, "3 Ear");
  WriteCombsym(files);
  try {
    StoreCombinedSymptom(Store(), "2 [CO] x: ", Entries({{1, 0}}), {});
    FAIL() << "stored";
  } catch (const CombineStoreError& e) {
    EXPECT_STREQ(e.what(), "Can't insert, symptom followed by sublevel");
  }
  EXPECT_EQ(platform::ReadFileText(Chapter(".new")), files.newFile);

  std::vector<RubricRecord> records(2);
  records[0].level = 2;
  records[1].level = 4;
  struct Case {
    std::size_t position;
    int level;
    std::string bytes;
    std::string refusal;
  };
  // The position is the index of the record that the new one would precede. The next record may
  // not be deeper than the new one: level 3 before level 4 is refused. The new one may be at most
  // one level below its predecessor: 4 after 2 is refused, 5 after 4 passes. Remedy bytes come in
  // threes, so the two bytes "1!" are an error.
  for (const Case& c : {Case{0, 2, "1!\"", ""}, Case{1, 3, "1!\"", "Can't insert, symptom followed by sublevel"},
                        Case{1, 4, "1!\"", "Can't insert, symptom sublevel error"}, Case{2, 5, "1!\"", ""},
                        Case{2, 2, "1!", "Error in Remedies"}})
    EXPECT_EQ(CheckInsertion(records, c.position, c.level, c.bytes), c.refusal) << c.position << " " << c.level;

  // Without ".new" the store reports its own error type, while the plain existence check lets the
  // IoError through.
  std::filesystem::remove(Chapter(".new"));
  platform::ClearDataPathCache();
  EXPECT_THROW(StoreCombinedSymptom(Store(), "2 [CO] x: ", Entries({{1, 0}}), {}), CombineStoreError);
  EXPECT_THROW(CombinedRecordExists(CombinedChapterPaths(Repdata()), "2 x"), platform::IoError);
}

// An empty answer means the rubric was taken. A duplicate is recognised by its text alone, even
// with other remedies, and a refused choice changes neither list.
TEST(CombineSelection, RefusesAChosenTextAndARubricWithoutRemedies) {
  CombineSelection selection;
  EXPECT_EQ(selection.Choose("Mind - anxiety", "1ab"), "");
  EXPECT_EQ(selection.Choose("Mind - anxiety", "2cd"), kAlreadyQueuedForCombine);
  EXPECT_EQ(selection.Choose("Mind - fear", ""), kNoRemedyToCombine);
  EXPECT_EQ(selection.texts, (std::vector<std::string>{"Mind - anxiety"}));
  EXPECT_EQ(selection.remedyBytes, (std::vector<std::string>{"1ab"}));
}

TEST(CombineReferences, TakesOnlyTheNamedSymptomAndKeepsDollarBytes) {
  const std::string dollar = "2$!1!\"";  // grade 2 with a "$" code byte, then grade 1 remedy 0
  const std::string content =
      "2 [CO] Fear: $Mind - fear$2!\"\r\n"
      "2 [CO] Other: $Mind - other$3!\"\r\n"
      "2 [CO] Fear: $Mind - fright$" +
      dollar +
      "\r\n"
      "garbage without fields\r\n";
  // The name is given without the leading level and the trailing space. Only the first two "$"
  // separate fields; splitting at each one would cut the last bytes down to "2".
  CombineSelection found = ParseReferences(content, "[CO] Fear:");
  EXPECT_EQ(found.texts, (std::vector<std::string>{"Mind - fear", "Mind - fright"}));
  EXPECT_EQ(found.remedyBytes, (std::vector<std::string>{"2!\"", dollar}));
  EXPECT_EQ(DecodeRemedyEntries(found.remedyBytes[1]).size(), 2u);
  EXPECT_EQ(ParseReferences(content, "[CO] Nothing:").Count(), 0u);
}

// Add, unlike Choose, accepts a text twice. Text and bytes belong together by index, so Remove
// must take the same position out of both lists: the first "a" goes with "1", and the second keeps
// "3".
TEST(CombineSelectionTest, RemovesTheFirstOfATextFromBothLists) {
  CombineSelection s;
  s.Add("a", "1");
  s.Add("b", "2");
  s.Add("a", "3");
  EXPECT_TRUE(s.Remove("a"));
  EXPECT_EQ(s.texts, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(s.remedyBytes, (std::vector<std::string>{"2", "3"}));
  EXPECT_FALSE(s.Remove("c"));
}

}  // namespace
}  // namespace suite
