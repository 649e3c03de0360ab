// Word look-up, posting windows and the word-list and count operations, on hand-made index files.
#include <gtest/gtest.h>

#include <algorithm>

#include "IndexFixture.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/repertory/RowOps.h"
#include "platform/base/TempDir.h"

using suite::CRepSrCls;
using suite::RepPosting;

namespace {

// Packs file and rubric into one number for short comparisons: file 2, rubric 7 gives 207. This is
// unambiguous only for rubrics below 100.
std::vector<int> Rubrics(const std::vector<RepPosting>& row) {
  std::vector<int> r;
  for (const auto& p : row) r.push_back(p.file * 100 + p.rubric);
  return r;
}

// A run is a 16-bit count followed by four 16-bit values for each posting, so n postings take 2 +
// 8n bytes.
std::string RunOf(const std::vector<RepPosting>& postings) {
  std::string run;
  fixture::Put16(run, std::uint16_t(postings.size()));
  for (const auto& p : postings)
    for (int v : {p.file, p.rubric, p.spanFirst, p.spanLast}) fixture::Put16(run, std::uint16_t(v));
  return run;
}

class SmallIndexTest : public ::testing::Test {
 protected:
  SmallIndexTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  platform::TempDir dir;
};

// The misses include words that share their first letters with an indexed word, and words that
// start with something other than a plain letter. A miss is an ordinary result and leaves no
// message.
TEST_F(SmallIndexTest, LooksUpWordsInTheirLetterRangeIgnoringCase) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  ASSERT_TRUE(engine.HasIndex());
  for (const char* word : {"anger", "ANGER", "Ear", "morning", "violent"})
    EXPECT_EQ(engine.LookupWord(0, word), 1) << word;
  for (const char* word : {"angel", "eat", "zebra", "", "9 lives", "-anger", "\xE1nger", " anger"})
    EXPECT_EQ(engine.LookupWord(0, word), 0) << word;
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(SmallIndexTest, ReadsEachRepertoryInItsOwnWindow) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  ASSERT_EQ(engine.LookupWord(0, "anger"), 1);
  ASSERT_EQ(engine.LookupWord(1, "ear"), 1);

  // The call moves the position on to 1, so it is set back before every further read.
  int pos = 0;
  EXPECT_EQ(engine.FindWordPostings("anger", 1, 0, pos, "booka.idx", 0), 0);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(engine.WindowLow(), 0);
  EXPECT_EQ(engine.WindowHigh(), 1);  // BOOKA holds files 0 and 1: window [0, 0 + 2 / 2]
  EXPECT_EQ(Rubrics(engine.Row(0)), std::vector<int>{1});
  EXPECT_EQ(engine.RowWord(0), "anger");

  pos = 0;
  EXPECT_EQ(engine.FindWordPostings("anger", 1, 0, pos, "MERVALE.IDX", 1), 0);
  // Files are numbered across all repertories: MERVALE's only chapter is file 2, after the two of
  // BOOKA.
  EXPECT_EQ(Rubrics(engine.Row(0)), std::vector<int>{201});
  // The total is 2 although this window gave the row a single posting, so it must not be taken for
  // the row's size.
  EXPECT_EQ(engine.RowTotal(0), 2);

  // "ear" has no run in MERVALE's column.
  pos = 0;
  EXPECT_EQ(engine.FindWordPostings("ear", 1, 1, pos, "mervale.idx", 1), 1);
  EXPECT_TRUE(engine.Row(1).empty());
}

TEST_F(SmallIndexTest, AllChaptersFlagZeroTakesOnlyEnabledChapters) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  ASSERT_EQ(engine.LookupWord(0, "anger"), 1);
  ASSERT_EQ(engine.LookupWord(0, "ear"), 1);  // two words joined in one row
  int pos = 0;
  // The second argument is the flag. With 0 and no chapter enabled nothing is read; once chapter 1
  // is enabled, only the posting of "ear" in file 1 passes, and with 1 the table is not consulted.
  engine.ReadPostings(0, 0, pos, "booka.idx", 0);
  EXPECT_TRUE(engine.Row(0).empty());
  engine.ChapterTable().at(1).Enabled = 1;
  pos = 0;
  engine.ReadPostings(0, 0, pos, "booka.idx", 0);
  EXPECT_EQ(Rubrics(engine.Row(0)), std::vector<int>{101});
  pos = 0;
  engine.ReadPostings(0, 1, pos, "booka.idx", 0);
  EXPECT_EQ(Rubrics(engine.Row(0)), (std::vector<int>{1, 101}));
}

