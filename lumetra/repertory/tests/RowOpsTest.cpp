// The AND and NOT rules against a plain nested loop over every pair, on random rows (unsorted, with
// duplicates and spans that are not nested), and the row operations of the engine around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "IndexFixture.h"
#include "lumetra/repertory/RepSrCls.h"
#include "lumetra/repertory/RowOps.h"
#include "platform/base/TempDir.h"

using lumetra::RepPosting;

namespace {

// The span is open at its start and closed at its end: for a span of 1 to 9, the values 2 and 9
// are inside and 1 is not. When last is not above first, nothing is inside.
bool Inside(int v, int first, int last) { return v > first && v <= last; }

// Entries are added per pair, so one that matches three partners comes out three times, and
// AndPostings must give the same number of copies.
std::vector<RepPosting> NestedAnd(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b) {
  std::vector<RepPosting> out;
  for (const auto& x : a)
    for (const auto& y : b) {
      if (x.file != y.file) continue;
      // Equal rubrics need their own test because Inside leaves out the start of a span. They add
      // only y, unless x also starts inside y's span, which adds x below.
      if (Inside(y.spanFirst, x.spanFirst, x.spanLast) || x.rubric == y.rubric) out.push_back(y);
      if (Inside(x.spanFirst, y.spanFirst, y.spanLast)) out.push_back(x);
    }
  return out;
}

// Uses the same match as NestedAnd in both directions, but only entries of a come out, and an
// empty b keeps the whole of a.
std::vector<RepPosting> NestedNot(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b) {
  std::vector<RepPosting> out;
  for (const auto& x : a) {
    bool hit = false;
    for (const auto& y : b)
      hit = hit || (x.file == y.file && (Inside(y.spanFirst, x.spanFirst, x.spanLast) || x.rubric == y.rubric ||
                                         Inside(x.spanFirst, y.spanFirst, y.spanLast)));
    if (!hit) out.push_back(x);
  }
  return out;
}

auto Key(const RepPosting& p) { return std::make_tuple(p.file, p.rubric, p.spanFirst, p.spanLast); }

std::vector<RepPosting> Sorted(std::vector<RepPosting> v) {
  std::sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return Key(x) < Key(y); });
  return v;
}

// Four files and 40 rubrics are few enough for rows to share many of them.
std::vector<RepPosting> RandomRow(std::mt19937& rng, int n) {
  std::uniform_int_distribution<int> file(0, 3), rubric(1, 40), len(-3, 12);
  std::vector<RepPosting> row;
  for (int i = 0; i < n; ++i) {
    int r = rubric(rng);
    int first = (i % 3 == 0) ? rubric(rng) : r;  // mostly span first = rubric, sometimes not
    // A negative length gives a span that holds nothing; first 2 with length -3 would end at -1
    // and is raised to 0.
    row.push_back({file(rng), r, first, std::max(0, first + len(rng))});
  }
  return row;
}

void ExpectNestedLoopResults(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b, int round) {
  // NestedAnd has no limit, so the 100000 must stay above the number of matches these rows can
  // give. Sorting both sides leaves order out of the comparison but still counts duplicates.
  EXPECT_EQ(Sorted(lumetra::AndPostings(a, b, 100000)), Sorted(NestedAnd(a, b))) << round;
  auto keep = lumetra::NotSurvivors(a, b);
  std::vector<RepPosting> kept;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (keep[i]) kept.push_back(a[i]);
  EXPECT_EQ(Sorted(kept), Sorted(NestedNot(a, b))) << round;
}

TEST(RowOps, AndAndNotGiveExactlyWhatTheNestedLoopGives) {
  std::mt19937 rng(7);
  // The lengths include empty rows: both in round 0, only b in round 50 (50 against 0) and only a
  // in round 60 (0 against 20).
  for (int round = 0; round < 300; ++round)
    ExpectNestedLoopResults(RandomRow(rng, round % 60), RandomRow(rng, (round * 7) % 50), round);
}

// Rows in index order, one much longer than the other, so the merge skips far ahead in the longer one.
TEST(RowOps, SortedRowsOfVeryDifferentLengthsGiveWhatTheNestedLoopGives) {
  std::mt19937 rng(11);
  const std::pair<int, int> sizes[] = {{3000, 4}, {4, 3000}, {2500, 40}, {40, 2500}, {400, 400}};
  for (int round = 0; round < 5; ++round) {
    auto [n, m] = sizes[round];
    ExpectNestedLoopResults(Sorted(RandomRow(rng, n)), Sorted(RandomRow(rng, m)), round);
  }
}

