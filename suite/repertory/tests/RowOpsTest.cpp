// The AND and NOT rules against a plain nested loop over every pair, on random rows (unsorted, with
// duplicates and spans that are not nested), and the row operations of the engine around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "IndexFixture.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/repertory/RowOps.h"
#include "platform/base/TempDir.h"

using suite::RepPosting;

namespace {

bool Inside(int v, int first, int last) { return v > first && v <= last; }

// Each entry as often as it is kept, those of the first row first, in ComparePostings order (stable).
std::vector<RepPosting> NestedAnd(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b) {
  std::vector<int> copiesA(a.size()), copiesB(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) {
      const auto &x = a[i], &y = b[j];
      if (x.file != y.file) continue;
      if (Inside(y.spanFirst, x.spanFirst, x.spanLast) || x.rubric == y.rubric) ++copiesB[j];
      if (Inside(x.spanFirst, y.spanFirst, y.spanLast)) ++copiesA[i];
    }
  std::vector<RepPosting> out;
  for (std::size_t i = 0; i < a.size(); ++i) out.insert(out.end(), std::size_t(copiesA[i]), a[i]);
  for (std::size_t j = 0; j < b.size(); ++j) out.insert(out.end(), std::size_t(copiesB[j]), b[j]);
  std::stable_sort(out.begin(), out.end(), suite::ComparePostings);
  return out;
}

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

std::vector<RepPosting> RandomRow(std::mt19937& rng, int n) {
  std::uniform_int_distribution<int> file(0, 3), rubric(1, 40), len(-3, 12);
  std::vector<RepPosting> row;
  for (int i = 0; i < n; ++i) {
    int r = rubric(rng);
    int first = (i % 3 == 0) ? rubric(rng) : r;  // mostly span first = rubric, sometimes not
    row.push_back({file(rng), r, first, std::max(0, first + len(rng))});
  }
  return row;
}

// The hits the engine takes from a sorted row: each rubric once, at its first place.
std::vector<RepPosting> FirstOfEachRubric(const std::vector<RepPosting>& row) {
  std::vector<RepPosting> hits;
  for (const RepPosting& p : row)
    if (hits.empty() || hits.back().file != p.file || hits.back().rubric != p.rubric) hits.push_back(p);
  return hits;
}

// The hits taken without building the AND row, with room for all of it and cut about halfway.
void ExpectAndHits(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b, int round) {
  const std::size_t whole = NestedAnd(a, b).size();
  for (const std::size_t room : {std::size_t(100000), whole / 2 + 1}) {
    const auto row = suite::AndPostings(a, b, room);
    std::vector<RepPosting> hits{{9, 9, 9, 9}};  // appended after what is there
    EXPECT_EQ(suite::AppendAndHits(a, b, room, hits), row.size()) << round << " room " << room;
    ASSERT_FALSE(hits.empty());
    hits.erase(hits.begin());
    EXPECT_EQ(hits, FirstOfEachRubric(row)) << round << " room " << room;
  }
}

void ExpectNestedLoopResults(const std::vector<RepPosting>& a, const std::vector<RepPosting>& b, int round) {
  EXPECT_EQ(suite::AndPostings(a, b, 100000), NestedAnd(a, b)) << round;
  ExpectAndHits(a, b, round);
  auto keep = suite::NotSurvivors(a, b);
  std::vector<RepPosting> kept;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (keep[i]) kept.push_back(a[i]);
  EXPECT_EQ(Sorted(kept), Sorted(NestedNot(a, b))) << round;
}

TEST(RowOps, AndAndNotGiveExactlyWhatTheNestedLoopGives) {
  std::mt19937 rng(7);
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

// A word's row as the index holds it: chapters shaped like outlines (random levels), the word in a share of the
// rubrics, each posting's span the rubric and its sub-rubrics.
std::vector<RepPosting> OutlineRow(std::mt19937& rng, int files, int rubrics, double share) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<RepPosting> row;
  for (int file = 0; file < files; ++file) {
    std::vector<int> level(std::size_t(rubrics) + 1, 2), last(std::size_t(rubrics) + 1, rubrics);
    std::mt19937 shape{unsigned(file)};  // both rows of a test see the same outline of each file
    for (int r = 2; r <= rubrics; ++r) {
      const int up = int(shape() % 3);
      level[std::size_t(r)] = std::max(2, level[std::size_t(r - 1)] + (up == 0 ? 1 : up == 1 ? 0 : -1));
    }
    for (int r = 1; r <= rubrics; ++r)
      for (int end = r + 1; end <= rubrics; ++end)
        if (level[std::size_t(end)] <= level[std::size_t(r)]) {
          last[std::size_t(r)] = end - 1;
          break;
        }
    for (int r = 1; r <= rubrics; ++r)
      if (unit(rng) < share) row.push_back({file, r, r, last[std::size_t(r)]});
  }
  return row;
}

// Sorted rows whose spans start at their rubrics but overlap, are empty or end before they start; `spread` apart.
std::vector<RepPosting> LooseRow(std::mt19937& rng, int n, int spread) {
  auto row = RandomRow(rng, n);
  for (auto& p : row) {
    p.spanLast = std::max(0, p.rubric + p.spanLast - p.spanFirst) * spread;
    p.rubric = p.spanFirst = p.rubric * spread;
  }
  return Sorted(row);
}

TEST(RowOps, RowsShapedLikeTheIndexGiveWhatTheNestedLoopGives) {
  std::mt19937 rng(5);
  struct Case {
    int filesA, filesB, rubrics;
    double shareA, shareB;
  };
  const Case cases[] = {{3, 3, 200, 0.3, 0.3},     {4, 2, 300, 0.05, 0.6},  {2, 4, 300, 0.6, 0.05},
                        {3, 3, 150, 1.0, 0.2},     {1, 3, 400, 0.01, 0.01}, {3, 3, 100, 0.0, 0.5},
                        {2, 2, 3000, 0.005, 0.01}, {2, 2, 3000, 0.01, 0.3}, {2, 2, 6000, 0.02, 0.02}};
  int round = 0;
  for (const Case& c : cases) {
    const auto a = OutlineRow(rng, c.filesA, c.rubrics, c.shareA), b = OutlineRow(rng, c.filesB, c.rubrics, c.shareB);
    ExpectNestedLoopResults(a, b, round);
    ExpectNestedLoopResults(a, a, round);
    ExpectNestedLoopResults(a, Sorted(RandomRow(rng, 100)), round);  // only one row shaped like the index
    for (int spread : {1, 100}) {
      const auto loose = LooseRow(rng, 150, spread);
      ExpectNestedLoopResults(loose, LooseRow(rng, 40, spread), round);
      ExpectNestedLoopResults(loose, a, round);
    }
    ++round;
  }
  // Far apart: spans of one row that cross by one rubric; an entry at the very end of a span.
  ExpectNestedLoopResults({{0, 1000, 1000, 3000}, {0, 2000, 2000, 3001}},
                          {{0, 2500, 2500, 2500}, {0, 3001, 3001, 3001}, {0, 3500, 3500, 3500}}, round);
  ExpectNestedLoopResults({{0, 5000, 5000, 6000}}, {{0, 6000, 6000, 6000}}, round);
}

TEST(RowOps, AndKeepsTheFirstEntriesInSortOrderWhenTheRowIsFull) {
  std::vector<RepPosting> a{{0, 1, 1, 9}}, b;
  for (int r = 9; r >= 2; --r) b.push_back({0, r, r, r});
  auto out = suite::AndPostings(a, b, 3);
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
    fixture::Put16(alpha, 10000);
    fixture::Put16(beta, 10000);
    for (int i = 1; i <= 10000; ++i) {
      for (int v : {0, i, i, i}) fixture::Put16(alpha, std::uint16_t(v));
      for (int v : {1, i, i, i}) fixture::Put16(beta, std::uint16_t(v));
    }
    fixture::WriteRunIndex(dir.Path(), 2,
                           {{"alpha", alpha}, {"beta", beta}, {"delta", ""}, {"gamma", fixture::Run({{0, 3, 3, 3}})}});
  }
  void Read(suite::CRepSrCls& engine, int row, const char* word) {
    ASSERT_EQ(engine.LookupWord(row, word), 1);
    int pos = 0;
    engine.ReadPostings(row, 1, pos, "win.idx", 0);
  }
  platform::TempDir dir;
};

