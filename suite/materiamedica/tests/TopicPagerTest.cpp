#include <gtest/gtest.h>

#include "suite/materiamedica/TopicCipher.h"
#include "suite/materiamedica/TopicPager.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

class TopicPagerTest : public ::testing::Test {
 protected:
  // The topic lies after a preceding topic of 7 bytes, as in a real book.
  TopicPager Pager(std::uint32_t hit = 0, TopicPagerLimits limits = {}) {
    platform::AtomicWriteFile(dir / "Book.mat", Encrypt("before\n" + topic));
    return TopicPager(dir.Path(), "Book.mat", 7, std::uint32_t(7 + topic.size()), hit, limits);
  }
  platform::TempDir dir;
  std::string topic = "$ALPHA]\r\nfirst line\r\n" + std::string(30, 'a') + "\r\nlast Zebra line";
};

TEST_F(TopicPagerTest, LinesAreFoundOnceWithLongLinesInPiecesWhateverThePieceSize) {
  // Pieces are cut after their last line feed, so any piece longer than a line gives the same table.
  for (std::size_t pieceSize : {std::size_t(1000), std::size_t(40), std::size_t(33)}) {
    TopicPager pager = Pager(0, {pieceSize, 16});
    // "$ALPHA]\r\n", "first line\r\n", 16 a, 14 a + CR LF, "last Zebra line"
    EXPECT_EQ(pager.LineCount(), 5) << pieceSize;
    EXPECT_EQ(pager.LineStart(0), 7u);
    EXPECT_EQ(pager.LineStart(2), 7u + 9 + 12);
    EXPECT_EQ(pager.LineStart(3), 7u + 9 + 12 + 16);
    EXPECT_EQ(pager.ReadLines(1, 2), "first line\r\n" + std::string(16, 'a'));
    EXPECT_EQ(pager.ReadLines(4, 10), "last Zebra line");
  }
}

TEST_F(TopicPagerTest, TheHitLineHoldsTheSearchHitOffset) {
  struct {
    std::uint32_t hit;
    int line;
  } cases[] = {{0, 0}, {7 + 9 + 3, 1}, {7 + 9, 1} /* on a boundary: the later line */, {100000, 0}};
  for (const auto& c : cases) EXPECT_EQ(Pager(c.hit).HitLine(), c.line) << c.hit;
}

TEST_F(TopicPagerTest, FindWordLooksLineByLineInLowerCase) {
  TopicPager pager = Pager();
  EXPECT_EQ(pager.FindWord(0, "zebra"), 3);             // the a line is one line here
  EXPECT_EQ(pager.FindWord(0, "Zebra"), std::nullopt);  // the caller lower-cases the word
  EXPECT_EQ(pager.FindWord(0, ""), std::nullopt);
  EXPECT_EQ(pager.FindWord(0, "line"), 1);
  EXPECT_EQ(pager.FindWord(2, "line"), 3);
  EXPECT_EQ(FindDialogWord("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "abcdefghijklmnopqrstuvw");
}

// The text view shows the heading without the "]" that closes it (a marker, as "$" is), wherever the page starts;
// a "]" in the text after the heading is the book's own and stays.
TEST_F(TopicPagerTest, ShownLinesLeaveOutTheHeadingsClosingBracket) {
  topic = "$ALPHA ]\r\nsee [Kent]\r\nlast line";
  for (std::size_t pieceSize : {std::size_t(1000), std::size_t(12)}) {
    TopicPager pager = Pager(0, {pieceSize, 1024});
    EXPECT_EQ(pager.HeadingEnd(), std::optional<std::uint32_t>(7 + 7)) << pieceSize;
    EXPECT_EQ(pager.ShownLines(0, 1), "ALPHA \n") << pieceSize;
    EXPECT_EQ(pager.ShownLines(0, 3), "ALPHA \nsee [Kent]\nlast line") << pieceSize;
    EXPECT_EQ(pager.ShownLines(1, 2), "see [Kent]\nlast line") << pieceSize;
  }
  topic = "No heading here\r\n" + std::string(600, 'x') + "]\r\n";  // a "]" past the heading's room
  EXPECT_EQ(Pager().HeadingEnd(), std::nullopt);
  EXPECT_EQ(TopicDisplayText("$BELLADONNA]\r\n#Mind\r\nSee [Kent]"), "BELLADONNA\nMind\nSee [Kent]");
}

TEST(TopicPages, NextTopLine) {
  using K = PageKey;
  struct {
    K key;
    int top, page, count, expected;
  } cases[] = {
      {K::PageUp, 25, 10, 100, 15},
      {K::PageUp, 5, 10, 100, 0},
      {K::PageUp, -3, 10, 100, -3},
      {K::PageDown, 0, 10, 100, 10},
      {K::PageDown, 85, 10, 100, 90},
      {K::PageDown, 90, 10, 100, 90},
      {K::Home, 50, 10, 100, 0},
      {K::End, 0, 10, 100, 90},
      {K::LineUp, 0, 10, 100, 0},
      {K::LineUp, 7, 10, 100, 6},
      {K::LineDown, 89, 10, 100, 90},
      {K::LineDown, 90, 10, 100, 90},
      {K::Other, 42, 10, 100, 42},
      // a topic shorter than the window: the page holds all of it and nothing moves
      {K::PageDown, 0, 6, 6, 0},
      {K::End, 0, 6, 6, 0},
      {K::LineDown, 0, 6, 6, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextTopLine(c.key, c.top, c.page, c.count), c.expected) << int(c.key) << " from " << c.top;
  EXPECT_EQ(PageLinesFor(610, 100), 30);
  EXPECT_EQ(PageLinesFor(610, 6), 6);
  EXPECT_EQ(TopLineShowing(99, 30, 100), 70);
  EXPECT_EQ(TopLineShowing(4, 30, 10), 0);
}

}  // namespace
}  // namespace suite
