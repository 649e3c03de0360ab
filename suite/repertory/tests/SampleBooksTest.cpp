// The sample root's remedy tables and books, read back with the readers.
#include <gtest/gtest.h>

#include <set>

#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace {

// The sample root is built once for the whole suite and shared through a static pointer, so a test
// must only read it: a change would be seen by the tests that run after it.
class SampleRoot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*tmp / "root", *tmp / "LumetraD.ini");
  }
  static void TearDownTestSuite() { delete tmp; }
  static std::filesystem::path Root() { return *tmp / "root"; }
  static platform::TempDir* tmp;
};

platform::TempDir* SampleRoot::tmp = nullptr;

}  // namespace

TEST_F(SampleRoot, RemedyTableLoadsInOrderWithoutComplaint) {
  suite::CRemedyTable table(Root());
  EXPECT_TRUE(table.LoadMessages().empty());
  EXPECT_GE(table.RecordCount(), 140);
  // Both counts must agree, and below each record's stored number must equal its position, so a
  // number can serve directly as the key for Find.
  EXPECT_EQ(table.RecordCount(), table.DrugCount());
  bool tenCharacters = false, caseTwins = false;
  for (int key = 0; key < table.RecordCount(); ++key) {
    const auto* r = table.Find(key);
    EXPECT_EQ(r->number, key);
    tenCharacters |= r->abbreviation.size() == 10;
    if (key > 0) {
      // Neighbours are compared without regard to case. A result of 0 means two abbreviations that
      // differ at most in case, which the table must keep as two records.
      int order = platform::CompareNoCase(table.Find(key - 1)->abbreviation, r->abbreviation);
      EXPECT_LE(order, 0) << r->abbreviation;
      caseTwins |= order == 0;
    }
  }
  EXPECT_TRUE(tenCharacters);
  EXPECT_TRUE(caseTwins);
  std::string name = "nux-v";
  int number = -1;
  // The look-up returns 1 when it finds the name and puts the record's number in its first
  // argument. It is asserted because the next line uses that number as a key.
  ASSERT_EQ(table.FindByAbbreviation(number, name), 1);
  EXPECT_EQ(table.Find(number)->fullName, "Nux vomica");
}

TEST_F(SampleRoot, EveryBookReadsBackAsWritten) {
  auto books = sampledata::SampleRepertoryBooks(Root());
  ASSERT_EQ(books.size(), 4u);
  EXPECT_EQ(books[0].folder, "HAVERELL");
  EXPECT_EQ(books[0].chapters[0].fileName, "hvmind.new");
  EXPECT_EQ(books[3].folder, "COMPLETE");
  std::set<int> levels, grades;
  bool parentheses = false, repeatedRemedy = false;
  for (const auto& book : books) {
    for (const auto& chapter : book.chapters) {
      SCOPED_TRACE(book.folder + "/" + chapter.fileName);
      // Resolve gets the path relative to the root, with backslashes and without the extension:
      // "hvmind.new" in HAVERELL becomes "repdata\HAVERELL\hvmind".
      suite::ChapterReader reader(suite::ChapterPaths::Resolve(
          Root(), "repdata\\" + book.folder + "\\" + chapter.fileName.substr(0, chapter.fileName.find('.'))));
      EXPECT_EQ(reader.BookCode(), suite::BookCodeFromFolder(book.folder));
      auto records = reader.ReadAllInOrder();
      ASSERT_EQ(records.size(), chapter.records.size());
      const std::vector<suite::MainRubric> mainRubrics = reader.ReadMainRubrics();
      std::size_t mains = 0;
      for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& got = records[i];
        const auto& want = chapter.records[i];
        EXPECT_EQ(got.level, want.level);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.remedies, want.remedies);
        // ReadRecord counts from 1 and the vector from 0. Equal offsets show that numbered access
        // and reading in order agree.
        EXPECT_EQ(reader.ReadRecord(i + 1).offset, got.offset);
        auto ancestors = reader.ReadAncestors(got);
        // Main rubrics have level 2 and no ancestors; a record of level 5 has three.
        EXPECT_EQ(ancestors.size(), std::size_t(got.level - 2));
        // The size check keeps a short main rubric list from being read past its end. The
        // comparison after the loop reports such a difference.
        if (got.level == 2 && mains < mainRubrics.size()) {
          EXPECT_EQ(mainRubrics[mains].key, suite::MakeSymKey(got.text));
          EXPECT_EQ(mainRubrics[mains].number, i + 1);
        }
        // Counted only after the check above, so that there mains is still the index of the
        // current main rubric.
        mains += got.level == 2;
        levels.insert(got.level);
        parentheses |= got.text.find('(') != std::string::npos;
        std::set<int> seen;
        for (const auto& e : got.Entries()) {
          grades.insert(e.grade);
          // The insertion fails when the remedy already occurred in this record.
          repeatedRemedy |= !seen.insert(e.remedy).second;
        }
      }
      EXPECT_EQ(mainRubrics.size(), mains);
    }
  }
  // The sets and flags gathered over all books show that the samples really contain these cases,
  // not just that they read back.
  EXPECT_EQ(levels, (std::set<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4}));
  EXPECT_TRUE(parentheses);
  EXPECT_TRUE(repeatedRemedy);
}
