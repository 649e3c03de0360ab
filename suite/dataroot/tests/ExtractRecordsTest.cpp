// Loading a chapter's rubrics for an extraction, on chapters made byte by byte.
#include <gtest/gtest.h>

#include "suite/repertory/tests/ChapterFixture.h"
#include "suite/dataroot/ExtractRecords.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

using fixture::Bytes;
using fixture::Record;

// The records, the progress and the result are members, so they carry over from one Load to the
// next within a test. The last test depends on this when it loads the same chapter twice.
class ExtractRecordsTest : public ::testing::Test {
 protected:
  // The path is the same for each call, so a later chapter replaces the earlier one on disk.
  std::filesystem::path Write(const std::string& bytes) {
    std::filesystem::path path = dir / "Haverell" / "hvmind.new";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Returns the texts in load order. The blank record pushed first would appear among them if the
  // loader appended to the vector instead of replacing its contents.
  std::vector<std::string> Load(const std::string& bytes) {
    records.push_back(RubricRecord{});  // a record of an earlier chapter, replaced by the load
    loaded = LoadExtractRecords(Write(bytes), records, progress);
    std::vector<std::string> texts;
    for (const RubricRecord& r : records) texts.push_back(r.text);
    return texts;
  }
  platform::TempDir dir;
  platform::ScriptedPrompter prompter;
  std::vector<RubricRecord> records;
  ExtractProgress progress;
  bool loaded = false;
};

TEST_F(ExtractRecordsTest, MarkedRecordsArePassedOverWithoutCountingTowardsTheCount) {
  // Five records at 2, 27, 52, 80 and 107; the second and fourth carry mark 3; the count says 3.
  std::string chapter;
  fixture::Put16(chapter, 3);
  // The first argument is the record's size, and the offsets follow from it after the two-byte
  // count: 2, 2+25=27, 27+25=52, 52+28=80, 80+27=107. The fourth and fifth arguments link to the
  // previous and next record, so changing a size means changing the links too. The last record
  // names itself as next, which ends the chain.
  chapter += Record(25, 0, 2, 0, 27, 0, "", 2, "2 A");
  chapter += Record(25, 1, 2, 2, 52, 0, "", 2, "2 B", 3);
  chapter += Record(28, 2, 2, 27, 80, 1, Bytes({'2', 33, 34}), 2, "2 C");
  chapter += Record(27, 3, 2, 52, 107, 0, "", 2, "2 D-x", 3);
  chapter += Record(25, 4, 2, 80, 107, 0, "", 2, "2 E");
  // If marked records used up the count of 3, the walk would stop at the third record and give
  // only "2 A" and "2 C".
  EXPECT_EQ(Load(chapter), (std::vector<std::string>{"2 A", "2 C", "2 E"}));
  EXPECT_TRUE(loaded);
  // The offset stays the place in the file, 52, although the index is numbered anew without the
  // marked record.
  EXPECT_EQ(records[1].offset, 52u);
  EXPECT_EQ(records[1].index, 1);  // its place among the records kept
  EXPECT_EQ(records[1].RemedyCount(), 1u);
  EXPECT_EQ(records[2].index, 2);
  EXPECT_EQ(progress.recordsLoaded, 3);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(ExtractRecordsTest, AFirstRecordLinkedToItselfIsTheOnlyOne) {
  std::string chapter;
  // The count promises five records, but the link from offset 2 to itself ends the chain first.
  // The record at 27 is never reached, and the load still succeeds.
  fixture::Put16(chapter, 5);
  chapter += Record(25, 0, 2, 0, 2, 0, "", 2, "2 A");
  chapter += Record(25, 1, 2, 2, 27, 0, "", 2, "2 B");
  EXPECT_EQ(Load(chapter), std::vector<std::string>{"2 A"});
  EXPECT_TRUE(loaded);
}

TEST_F(ExtractRecordsTest, MissingOrDamagedChaptersAreReportedAndLeaveNothing) {
  EXPECT_FALSE(LoadExtractRecords(dir / "absent.new", records, progress));
  std::string looping, truncated;
  fixture::Put16(looping, 2);
  looping += Record(25, 0, 2, 0, 27, 0, "", 2, "2 A");
  // The mark matters: only the first record counts towards the 2, so the loader has to follow this
  // record's link from 27 back to 2 and meets the loop.
  looping += Record(25, 1, 2, 2, 2, 0, "", 2, "2 B", 3);  // links back to the first
  fixture::Put16(truncated, 2);
  truncated += Record(25, 0, 2, 0, 27, 0, "", 2, "2 A");
  // Ten of the record's 25 bytes remain, so the file ends at 37 while the record starting at 27
  // should reach 52.
  truncated += Record(25, 1, 2, 2, 27, 0, "", 2, "2 B").substr(0, 10);
  for (const std::string& chapter : {looping, truncated}) {
    // The first record is sound in both chapters, yet it is not kept: a load gives the whole
    // chapter or nothing.
    EXPECT_TRUE(Load(chapter).empty());
    EXPECT_FALSE(loaded);
  }
  const auto& asked = prompter.Requests();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].text, "Error opening file");
  EXPECT_EQ(asked[0].caption, (dir / "absent.new").string());
  EXPECT_NE(asked[1].text.find("link back"), std::string::npos);
  EXPECT_NE(asked[2].text.find("runs past the end"), std::string::npos);
  EXPECT_EQ(asked[2].caption, (dir / "Haverell" / "hvmind.new").string());
}

TEST_F(ExtractRecordsTest, ProgressRisesEveryTwoHundredAndFiftyRecordsAndNeverFalls) {
  std::string chapter;
  fixture::Put16(chapter, 500);
  for (std::uint32_t i = 0; i < 500; ++i) {
    // Equal sizes of 25 bytes put record i at 2 + 25 * i. The first has no previous record, and
    // the last, at 12477, links to itself.
    std::uint32_t at = 2 + 25 * i;
    chapter += Record(25, std::uint16_t(i), at, i ? at - 25 : 0, i == 499 ? at : at + 25, 0, "", 2, "2 R");
  }
  progress.fileCount = 2;
  Load(chapter);
  EXPECT_EQ(records.size(), 500u);
  EXPECT_FLOAT_EQ(progress.percent, 50.0f);  // half the job: one of its two files
  // Loading one of two files again comes to 50 percent by itself, so a value of 80 set beforehand
  // shows that the loader only ever raises the figure.
  progress.percent = 80;
  progress.recordsLoaded = 0;
  Load(chapter);
  EXPECT_FLOAT_EQ(progress.percent, 80.0f);
  EXPECT_EQ(progress.recordsLoaded, 500);
}

}  // namespace
}  // namespace suite
