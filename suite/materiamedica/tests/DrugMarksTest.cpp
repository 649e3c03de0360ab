// The drug-mark ranges file and the rules the options page and the result saving apply to it.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/materiamedica/DrugMarks.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

std::string FileText(const std::filesystem::path& path) {
  const auto bytes = platform::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Reading a missing file gives no value rather than the defaults, so the caller can tell the two
// apart.
TEST(DrugMarks, DefaultsRoundTripThroughTheFileAndExtraLinesAreIgnored) {
  platform::TempDir dir;
  const auto file = DrugMarksPath(dir.Path());
  // WriteDrugMarks does not create the folder; without this line it would return false.
  std::filesystem::create_directories(file.parent_path());
  EXPECT_FALSE(ReadDrugMarks(file).has_value());
  ASSERT_TRUE(WriteDrugMarks(file, DefaultDrugMarks()));
  EXPECT_EQ(FileText(file), "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");

  // A sixth range must neither make the read fail nor push out the fifth, whose maximum is checked
  // below.
  std::ofstream(file, std::ios::app) << "dm6:1:2\n";
  std::ofstream(file, std::ios::app);
  const auto read = ReadDrugMarks(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(EditsOf(*read), EditsOf(DefaultDrugMarks()));
  EXPECT_EQ((*read)[4].max, "100");
}

TEST(DrugMarks, ReadsFieldsTrimmedAndCutToNineCharacters) {
  platform::TempDir dir;
  const auto file = dir.Path() / "DrgMark.txt";
  // Binary mode keeps the line ends as given. The first maximum is followed by blanks and a
  // carriage return, the second has eleven digits, and the third line stops before its maximum.
  std::ofstream(file, std::ios::binary) << "dm1:0:1.25  \r\ndm2:1.3:12345678901\ndm3:3";
  const auto read = ReadDrugMarks(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ((*read)[0].max, "1.25");
  EXPECT_EQ((*read)[1].max, "123456789");
  EXPECT_EQ((*read)[2].min, "3");
  EXPECT_EQ((*read)[2].max, "");
  EXPECT_EQ((*read)[3].min, "");  // missing lines leave their range empty
}

TEST(DrugMarks, WritingIntoAMissingFolderFails) {
  platform::TempDir dir;
  EXPECT_FALSE(WriteDrugMarks(dir.Path() / "none" / "DrgMark.txt", DefaultDrugMarks()));
}

// Indexes count the eight edits: 0 is the maximum of dm1, 1 the minimum of dm2, 2 its maximum, and
// so on to 7, the minimum of dm5. The outer limits 0 and 100 are not among them.
TEST(DrugMarks, NextRangeStartFollowsTheChain) {
  struct Case {
    int index;
    const char* text;
    const char* next;
  };
  // For the first maximum a whole number goes up by 1 and a fraction by 0.1, with one decimal at
  // most: 5 gives 6, 0.9 gives 1 and 2.34 gives 2.4. An empty or unchanged text gives the default
  // of the next edit, 0.6.
  for (const Case& c : std::initializer_list<Case>{{0, "0.9", "1"},
                                                   {0, "5", "6"},
                                                   {0, "", "0.6"},
                                                   {0, "0.5", "0.6"},
                                                   {0, "2.34", "2.4"},
                                                   {1, "1", "16"},
                                                   {1, "0.6", "15"},
                                                   {2, "16", "17"},
                                                   {3, "17", "31"},
                                                   {5, "31", "70"},
                                                   {6, "70", "71"}})
    EXPECT_EQ(NextRangeStart(c.index, c.text), std::optional<std::string>(c.next)) << c.index << " " << c.text;
  // The last edit has no edit after it to fill in.
  EXPECT_EQ(NextRangeStart(7, "71"), std::nullopt);
}

TEST(DrugMarks, ValidationComparesWithTheEditBefore) {
  DrugMarkEdits edits = EditsOf(DefaultDrugMarks());
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(IsValidRangeEdit(i, edits)) << i;
  edits[2] = "0.6";  // max 2 not above min 2
  EXPECT_FALSE(IsValidRangeEdit(2, edits));
  // The first edit has no edit before it; it must lie above 0 and below 100, with both ends
  // refused.
  edits[0] = "100";
  EXPECT_FALSE(IsValidRangeEdit(0, edits));
  edits[0] = "0";
  EXPECT_FALSE(IsValidRangeEdit(0, edits));
  // 100 is still above the edit before it, 70, so it is the upper limit that refuses it.
  edits[7] = "100";
  EXPECT_FALSE(IsValidRangeEdit(7, edits));
}

TEST(DrugMarks, LevelsAndCoverageTextFollowTheRanges) {
  const DrugMarks marks = DefaultDrugMarks();
  // The coverages are 15, 20 and 75 percent. A maximum belongs to its own range, so 15 is level 2
  // and, further down, 0.5 is level 1.
  EXPECT_EQ(DrugMarkLevel(3 * 100.0 / 20, marks), 2);
  EXPECT_EQ(DrugMarkLevel(4 * 100.0 / 20, marks), 3);
  EXPECT_EQ(DrugMarkLevel(15 * 100.0 / 20, marks), 5);
  EXPECT_EQ(DrugMarkLevel(0.5, marks), 1);
  // This is 0.005 percent, too small for two decimals. It still gets level 1, and its text says "<
  // 0.01" instead of a rounded figure.
  const double tiny = 1 * 100.0 / 20000;
  EXPECT_EQ(DrugMarkLevel(tiny, marks), 1);
  EXPECT_EQ(CoverageText(tiny), "< 0.01");
  EXPECT_EQ(CoverageText(15), "15.00");
}

}  // namespace
}  // namespace suite