TEST(RowOps, AndKeepsTheFirstEntriesInSortOrderWhenTheRowIsFull) {
  std::vector<RepPosting> a{{0, 1, 1, 9}}, b;
  // All of rubrics 2 to 9 lie in a's span and arrive in descending order, so a limit of 3 must
  // keep 2, 3 and 4, not the first ones met, 9, 8 and 7.
  for (int r = 9; r >= 2; --r) b.push_back({0, r, r, r});
  auto out = lumetra::AndPostings(a, b, 3);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].rubric, 2);
  EXPECT_EQ(out[2].rubric, 4);
}

class EngineRowsTest : public ::testing::Test {
 protected:
  EngineRowsTest() {
    // "alpha" in 10000 rubrics of file 0, "beta" in 10000 of file 1; "gamma" in rubric 3 of file 0 and
    // "delta" nowhere.
    std::string alpha, beta;
    // A run starts with its 16-bit count, followed by four 16-bit numbers per posting: file,
    // rubric, span first and span last.
    fixture::Put16(alpha, 10000);
    fixture::Put16(beta, 10000);
    for (int i = 1; i <= 10000; ++i) {
      for (int v : {0, i, i, i}) fixture::Put16(alpha, std::uint16_t(v));
      for (int v : {1, i, i, i}) fixture::Put16(beta, std::uint16_t(v));
    }
    fixture::WriteRunIndex(dir.Path(), 2,
                           {{"alpha", alpha}, {"beta", beta}, {"delta", ""}, {"gamma", fixture::Run({{0, 3, 3, 3}})}});
  }
  void Read(lumetra::CRepSrCls& engine, int row, const char* word) {
    ASSERT_EQ(engine.LookupWord(row, word), 1);
    int pos = 0;
    engine.ReadPostings(row, 1, pos, "win.idx", 0);
  }
  platform::TempDir dir;
};

TEST_F(EngineRowsTest, OrFillsTheWorkRowTo15999Entries) {
  lumetra::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "beta");
  int pos = engine.OrRow(0, 0);
  EXPECT_EQ(pos, 10000);
  // Continues at the position the first call returned, so only 5999 of beta's 10000 entries fit.
  pos = engine.OrRow(1, pos);
  EXPECT_EQ(pos, 15999);
  EXPECT_EQ(engine.Row(49).size(), 15999u);
  EXPECT_EQ(engine.RowWord(49), engine.RowWord(1));
}

TEST_F(EngineRowsTest, OrResultsHoldARubricOfBothWordsOnce) {
  lumetra::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "gamma");  // its one rubric also holds alpha
  engine.OrRow(1, engine.OrRow(0, 0));
  EXPECT_EQ(engine.Row(49).size(), 10001u);
  // The work row keeps both copies of rubric 3; adding to the results drops one.
  EXPECT_EQ(engine.AddResults(49), 10000);
}

TEST_F(EngineRowsTest, AndWithItselfGivesEachRubricOnceAndNotWithNothingKeepsAll) {
  lumetra::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "gamma");
  Read(engine, 1, "gamma");
  EXPECT_EQ(engine.AndRows(0, 1, 0, 25), 1);
  EXPECT_EQ(engine.AddResults(25), 1);

  Read(engine, 2, "alpha");
  engine.LookupWord(3, "delta");
  EXPECT_EQ(engine.NotRows(2, 3, 0, 26), 10000);
  EXPECT_EQ(engine.NotRows(2, 0, 0, 27), 9999);  // rubric 3 of file 0 holds gamma
  EXPECT_GE(engine.GetProgress(), 10);
}

TEST_F(EngineRowsTest, ResultsStopAt400000) {
  lumetra::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "beta");
  // Each round adds 20000, so 20 rounds reach the limit and the last adds nothing. Rubrics
  // repeated across calls count again.
  for (int i = 0; i < 21; ++i) {
    engine.AddResults(0);
    engine.AddResults(1);
  }
  EXPECT_EQ(engine.ResultCount(), 400000);
  engine.ResetResults();
  EXPECT_EQ(engine.ResultCount(), 0);
}

}  // namespace
