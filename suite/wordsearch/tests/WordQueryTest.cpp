// One query run from the look-ups to the results over the small hand-made index of two books; the operators
// themselves are checked against a scan of the sample books (SampleSearchTest).
#include <gtest/gtest.h>

#include <algorithm>

#include "suite/repertory/tests/IndexFixture.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/tests/TwoWordRows.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

class WordQueryTest : public ::testing::Test {
 protected:
  WordQueryTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  std::vector<std::pair<int, int>> Hits(const CRepSrCls& engine) {
    std::vector<std::pair<int, int>> hits;
    for (int i = 0; i < engine.ResultCount(); ++i) hits.emplace_back(engine.Result(i).file, engine.Result(i).rubric);
    std::sort(hits.begin(), hits.end());
    return hits;
  }
  platform::TempDir dir;
};

TEST_F(WordQueryTest, EachOperatorOverEveryRepertory) {
  using testing::Op;
  using Hits_ = std::vector<std::pair<int, int>>;
  struct Case {
    Op op;
    const char* first;
    const char* second;
    Hits_ hits;
  };
  const Case cases[] = {
      {Op::Word, "night", "", {{0, 3}, {2, 3}}},
      {Op::Or, "ear", "night", {{0, 3}, {1, 1}, {2, 3}}},
      {Op::Not, "anger", "zebra", {{0, 1}, {2, 1}}},  // nothing to take away
      {Op::And, "anger", "zebra", {}},
  };
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  for (const Case& c : cases) {
    RunRepQuery(engine, testing::TwoWordRows(c.op, c.first, c.second), {}, true);
    EXPECT_EQ(Hits(engine), c.hits) << c.first << " " << int(c.op) << " " << c.second;
  }
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(WordQueryTest, ReportsProgressPerRepertoryAndKeepsToSelectedChapters) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  engine.ChapterTable().at(2).Enabled = 1;
  std::vector<int> progress;
  RunRepQuery(engine, testing::TwoWordRows(testing::Op::Word, "anger", ""), {}, false,
              [&](int percent, const std::string&) { progress.push_back(percent); });
  EXPECT_EQ(progress, (std::vector<int>{5, 47, 90}));
  EXPECT_EQ(Hits(engine), (std::vector<std::pair<int, int>>{{2, 1}}));
}

}  // namespace
}  // namespace suite