TEST_F(SmallIndexTest, WordListCountsAndRepertories) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  std::vector<std::string> words;
  EXPECT_EQ(engine.DispWords(words, 0, 0, 0), 0);
  EXPECT_EQ(words, (std::vector<std::string>{"Anger", "Ear", "Morning", "Night", "Sudden", "Violent"}));
  // Mode 1 takes positions 2 up to but not including 4, counted from 0. The vector is replaced,
  // not added to.
  EXPECT_EQ(engine.DispWords(words, 1, 2, 4), 2);
  EXPECT_EQ(words, (std::vector<std::string>{"Morning", "Night"}));
  EXPECT_EQ(engine.DispWords(words, 2, 0, 0), 0);  // fewer than 15 words: the last page is the whole list
  EXPECT_EQ(words.size(), 6u);

  std::vector<std::string> names;
  std::vector<int> ends;
  EXPECT_EQ(engine.GetRepertoryFiles(names, ends), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"booka", "mervale"}));
  // Each end is the number after the repertory's last file: BOOKA has files 0 and 1, MERVALE file
  // 2.
  EXPECT_EQ(ends, (std::vector<int>{2, 3}));

  engine.LookupWord(0, "anger");
  engine.LookupWord(1, "ear");
  std::vector<std::vector<int>> counts;
  engine.CountWordHits(2, {"booka.idx", "mervale.idx"}, {0, 1}, counts);
  // "ear" has no run in MERVALE and is counted as 0, not left out.
  EXPECT_EQ(counts, (std::vector<std::vector<int>>{{1, 1}, {1, 0}}));
}

TEST(PostingWindows, SplitTheRepertoryAndContinueCutRuns) {
  platform::TempDir dir;
  // Range [0, 4): window 1 is [0, 2], window 2 is [3, 5].
  fixture::WriteRunIndex(dir.Path(), 4,
                         {{"alpha", fixture::Run({{0, 1, 1, 1}, {2, 7, 7, 7}, {3, 1, 1, 1}, {3, 9, 9, 9}})},
                          {"beta", fixture::Run({{3, 4, 4, 4}})},
                          {"gamma", fixture::Run({{1, 2, 2, 2}})}});
  CRepSrCls engine(dir.Path(), 29);
  ASSERT_EQ(engine.LookupWord(0, "alpha"), 1);
  ASSERT_EQ(engine.LookupWord(1, "beta"), 1);
  ASSERT_EQ(engine.LookupWord(2, "gamma"), 1);
  for (int row = 0; row < 3; ++row) {
    int pos = 0;
    engine.ReadPostings(row, 1, pos, "win.idx", 0);
  }
  // The two postings in file 3 are held back for the second window.
  EXPECT_EQ(Rubrics(engine.Row(0)), (std::vector<int>{1, 207}));
  EXPECT_TRUE(engine.Row(1).empty());  // its only posting lies beyond the first window
  EXPECT_EQ(Rubrics(engine.Row(2)), std::vector<int>{102});

  // The new window starts one after the old high end, 2 + 1 = 3, and keeps the width: 3 + 4 / 2 =
  // 5.
  engine.NextFileWindow();
  EXPECT_EQ(engine.WindowLow(), 3);
  EXPECT_EQ(engine.WindowHigh(), 5);
  // No new look-up is needed: the row goes on in its run where the first window stopped it, and
  // the count returned is that of this window alone.
  EXPECT_EQ(engine.ReadPostingsByFile(0, 1, "win.idx", 0), 2);
  EXPECT_EQ(Rubrics(engine.Row(0)), (std::vector<int>{301, 309}));
  EXPECT_EQ(engine.ReadPostingsByFile(1, 1, "win.idx", 0), 1);
  EXPECT_EQ(engine.ReadPostingsByFile(2, 1, "win.idx", 0), 0);  // its run ended in the first window
  EXPECT_TRUE(engine.Row(2).empty());

  // A posting file that is not in "fnamemap.txt" leaves the window as the look-up set it: [0, 0].
  fixture::WriteFile(dir / "repdata" / "other.idx", fixture::Run({{0, 5, 5, 5}, {1, 6, 6, 6}}));
  // The look-up also sets the window back to its start, which is why the high end is 0 below and
  // not 5.
  engine.LookupWord(0, "alpha");
  int pos = 0;
  engine.ReadPostings(0, 1, pos, "other.idx", 0);
  EXPECT_EQ(engine.WindowHigh(), 0);
  EXPECT_TRUE(engine.Messages().empty());
}

