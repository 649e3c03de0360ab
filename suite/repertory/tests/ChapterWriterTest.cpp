/*
 * Builds chapters with ChapterWriter and compares the four files with bytes laid out by hand, so a
 * wrong length, link or key shows up as a difference. Add collects records, Image gives the files
 * in memory, and WriteFiles puts them on disk as one set. Continuing starts a writer from an
 * existing chapter, whose stored count decides where new records go on. Refused input has to leave
 * both the writer and the files on disk as they were.
 */
#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "platform/base/TempDir.h"

using suite::ChapterPaths;
using suite::ChapterWriter;

namespace {

std::string AsString(const platform::Bytes& b) { return std::string(b.begin(), b.end()); }

// Each file has its own expectation, so a failure tells which of the four differs.
void ExpectSameFiles(const suite::ChapterImage& image, const fixture::ChapterFiles& expected) {
  EXPECT_EQ(AsString(image.newFile), expected.newFile);
  EXPECT_EQ(AsString(image.ndxFile), expected.ndxFile);
  EXPECT_EQ(AsString(image.symFile), expected.symFile);
  EXPECT_EQ(AsString(image.secFile), expected.secFile);
}

}  // namespace

// The caller gives only level, text and remedy bytes; the writer works out the rest. "2 Anger"
// takes 22 + 6 + 7 = 35 bytes, so the next record starts at 2 + 35 = 37.
TEST(ChapterWriter, WritesTheHandMadeChaptersByteForByte) {
  ChapterWriter five;
  five.Add(2, "2 Anger", fixture::Bytes({'3', 33, 34, '1', 34, 33}));
  five.Add(3, "3 violent", fixture::Bytes({'4', 255, 254}));
  five.Add(4, "4 night");
  five.Add(3, "3 sudden");
  five.Add(4, "4 morning", fixture::Bytes({'2', 33, 39}));
  ExpectSameFiles(five.Image(), fixture::FiveRecordChapter());

  ChapterWriter one;
  one.Add(2, "2 Ear", fixture::Bytes({'1', 33, 34}));
  ExpectSameFiles(one.Image(), fixture::OneRecordChapter());
}

TEST(ChapterWriter, LinksLevelsOutsideTheRangeToThePreviousParent) {
  ChapterWriter w;
  w.Add(3, "3 orphan");  // no level-2 record yet: parent 0
  w.Add(2, "2 Main");
  w.Add(13, "13 too deep");  // keeps the parent of the record before (the level-2 record's own offset)
  w.Add(3, "3 child");
  auto image = w.Image();
  std::string expected;
  fixture::Put16(expected, 4);
  // Offsets follow from the lengths: 2, then 2 + 30 = 32, 32 + 28 = 60 and 60 + 33 = 93. The last
  // record's next is its own offset, 93.
  expected += fixture::Record(30, 0, 0, 0, 32, 0, "", 3, "3 orphan");
  expected += fixture::Record(28, 1, 32, 2, 60, 0, "", 2, "2 Main");
  expected += fixture::Record(33, 2, 32, 32, 93, 0, "", 13, "13 too deep");
  expected += fixture::Record(29, 3, 32, 60, 93, 0, "", 3, "3 child");
  EXPECT_EQ(AsString(image.newFile), expected);
  std::string sec = "2Main       ";
  // The number in ".sec" counts records of all levels, so the main rubric after the orphan is
  // number 2.
  fixture::Put16(sec, 2);
  EXPECT_EQ(AsString(image.secFile), sec);
}

TEST(ChapterWriter, AnEmptyChapterHoldsOnlyItsCount) {
  auto image = ChapterWriter().Image();
  EXPECT_EQ(AsString(image.newFile), std::string(2, '\0'));
  EXPECT_TRUE(image.ndxFile.empty() && image.symFile.empty() && image.secFile.empty());
}

TEST(ChapterWriter, RefusesRecordsAndChaptersReadersCannotHold) {
  ChapterWriter w;
  // 22 bytes of fixed fields and 9978 of text reach 10000, the length the reader refuses as well.
  EXPECT_THROW(w.Add(2, std::string(9978, 'a')), suite::RecordTooLongError);
  // Remedies come in groups of three bytes, a grade and two for the number, so two bytes cannot be
  // a whole list.
  EXPECT_THROW(w.Add(2, "2 A", "12"), std::invalid_argument);
  EXPECT_EQ(w.Count(), 0u);
  // Fills the writer exactly to its limit; it is the one record more that must throw.
  for (std::size_t i = 0; i < suite::kMaxChapterRecords; ++i) w.Add(2, "2 A");
  EXPECT_THROW(w.Add(2, "2 A"), std::length_error);
}

