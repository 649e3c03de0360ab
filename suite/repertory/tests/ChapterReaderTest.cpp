/*
 * Writes small chapters to temporary folders and reads them back through ChapterReader. Records
 * are reached in two ways: by number through the offsets in ".ndx", or in file order from ".new"
 * alone. Ancestors follow the parent offsets, main rubrics come from ".sec" and keys from ".sym".
 * Record numbers passed to the reader count from 1, while the index stored in a record counts from
 * 0. The last tests cover the building of chapter paths and the table of book codes.
 */
#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"

using suite::ChapterPaths;
using suite::ChapterReader;

namespace {

std::vector<std::string> Texts(const std::vector<suite::RubricRecord>& records) {
  std::vector<std::string> texts;
  for (const auto& r : records) texts.push_back(r.text);
  return texts;
}

// The chapter is written as "Mervale/MIND" but opened as "MERVALE\mind", so every test here also
// depends on Resolve ignoring case and accepting backslashes.
class FiveRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearDataPathCache();
    fixture::WriteChapter(tmp / "repdata" / "Mervale" / "MIND", fixture::FiveRecordChapter());
  }
  ChapterReader Open() { return ChapterReader(ChapterPaths::Resolve(tmp.Path(), "repdata\\MERVALE\\mind")); }
  platform::TempDir tmp;
};

}  // namespace

TEST_F(FiveRecords, ReadsRecordKThroughTheOffsetTable) {
  auto reader = Open();
  EXPECT_EQ(reader.RecordCount(), 5);
  EXPECT_EQ(reader.IndexCount(), 5u);
  EXPECT_EQ(reader.BookCode(), 1);  // MERVALE, whatever the case of the folder on disk

  // Record 2 takes the second offset of the table, 37. Its parent and previous links are both 2,
  // the offset of the first record, and next is 37 + 34 = 71.
  auto r = reader.ReadRecord(2);
  EXPECT_EQ(r.offset, 37u);
  EXPECT_EQ(r.index, 1);
  EXPECT_EQ(r.parent, 2u);
  EXPECT_EQ(r.previous, 2u);
  EXPECT_EQ(r.next, 71u);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.text, "3 violent");
  EXPECT_EQ(r.bookCode, 1);
  // The stored bytes are '4', 255, 254. The fixture's remedy numbers fit (first - 33) * 222 +
  // (second - 34), here 222 * 222 + 220 = 49504.
  EXPECT_EQ(r.Entries(), (std::vector<suite::RemedyEntry>{{4, 49504}}));

  auto last = reader.ReadRecord(5);
  // The last record links to itself, which marks the end of the chain.
  EXPECT_EQ(last.next, last.offset);
  EXPECT_THROW(reader.ReadRecord(0), platform::FormatError);
  EXPECT_THROW(reader.ReadRecord(6), platform::FormatError);
}

// Ancestors come outermost first and leave out the record asked about. Record 5 has parent offset
// 100, "3 sudden", whose parent offset 2 is "2 Anger".
TEST_F(FiveRecords, WalksUpToTheMainRubric) {
  auto reader = Open();
  // Levels 2, 3, 4, 3, 4: the second level-4 record hangs under the second level-3 record.
  EXPECT_EQ(Texts(reader.ReadAncestors(reader.ReadRecord(5))), (std::vector<std::string>{"2 Anger", "3 sudden"}));
  EXPECT_EQ(Texts(reader.ReadAncestors(reader.ReadRecord(3))), (std::vector<std::string>{"2 Anger", "3 violent"}));
  EXPECT_EQ(Texts(reader.ReadAncestors(reader.ReadRecord(4))), (std::vector<std::string>{"2 Anger"}));
  // A main rubric names its own offset as parent, so the walk has to end there instead of
  // following the link again.
  EXPECT_TRUE(reader.ReadAncestors(reader.ReadRecord(1)).empty());
}

TEST_F(FiveRecords, WalksInFileOrder) {
  auto reader = Open();
  EXPECT_EQ(Texts(reader.ReadAllInOrder()),
            (std::vector<std::string>{"2 Anger", "3 violent", "4 night", "3 sudden", "4 morning"}));
  int visited = 0;
  // The visitor returns false on its second call (2 < 2), and no third record may be visited.
  reader.WalkInOrder([&](const suite::RubricRecord&) { return ++visited < 2; });
  EXPECT_EQ(visited, 2);
}

TEST_F(FiveRecords, FindsMainRubricsAndKeys) {
  auto reader = Open();
  const std::vector<suite::MainRubric> mains = reader.ReadMainRubrics();  // only level-2 records are in ".sec"
  ASSERT_EQ(mains.size(), 1u);
  // A key drops the space after the level digit and is padded with blanks to 12 characters:
  // "2Anger" and six blanks.
  EXPECT_EQ(mains[0].key, suite::MakeSymKey("2 Anger"));
  EXPECT_EQ(mains[0].number, 1);
  EXPECT_EQ(reader.KeyCount(), 5u);
  EXPECT_EQ(reader.ReadKey(4), "3sudden     ");
  // The first argument is a record number and the second a count, so the result is 24 characters
  // without a separator. Starting at 5, the same count would need a sixth key, which is refused
  // rather than cut short.
  EXPECT_EQ(reader.ReadKeys(4, 2), "3sudden     4morning    ");
  EXPECT_THROW(reader.ReadKeys(5, 2), platform::FormatError);
}