// Runs long enough to be read several postings at a time: the window may end, and the index shape may break,
// at any place of the run.
TEST(PostingWindows, EndAnywhereInALongRun) {
  constexpr int kLength = 11;
  std::vector<RepPosting> run;
  // Posting i lies in file i, so a window up to file "last" must take exactly last + 1 postings
  // and stop at any chosen place of the run.
  for (int i = 0; i < kLength; ++i) run.push_back({i, i + 1, i + 1, i + 1});
  for (int last = 0; last < kLength; ++last) {
    platform::TempDir dir;
    // Halving 2 * last + 1 in whole numbers gives the wanted high end, for example 7 / 2 = 3.
    fixture::WriteRunIndex(dir.Path(), 2 * last + 1, {{"long", RunOf(run)}});  // window 1 is [0, last]
    CRepSrCls engine(dir.Path(), 29);
    ASSERT_EQ(engine.LookupWord(0, "long"), 1);
    int pos = 0;
    engine.ReadPostings(0, 1, pos, "win.idx", 0);
    EXPECT_EQ(engine.Row(0), std::vector<RepPosting>(run.begin(), run.begin() + last + 1)) << last;
    engine.NextFileWindow();  // [last + 1, 2 * last + 1]
    engine.ReadPostingsByFile(0, 1, "win.idx", 0);
    // The second window ends at file 2 * last + 1 or with the run, whichever comes first. For last
    // = 3 it takes postings 4 to 7; for last = 10 none are left.
    const int end = std::min(kLength, 2 * last + 2);
    EXPECT_EQ(engine.Row(0), std::vector<RepPosting>(run.begin() + last + 1, run.begin() + end)) << last;
  }
}

TEST(PostingWindows, RowsOutOfIndexShapeAnywhereInALongRunAreCombinedAsAnyRow) {
  constexpr int kLength = 11;
  // Row 0: rubrics 1, 3, 5, ... spanning the next rubric; row 1: rubrics 2, 4, 6, ... each inside one of them.
  std::vector<RepPosting> outer, inner;
  for (int i = 0; i < kLength; ++i) {
    // For i = 0 the outer posting is rubric 1 spanning 1 to 2, and the inner one is rubric 2,
    // inside that span.
    outer.push_back({0, 2 * i + 1, 2 * i + 1, 2 * i + 2});
    inner.push_back({0, 2 * i + 2, 2 * i + 2, 2 * i + 2});
  }
  // Starts at 1 because the swap needs a posting before it, and because a span starting at 1 would
  // be correct for the first one, rubric 1.
  for (int at = 1; at < kLength; ++at) {
    for (const bool swap : {false, true}) {
      std::vector<RepPosting> broken = outer;
      if (swap)
        std::swap(broken[std::size_t(at)], broken[std::size_t(at - 1)]);  // out of order
      else
        broken[std::size_t(at)].spanFirst = 1;  // a span that starts before its rubric
      platform::TempDir dir;
      fixture::WriteRunIndex(dir.Path(), 2, {{"broken", RunOf(broken)}, {"inner", RunOf(inner)}});
      CRepSrCls engine(dir.Path(), 29);
      ASSERT_EQ(engine.LookupWord(0, "broken"), 1);
      ASSERT_EQ(engine.LookupWord(1, "inner"), 1);
      for (int row = 0; row < 2; ++row) {
        int pos = 0;
        engine.ReadPostings(row, 1, pos, "win.idx", 0);
      }
      std::vector<RepPosting> sorted = broken;
      // The engine must deliver a row in this order even if the file does not, since the
      // operations below are compared on the sorted rows.
      std::stable_sort(sorted.begin(), sorted.end(), suite::ComparePostings);
      ASSERT_EQ(engine.Row(0), sorted) << at << swap;
      engine.AndRows(0, 1, 0, 2);
      // The engine's result must equal that of the plain row function with the same limit of 16000
      // postings, whatever way the engine takes to it.
      EXPECT_EQ(engine.Row(2), suite::AndPostings(engine.Row(0), engine.Row(1), 16000)) << at << swap;
      // Row 1 without what row 0 covers goes to row 3. The plain function only returns a flag for
      // each posting of row 1, so the expected row is put together from the flags.
      engine.NotRows(1, 0, 0, 3);
      std::vector<RepPosting> survivors;
      const auto keep = suite::NotSurvivors(engine.Row(1), engine.Row(0));
      for (std::size_t i = 0; i < keep.size(); ++i)
        if (keep[i]) survivors.push_back(engine.Row(1)[i]);
      EXPECT_EQ(engine.Row(3), survivors) << at << swap;
    }
  }
}