TEST(ChapterWriter, ReplacesAllFourFilesOrNone) {
  platform::TempDir tmp;
  auto base = tmp / "book" / "chap";
  std::filesystem::create_directories(base.parent_path());
  auto paths = ChapterPaths::FromBase(base);
  ChapterWriter first;
  first.Add(2, "2 First");
  first.WriteFiles(paths);

  ChapterWriter second;
  second.Add(2, "2 Second");
  second.Add(3, "3 under it");
  auto broken = paths;
  // Only the ".sec" path is bad. The other three could be written, so this shows that they are not
  // replaced when one file fails.
  broken.secFile = tmp / "no-such-folder" / "chap.sec";
  EXPECT_THROW(second.WriteFiles(broken), platform::IoError);
  EXPECT_EQ(suite::ChapterReader(paths).ReadRecord(1).text, "2 First");
  // Four entries are the old chapter itself; a temporary file left by the failed attempt would
  // raise the number.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.parent_path()), {}), 4);  // no leftovers

  second.WriteFiles(paths);
  suite::ChapterReader reader(paths);
  EXPECT_EQ(reader.RecordCount(), 2);
  EXPECT_EQ(reader.ReadRecord(2).text, "3 under it");
  ASSERT_EQ(reader.ReadMainRubrics().size(), 1u);
  EXPECT_EQ(reader.ReadMainRubrics()[0].key, "2Second     ");
  EXPECT_EQ(reader.ReadMainRubrics()[0].number, 1);
}

TEST(ChapterWriter, ContinuesAChapterUpToItsCount) {
  auto asImage = [](const fixture::ChapterFiles& f) {
    auto b = [](const std::string& s) { return platform::Bytes(s.begin(), s.end()); };
    return suite::ChapterImage{b(f.newFile), b(f.ndxFile), b(f.symFile), b(f.secFile)};
  };
  // A count of 4 leaves the fifth record, its offset and key behind: the new record becomes record 5.
  auto files = fixture::FiveRecordChapter();
  // Changes the low byte of the leading count from 5 to 4. The bytes of the fifth record stay in
  // the file, from 130 to 164.
  files.newFile[0] = 4;
  auto w = ChapterWriter::Continuing(asImage(files));
  w.Add(2, "2 Ear");
  auto image = w.Image();
  // Four offsets of 4 bytes are kept and the fifth is dropped. The new record goes to 164, after
  // the bytes left behind, not over them.
  std::string expectedNdx = files.ndxFile.substr(0, 16);
  fixture::Put32(expectedNdx, 164);
  EXPECT_EQ(AsString(image.ndxFile), expectedNdx);
  EXPECT_EQ(AsString(image.symFile), files.symFile.substr(0, 48) + "2Ear        ");
  std::string expectedNew = files.newFile;
  expectedNew[0] = 5;
  // The next link lies 14 bytes into a record, after length, mark and index (2 each) and parent
  // and previous (4 each). It held 130 and must now hold 164, which is 0xA4.
  expectedNew.replace(100 + 14, 4, std::string("\xA4\x00\x00\x00", 4));  // record 4 leads to offset 164
  expectedNew += fixture::Record(27, 4, 164, 100, 164, 0, "", 2, "2 Ear");
  EXPECT_EQ(AsString(image.newFile), expectedNew);
  std::string expectedSec = files.secFile + "2Ear        ";
  fixture::Put16(expectedSec, 5);
  EXPECT_EQ(AsString(image.secFile), expectedSec);

  // Nothing added: the old chapter comes back as it was.
  EXPECT_EQ(AsString(ChapterWriter::Continuing(asImage(fixture::OneRecordChapter())).Image().newFile),
            fixture::OneRecordChapter().newFile);

  auto tooMany = fixture::FiveRecordChapter();
  // A count of 6 with only five offsets cannot be continued.
  tooMany.newFile[0] = 6;
  EXPECT_THROW(ChapterWriter::Continuing(asImage(tooMany)), platform::FormatError);
  auto badLast = fixture::FiveRecordChapter();
  // The file ends at 164, so a record at 160 would have only 4 bytes, fewer than its fixed fields
  // need.
  badLast.ndxFile.replace(16, 4, std::string("\xA0\x00\x00\x00", 4));  // record 5 at 160: past the file's end
  EXPECT_THROW(ChapterWriter::Continuing(asImage(badLast)), platform::FormatError);
}