TEST_F(EngineRowsTest, OrFillsTheWorkRowTo15999Entries) {
  suite::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "beta");
  int pos = engine.OrRow(0, 0);
  EXPECT_EQ(pos, 10000);
  pos = engine.OrRow(1, pos);
  EXPECT_EQ(pos, 15999);
  EXPECT_EQ(engine.Row(49).size(), 15999u);
  EXPECT_EQ(engine.RowWord(49), engine.RowWord(1));
}

TEST_F(EngineRowsTest, OrResultsHoldARubricOfBothWordsOnce) {
  suite::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "gamma");  // its one rubric also holds alpha
  engine.OrRow(1, engine.OrRow(0, 0));
  EXPECT_EQ(engine.Row(49).size(), 10001u);
  EXPECT_EQ(engine.AddResults(49), 10000);
}

// Rows of two sorted runs (gamma, then alpha) and of three (gamma, alpha, gamma): each rubric at its first place.
TEST_F(EngineRowsTest, OrResultsTakeEachRubricAtItsFirstPlaceInTheRow) {
  for (const std::vector<int>& order : {std::vector<int>{1, 0}, std::vector<int>{1, 0, 1}}) {
    suite::CRepSrCls engine(dir.Path(), 29);
    Read(engine, 0, "alpha");
    Read(engine, 1, "gamma");
    int pos = 0;
    for (int row : order) pos = engine.OrRow(row, pos);
    ASSERT_EQ(engine.AddResults(49), 10000) << order.size();
    const int expected[] = {3, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine.Result(i).rubric, expected[i]) << order.size();
    EXPECT_EQ(engine.Result(9999).rubric, 10000);
  }
}