TEST(PostingWindows, ASecondWindowInAnotherPostingFileReadsThatFile) {
  platform::TempDir dir;
  fixture::WriteRunIndex(dir.Path(), 4, {{"alpha", fixture::Run({{0, 1, 1, 1}, {3, 1, 1, 1}, {3, 9, 9, 9}})}});
  // This run has the same shape as that of "alpha" but other rubrics, so the result tells which of
  // the two files was read.
  fixture::WriteFile(dir / "repdata" / "other.idx", fixture::Run({{0, 2, 2, 2}, {3, 4, 4, 4}, {3, 5, 5, 5}}));
  CRepSrCls engine(dir.Path(), 29);
  ASSERT_EQ(engine.LookupWord(0, "alpha"), 1);
  int pos = 0;
  engine.ReadPostings(0, 1, pos, "win.idx", 0);
  EXPECT_EQ(Rubrics(engine.Row(0)), std::vector<int>{1});
  engine.NextFileWindow();
  engine.ReadPostingsByFile(0, 1, "other.idx", 0);
  // The postings of file 0 are skipped here too, as they lie below the second window.
  EXPECT_EQ(Rubrics(engine.Row(0)), (std::vector<int>{304, 305}));
}

// A row read in one column and then in another of the same posting file goes on in the first as it stood.
TEST(PostingWindows, ASecondWindowAfterAnotherColumnsFirstGoesOnInItsOwnRun) {
  platform::TempDir dir;
  const std::string first = fixture::Run({{0, 1, 1, 1}, {3, 1, 1, 1}, {3, 9, 9, 9}});
  // The record size is 33 instead of 29 because a word now has two offsets of 32 bits, one for
  // each column.
  fixture::WriteRunIndex(dir.Path(), 4, {{"alpha", first + fixture::Run({{0, 7, 7, 7}, {3, 8, 8, 8}})}}, 33);
  // The first run takes 2 + 3 * 8 = 26 bytes, so the second column's run starts at 26. This record
  // replaces the index file before the engine is made.
  std::string record = fixture::WordRecord("alpha", {0, std::uint32_t(first.size())});
  fixture::WriteFile(dir / "repdata" / "comb.sdx", record);
  CRepSrCls engine(dir.Path(), 33);
  ASSERT_EQ(engine.LookupWord(0, "alpha"), 1);
  // Both columns are read into the same row, so the row holds column 1 when the second window
  // begins.
  for (int column : {0, 1}) {
    int pos = 0;
    engine.ReadPostings(0, 1, pos, "win.idx", column);
    EXPECT_EQ(Rubrics(engine.Row(0)), std::vector<int>{column == 0 ? 1 : 7});
  }
  engine.NextFileWindow();
  engine.ReadPostingsByFile(0, 1, "win.idx", 0);
  // Column 0 continues with its own two postings. Taking over the place or run of column 1 would
  // have given 308.
  EXPECT_EQ(Rubrics(engine.Row(0)), (std::vector<int>{301, 309}));
}

TEST(PostingWindows, ReadAtMost16000PostingsOfARun) {
  platform::TempDir dir;
  std::string run;
  fixture::Put16(run, 20000);
  // All postings lie in file 0, so only the limit, not the window, can end the reading.
  for (int i = 1; i <= 20000; ++i)
    for (int v : {0, i, i, i}) fixture::Put16(run, std::uint16_t(v));
  fixture::WriteRunIndex(dir.Path(), 1, {{"many", run}});
  CRepSrCls engine(dir.Path(), 29);
  ASSERT_EQ(engine.LookupWord(0, "many"), 1);
  int pos = 0;
  EXPECT_EQ(engine.ReadPostings(0, 1, pos, "win.idx", 0), 16000);
  EXPECT_EQ(engine.Row(0).front().rubric, 1);
  EXPECT_EQ(engine.Row(0).back().rubric, 16000);
  engine.NextFileWindow();
  // The 4000 postings left over belong to file 0, which the second window no longer covers, so
  // they are not read later either.
  EXPECT_EQ(engine.ReadPostingsByFile(0, 1, "win.idx", 0), 0);
}

}  // namespace
