/*
 * Checks the tables Folvane loads at start-up and the look-ups made in them: the book catalogue,
 * the cross-reference word pairs, the keynote index and the drug relations. Each test writes small
 * files into a temporary data root, loads one table from it and compares the entries, the offsets
 * or the text found. Load failures come back as messages, which the tests compare by text or
 * caption, while the tables stay empty but usable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "folvane/shell/FolvaneTables.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

// The folders are made first because the tables read from subfolders such as "matmed" and
// "datfile". Binary mode keeps the line ends exactly as the test gives them.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Drops the captions, so that a whole message list can be compared with plain strings.
std::vector<std::string> Texts(const suite::TableMessages& messages) {
  std::vector<std::string> texts;
  for (const platform::PromptRequest& m : messages) texts.push_back(m.text);
  return texts;
}

TEST(FolvaneTables, TheCatalogueFindsAKindsBookByFileNameOrTitle) {
  platform::TempDir dir;
  // The third line has no colons and gives no entry, so five lines make four books. CRLF and LF
  // line ends are mixed on purpose of the check on entry 1, whose kind is the last field before a
  // CRLF.
  Write(dir / "matmed" / "fullnameNew.txt",
        "Haverell:Materia Medica by Haverell:T. Haverell:Materia Medica\r\n"
        "Orgwise:Principles of Cure:L. Orgwise:Philosophy\r\n"
        "a line without its fields\r\n"
        "Tenbrook:Vital Force:S. Tenbrook:Philosophy\n"
        "Orgwise:Second Orgwise:L. Orgwise:Philosophy\n");
  FolvaneTables tables;
  EXPECT_TRUE(tables.LoadBookFullNames(dir.Path()).empty());
  ASSERT_EQ(tables.m_bookFullNames.size(), 4u);
  EXPECT_EQ(tables.m_bookFullNames[1].kind, "Philosophy");  // no CR left of the line end

  struct Case {
    const char* kind;
    const char* text;
    CatalogueField by;
    const char* title;  // nullptr: no entry
  };
  // Kind and text are compared without regard to case. "orgwise" under Philosophy fits two lines
  // and the earlier one wins; an empty kind does not restrict the search.
  const Case cases[] = {
      {"Philosophy", "orgwise", CatalogueField::fileName, "Principles of Cure"},  // the first of two
      {"PHILOSOPHY", "Tenbrook", CatalogueField::fileName, "Vital Force"},
      {"Materia Medica", "Orgwise", CatalogueField::fileName, nullptr},  // another kind's book
      {"Philosophy", "vital force", CatalogueField::title, "Vital Force"},
      {"", "materia medica by haverell", CatalogueField::title, "Materia Medica by Haverell"},  // any kind
      {"Philosophy", "Orgwis", CatalogueField::fileName, nullptr},                              // the whole name
  };
  for (const Case& c : cases) {
    const suite::MatMedBookInfo* entry = FindCatalogueEntry(tables.m_bookFullNames, c.kind, c.text, c.by);
    if (!c.title) {
      EXPECT_EQ(entry, nullptr) << c.text;
      continue;
    }
    // ASSERT leaves the test here on a null entry, so the next line never dereferences one.
    ASSERT_NE(entry, nullptr) << c.text;
    EXPECT_EQ(entry->title, c.title);
  }
}

TEST(FolvaneTables, MissingStartupFilesGiveTheirMessagesAndEmptyTables) {
  platform::TempDir dir;
  FolvaneTables tables;
  using Strings = std::vector<std::string>;
  EXPECT_EQ(Texts(tables.LoadBookFullNames(dir.Path())), Strings{"Error Opening matmed\\fullnameNew.txt file !"});
  EXPECT_EQ(Texts(tables.LoadCrossRefWords(dir.Path())), Strings{kCrossRefWordsError});
  const suite::TableMessages relations = tables.LoadDrugRelationIndex(dir.Path());
  // Calling back() on an empty list is undefined, hence ASSERT and not EXPECT.
  ASSERT_FALSE(relations.empty());
  EXPECT_EQ(relations.back().text, "Error opening file");
  EXPECT_EQ(relations.back().caption, (dir / "datfile" / "drgrel.sym").string());
  EXPECT_TRUE(tables.m_bookFullNames.empty());
  EXPECT_TRUE(tables.m_crossRefWords.empty());
  // The remedy table object exists even when none of its files could be read; it then holds no
  // records.
  ASSERT_NE(tables.m_pRemedyData, nullptr);
  EXPECT_EQ(tables.m_pRemedyData->RecordCount(), 0);
  EXPECT_FALSE(tables.LoadDrugRelations("Ars"));

  // The keynote index is asked for on each look-up while it is missing.
  tables.LoadKeynotes(dir.Path());
  for (int i = 0; i < 2; ++i) {
    // The list is new on each pass, so the second pass must produce the message again by itself.
    suite::TableMessages messages;
    std::string remedy = "ars";
    EXPECT_FALSE(tables.LoadKeynoteIndex(remedy, messages));
    EXPECT_EQ(Texts(messages), std::vector<std::string>{kKeynoteIndexError});
  }
}

TEST(FolvaneTables, ReadsWordPairs) {
  platform::TempDir dir;
  // The middle line has no colon and is skipped. The word before the colon becomes `normal`, the
  // word after it `american`.
  Write(dir / "Crosref" / "AmxEng.txt", "colour:color\r\nbroken\noedema:edema\n");
  FolvaneTables tables;
  EXPECT_TRUE(tables.LoadCrossRefWords(dir.Path()).empty());
  ASSERT_EQ(tables.m_crossRefWords.size(), 2u);
  EXPECT_EQ(tables.m_crossRefWords[0].american, "color");
  EXPECT_EQ(tables.m_crossRefWords[1].normal, "oedema");
}

TEST(FolvaneTables, KeynotesMatchTheWholeNameField) {
  platform::TempDir dir;
  // "Ars-i" and a name ending in "Ars" stand before "Ars" itself.
  Write(dir / "datfile" / "keynote.idx", "Ars-i:0:10\r\nCalc-ars:10:5\r\nArs:15:20\r\nBell:35:7\r\n");
  FolvaneTables tables;
  tables.LoadKeynotes(dir.Path());
  struct Case {
    const char* asked;
    const char* normal;
    bool found;
    long start, length;
  };
  const Case cases[] = {
      {"ars", "Ars", true, 15, 20},
      {"ARS-I", "Ars-i", true, 0, 10},
      {"bell", "Bell", true, 35, 7},
      {"Ar", "Ar", false, 0, 0},
  };
  for (const Case& c : cases) {
    suite::TableMessages messages;
    std::string remedy = c.asked;
    // Both are reset so that a look-up without a match is seen to leave them at 0, and not at the
    // numbers of the case before.
    tables.m_nKeynoteStart = tables.m_nKeynoteEnd = 0;
    EXPECT_EQ(tables.LoadKeynoteIndex(remedy, messages), c.found) << c.asked;
    EXPECT_TRUE(messages.empty());
    // The name is rewritten in place: "ARS-I" comes back as "Ars-i".
    EXPECT_EQ(remedy, c.normal);
    EXPECT_EQ(tables.m_nKeynoteStart, c.start) << c.asked;
    // m_nKeynoteEnd holds the length and not an end position: "Ars:15:20" gives 20, not 35.
    EXPECT_EQ(tables.m_nKeynoteEnd, c.length) << c.asked;
  }
}

// Packs each value as four bytes, lowest first: 12 becomes 0C 00 00 00.
std::string U32s(std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (std::uint32_t v : values)
    for (int b = 0; b < 4; ++b) bytes += char((v >> (8 * b)) & 0xFF);
  return bytes;
}

// drgrel.ndx holds where each record's text ends; the last record's end is left out.
TEST(FolvaneTables, DrugRelationsAreFoundRecordByRecord) {
  platform::TempDir dir;
  // Each name is padded with spaces to ten characters, so record n starts at byte 10 * n.
  Write(dir / "datfile" / "drgrel.sym", "Ars-i     Ars       Bell      ");
  // The ends 5 and 12 cut the 15 bytes of drgrel.dat into 0-5, 5-12 and 12-15, the last one closed
  // by the end of the file.
  Write(dir / "datfile" / "drgrel.ndx", U32s({5, 12}));
  Write(dir / "datfile" / "drgrel.dat", "AAAAABBBBBBBCCC");
  FolvaneTables tables;
  // Only the remedy table's own files are missing here.
  for (const platform::PromptRequest& m : tables.LoadDrugRelationIndex(dir.Path()))
    EXPECT_EQ(m.caption.find("drgrel"), std::string::npos) << m.caption;
  struct Case {
    const char* remedy;
    const char* text;  // nullptr: not listed
  };
  const Case cases[] = {
      {"Ars-i", "AAAAA"},   // the first record, not to the end of the file
      {"ars", "BBBBBBB"},   // inside "Ars-i" it is no match
      {"Ars.", "BBBBBBB"},  // trailing full stop
      {"BELL", "CCC"},      // the last record runs to the end
      {"Bel", nullptr},
  };
  for (const Case& c : cases) {
    // Cleared first, so that a remedy that is not listed is compared with an empty text and not
    // with the previous record.
    tables.m_strDrugRelationText.clear();
    EXPECT_EQ(tables.LoadDrugRelations(c.remedy), c.text != nullptr) << c.remedy;
    EXPECT_EQ(tables.m_strDrugRelationText, c.text ? c.text : "") << c.remedy;
  }
}

}  // namespace
}  // namespace folvane
