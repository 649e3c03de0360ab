// One query run from the look-ups to the results over the small hand-made index of two books; the operators
// themselves are checked against a scan of the sample books.
#include <gtest/gtest.h>

#include <algorithm>

#include "suite/repertory/WordQuery.h"
#include "suite/repertory/tests/IndexFixture.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Runs word queries through CRepSrCls against a small pair of books and an index, which the
// fixture constructor writes into a temporary directory before each test. The first test takes a
// table of operators through one engine and compares hits, result count and found flag; the second
// checks the progress calls and the limit to enabled chapters. Both read results through Hits,
// which turns them into sorted pairs of file and rubric.
class WordQueryTest : public ::testing::Test {
 protected:
  WordQueryTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  // Sorting makes the comparison independent of the order in which the engine lists its results.
  std::vector<std::pair<int, int>> Hits(const CRepSrCls& engine) {
    std::vector<std::pair<int, int>> hits;
    for (int i = 0; i < engine.ResultCount(); ++i) hits.emplace_back(engine.Result(i).file, engine.Result(i).rubric);
    std::sort(hits.begin(), hits.end());
    return hits;
  }
  platform::TempDir dir;
};

TEST_F(WordQueryTest, EachOperatorOverEveryRepertory) {
  using Op = QueryOperator;
  using Hits_ = std::vector<std::pair<int, int>>;
  struct Case {
    WordQuery query;
    Hits_ hits;
    bool found;
  };
  const Case cases[] = {
      {{Op::Word, "NIGHT", ""}, {{0, 3}, {2, 3}}, true},
      {{Op::Or, "ear", "night"}, {{0, 3}, {1, 1}, {2, 3}}, true},
      {{Op::Not, "anger", "zebra"}, {{0, 1}, {2, 1}}, false},  // nothing to take away
      {{Op::And, "anger", "zebra"}, {}, false},
  };
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  // The engine is shared by the cases, so each run has to replace the results of the one before:
  // the last case expects none after a case that left two.
  for (const Case& c : cases) {
    WordQueryOutcome outcome = RunWordQuery(engine, c.query);
    EXPECT_EQ(Hits(engine), c.hits) << c.query.first << " " << int(c.query.op) << " " << c.query.second;
    EXPECT_EQ(outcome.results, int(c.hits.size()));
    EXPECT_EQ(outcome.wordsFound, c.found);
  }
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(WordQueryTest, ReportsProgressPerRepertoryAndKeepsToSelectedChapters) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  // Without this limit "anger" hits files 0 and 2, as the Not case above shows; with only entry 2
  // switched on and the query's last field false, {0, 1} drops out.
  engine.ChapterTable().at(2).Enabled = 1;
  std::vector<int> progress;
  WordQuery query{QueryOperator::Word, "anger", "", false};
  RunWordQuery(engine, query, [&](int percent) { progress.push_back(percent); });
  EXPECT_EQ(progress, (std::vector<int>{50, 100}));
  EXPECT_EQ(Hits(engine), (std::vector<std::pair<int, int>>{{2, 1}}));
}

}  // namespace
}  // namespace suite
