// The quotes file and the position the settings keep between showings.
#include <gtest/gtest.h>

#include <fstream>

#include "lumetra/shell/QuoteFile.h"
#include "platform/base/TempDir.h"

namespace lumetra {
namespace {

class QuoteFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Tips(const std::string& bytes) {
    std::ofstream(tips, std::ios::binary) << bytes;
    return tips;
  }
  platform::ProfileFile Settings() { return platform::ProfileFile(dir.Path() / "LumetraD.ini"); }
  // The quotes of `runs` showings, each by a new object as a new start of the program would make.
  std::vector<std::string> Showings(int runs) {
    std::vector<std::string> quotes;
    // The temporary object is destroyed at the end of the statement, which stores its position
    // before the next round opens the settings again.
    for (int i = 0; i < runs; ++i) quotes.push_back(QuoteFile(tips, Settings()).Quote());
    return quotes;
  }
  // Must stay declared before `tips`, whose initialiser calls dir.Path().
  platform::TempDir dir;
  std::filesystem::path tips = dir.Path() / "Tips.tip";
};

TEST_F(QuoteFileTest, ShowingsContinueAcrossRunsSkippingCommentsAndGoingRound) {
  Tips("; comment\nFirst\n\n indented\n\tTabbed\nSecond\nThird");
  // The third showing stops at the end of the file, so the fourth finds nothing to read there and
  // goes round to "First".
  EXPECT_EQ(Showings(4), (std::vector<std::string>{"First\n", "Second\n", "Third", "First\n"}));
  // Starts at byte 16, past "; comment\n" (10) and "First\n" (6), and skips the empty, indented
  // and tabbed lines to reach "Second".
  QuoteFile quotes(tips, Settings());
  EXPECT_EQ(quotes.Quote(), "Second\n");
  quotes.NextQuote();
  quotes.NextQuote();
  EXPECT_EQ(quotes.Quote(), "First\n");
  EXPECT_TRUE(quotes.TakeMessages().empty());
}

TEST_F(QuoteFileTest, ANewModificationTimeStartsAtTheTop) {
  Tips("First\nSecond\n");
  Showings(1);
  // Changing the stored stamp has the same effect as changing the file. Without it the second
  // showing would give "Second\n".
  Settings().WriteString("Tip", "TimeStamp", "Mon Jan  1 00:00:00 2001");
  EXPECT_EQ(Showings(1), (std::vector<std::string>{"First\n"}));
  EXPECT_EQ(Settings().GetString("Tip", "TimeStamp"), ModificationTimeText(tips));
  // The offset was reset and then moved on by one quote: "First\n" is 6 bytes long.
  EXPECT_EQ(Settings().GetString("Tip", "FilePos"), "6");
}

TEST_F(QuoteFileTest, StartUpChoiceIsKept) {
  Tips("Only\n");
  EXPECT_FALSE(QuoteFile(tips, Settings()).ShowAtStartUp());
  QuoteFile(tips, Settings()).SetShowAtStartUp(true);
  EXPECT_EQ(Settings().GetString("Tip", "StartUp"), "1");
  EXPECT_TRUE(QuoteFile(tips, Settings()).ShowAtStartUp());
}

TEST_F(QuoteFileTest, MissingFileOrNoQuoteLineHasNoQuote) {
  // Tips() has not been called yet, so the path is known but no file is there.
  QuoteFile missing(tips, Settings());
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(missing.HasQuote());
  EXPECT_EQ(missing.Quote(), "Tips file does not exist in the prescribed directory");

  Tips("; only comments\n\n blank\n");
  QuoteFile none(tips, Settings());
  EXPECT_TRUE(none.IsOpen());
  EXPECT_FALSE(none.HasQuote());
}

TEST_F(QuoteFileTest, ABadPositionIsReportedAndReadingGoesOn) {
  Tips("First\n");
  // A matching stamp keeps the constructor from resetting the offset to 0; otherwise the -5 would
  // never reach the seek and no message would appear.
  Settings().WriteString("Tip", "TimeStamp", ModificationTimeText(tips));
  Settings().WriteString("Tip", "FilePos", "-5");
  QuoteFile quotes(tips, Settings());
  EXPECT_EQ(quotes.Quote(), "First\n");
  EXPECT_EQ(quotes.TakeMessages(), (std::vector<std::string>{"Trouble reading the tips file"}));
}

}  // namespace
}  // namespace lumetra