TEST(ChapterReader, ReadsAOneRecordChapterWithUpperCaseExtensions) {
  platform::TempDir tmp;
  fixture::WriteChapter(tmp / "HVEAR", fixture::OneRecordChapter(), ".NEW", ".NDX", ".SYM", ".SEC");
  ChapterReader reader(ChapterPaths::FromBase(tmp / "hvear"));
  auto r = reader.ReadRecord(1);
  EXPECT_EQ(r.previous, 0u);
  EXPECT_EQ(r.next, r.offset);
  // A lone level-2 record is its own parent and its own next, while previous is 0 because nothing
  // comes before it.
  EXPECT_EQ(r.parent, r.offset);
  EXPECT_EQ(Texts(reader.ReadAllInOrder()), (std::vector<std::string>{"2 Ear"}));
  ASSERT_EQ(reader.ReadMainRubrics().size(), 1u);
  EXPECT_EQ(reader.ReadMainRubrics()[0].key, "2Ear        ");
  EXPECT_EQ(reader.BookCode(), 0);  // a temporary folder is no book
}

// Opening and walking in file order need just ".new". Reading by number fails without ".ndx", and
// main rubrics fail without ".sec", each at the time of use. A missing ".new" already fails in the
// constructor.
TEST(ChapterReader, NeedsOnlyTheRecordFileUntilAnotherIsUsed) {
  platform::TempDir tmp;
  fixture::WriteFile(tmp / "combsym.new", fixture::OneRecordChapter().newFile);
  ChapterReader reader(ChapterPaths::FromBase(tmp / "combsym"));
  EXPECT_EQ(reader.ReadAllInOrder().size(), 1u);
  EXPECT_THROW(reader.ReadRecord(1), platform::IoError);
  EXPECT_THROW(reader.ReadMainRubrics(), platform::IoError);
  EXPECT_THROW(ChapterReader(ChapterPaths::FromBase(tmp / "missing")), platform::IoError);
}

TEST(ChapterReader, RefusesARecordOfLength10000) {
  platform::TempDir tmp;
  fixture::ChapterFiles c;
  fixture::Put16(c.newFile, 1);
  // The fixed fields take 22 bytes, so 9978 characters of text make exactly 10000. Both ways of
  // reading must refuse it.
  c.newFile += fixture::Record(10000, 0, 2, 0, 2, 0, "", 2, std::string(9978, 'a'));
  fixture::Put32(c.ndxFile, 2);
  fixture::WriteChapter(tmp / "big", c);
  ChapterReader reader(ChapterPaths::FromBase(tmp / "big"));
  EXPECT_THROW(reader.ReadRecord(1), suite::RecordTooLongError);
  EXPECT_THROW(reader.ReadAllInOrder(), suite::RecordTooLongError);
}

// Records read all over a chapter far larger than the reader's read-ahead, through one reader, are the records
// read in file order.
TEST(ChapterReader, ReadsRecordsInAnyOrderOfALargeChapter) {
  platform::TempDir tmp;
  suite::ChapterWriter writer;
  for (int i = 0; i < 4000; ++i)
    writer.Add(std::uint16_t(2 + i % 3), std::to_string(2 + i % 3) + " rubric " + std::to_string(i));
  writer.WriteFiles(ChapterPaths::FromBase(tmp / "big"));
  const ChapterReader reader(ChapterPaths::FromBase(tmp / "big"));
  const auto inOrder = reader.ReadAllInOrder();
  ASSERT_EQ(inOrder.size(), 4000u);
  // None of the steps shares a factor with 4000, so each pass visits every record once. Step 1999
  // jumps about half the chapter, 7 moves forward in short hops, and 3989 amounts to 11 records
  // backwards.
  for (std::size_t step : {1999u, 7u, 3989u})
    for (std::size_t i = 0, k = 0; i < inOrder.size(); ++i, k = (k + step) % inOrder.size())
      ASSERT_EQ(reader.ReadRecord(k + 1).text, inOrder[k].text) << k;
}

// An extension in the name is replaced by that of each file. Names that would lead out of the
// folder, such as ".." or one with a slash, are refused.
TEST(ChapterPaths, AcceptsOnlyPlainNamesFromData) {
  platform::TempDir tmp;
  auto paths = ChapterPaths::ForChapter(tmp.Path(), "User", "rmysearch.new");
  EXPECT_EQ(paths.newFile, tmp / "User" / "rmysearch.new");
  EXPECT_EQ(paths.secFile, tmp / "User" / "rmysearch.sec");
  EXPECT_THROW(ChapterPaths::ForChapter(tmp.Path(), "..", "x"), std::invalid_argument);
  EXPECT_THROW(ChapterPaths::ForChapter(tmp.Path(), "User", "a/b"), std::invalid_argument);
}

// Folder names match without regard to case. Code 0 stands for no book, and a code outside the
// table gives an empty name.
TEST(BookCodes, FollowTheFolderTable) {
  EXPECT_EQ(suite::BookCodeFromFolder("MERVALE"), 1);
  EXPECT_EQ(suite::BookCodeFromFolder("Haverell"), 4);
  EXPECT_EQ(suite::BookCodeFromFolder("rimbold"), 17);
  EXPECT_EQ(suite::BookCodeFromFolder("User"), 0);
  EXPECT_EQ(suite::BookCodeFromFolder(""), 0);
  EXPECT_EQ(suite::BookFolderOfCode(12), "FENWRIGHT");
  EXPECT_EQ(suite::BookFolderOfCode(18), "");
}