TEST_F(EngineRowsTest, AndWithItselfGivesEachRubricOnceAndNotWithNothingKeepsAll) {
  suite::CRepSrCls engine(dir.Path(), 29);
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

// Two engines, one taking the hits of the AND straight from the rows, the other through the combined row.
TEST_F(EngineRowsTest, AndRowsToResultsAddsWhatTheCombinedRowAdds) {
  suite::CRepSrCls direct(dir.Path(), 29), combined(dir.Path(), 29);
  for (auto* engine : {&direct, &combined}) {
    Read(*engine, 0, "alpha");
    Read(*engine, 1, "gamma");
    Read(*engine, 2, "alpha");
  }
  const std::pair<int, int> pairs[] = {{0, 1}, {1, 0}, {0, 2}, {1, 1}};
  for (int round = 0; round < 170; ++round) {
    const auto [a, b] = pairs[round % 4];
    EXPECT_EQ(direct.AndRowsToResults(a, b, 25), combined.AndRows(a, b, 0, 25)) << round;
    combined.AddResults(25);
    ASSERT_EQ(direct.ResultCount(), combined.ResultCount()) << round;
  }
  EXPECT_EQ(direct.ResultCount(), 400000);
  for (int i : {0, 1, 2, 10000, 10001, 399999}) EXPECT_EQ(direct.Result(i), combined.Result(i)) << i;
}

TEST_F(EngineRowsTest, ResultsStopAt400000) {
  suite::CRepSrCls engine(dir.Path(), 29);
  Read(engine, 0, "alpha");
  Read(engine, 1, "beta");
  for (int i = 0; i < 21; ++i) {
    engine.AddResults(0);
    engine.AddResults(1);
  }
  EXPECT_EQ(engine.ResultCount(), 400000);
  engine.ResetResults();
  EXPECT_EQ(engine.ResultCount(), 0);
}

}  // namespace
