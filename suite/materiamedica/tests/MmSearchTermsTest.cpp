// Terms, the combination plan and the search run of the results view, against the engine's own protocol on
// the sample books.
#include <gtest/gtest.h>

#include "MatQueryProtocol.h"
#include "suite/materiamedica/MmSearchTerms.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace suite {
namespace {

using Words = std::vector<std::string>;

TEST(MmSearchTerms, WordsJoinedByOrFormOneTerm) {
  struct Case {
    Words words, operators;
    std::vector<Words> expansions;
    std::vector<Words> terms;
    Words termOperators;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, {"or", "Adj", ""}, {}, {{"a", "b"}, {"c"}}, {"adj"}},
      {{"a"}, {""}, {}, {{"a"}}, {}},
      {{"a", "b", "c"}, {"Ln", "OR", ""}, {}, {{"a"}, {"b", "c"}}, {"ln"}},
      // A word with "*" stands for its expansions.
      {{"fever*", "chill"}, {"pr", ""}, {{"fever", "febrile"}, {}}, {{"fever", "febrile"}, {"chill"}}, {"pr"}},
  };
  for (const Case& c : cases) {
    MmTerms terms = BuildMmTerms(c.words, c.operators, c.expansions);
    EXPECT_EQ(terms.words, c.terms) << c.words.size();
    EXPECT_EQ(terms.operators, c.termOperators) << c.words.size();
  }
}

TEST(MmSearchTerms, OperatorsCombineByPrecedenceIntoTheWorkRow) {
  struct Case {
    Words operators;
    std::vector<MmCombineStep> plan;  // op, left, right, dest
  };
  const Case cases[] = {
      {{"adj"}, {{"adj", 0, 1, 49}}},
      // Adj binds before Ln: b adj c first, then a with that result.
      {{"ln", "adj"}, {{"adj", 1, 2, 25}, {"ln", 0, 25, 49}}},
      // Two of a kind from left to right, the second taking the first's row.
      {{"pr", "pr"}, {{"pr", 0, 1, 25}, {"pr", 25, 2, 49}}},
      {{"rem", "wd2", "st"}, {{"wd2", 1, 2, 25}, {"st", 25, 3, 26}, {"rem", 0, 26, 49}}},
      // An unknown operator joins nothing.
      {{"xx"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<MmCombineStep> plan = PlanCombination(c.operators);
    ASSERT_EQ(plan.size(), c.plan.size()) << c.operators.front();
    for (std::size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(plan[i].op, c.plan[i].op);
      EXPECT_EQ(plan[i].left, c.plan[i].left) << c.operators.front() << " " << i;
      EXPECT_EQ(plan[i].right, c.plan[i].right) << c.operators.front() << " " << i;
      EXPECT_EQ(plan[i].dest, c.plan[i].dest) << c.operators.front() << " " << i;
    }
  }
}

std::vector<std::pair<int, int>> Hits(const CMatSrCls& engine) {
  std::vector<std::pair<int, int>> hits;
  for (int i = 0; i < engine.HitCount(); ++i) hits.emplace_back(engine.Hit(i).topic, engine.Hit(i).line);
  return hits;
}

TEST(MmSearchTerms, RunFindsTheHitsOfTheEngineProtocol) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "LumetraD.ini");
  const std::filesystem::path folder = tmp / "root" / "matmed";
  platform::ProfileFile settings(tmp / "LumetraD.ini");
  CMatSrCls engine(MatSearchSetup{folder,
                                  std::stoi(settings.GetString("IndexSize", "MatRecSize", "0")),
                                  {ReadMatMedBookList(folder), ReadMatMedTopicList(folder)},
                                  {}});
  using testing::MatOp;
  struct Case {
    Words words, operators;
    testing::MatQuery query;
  };
  const Case cases[] = {
      {{"night"}, {""}, {{"night"}}},
      {{"crowds", "memory"}, {"Or", ""}, {{"crowds", "memory"}}},
      {{"open", "air"}, {"Adj", ""}, {{"open"}, MatOp::Adj, {"air"}}},
      {{"burning", "thirst"}, {"ln", ""}, {{"burning"}, MatOp::Ln, {"thirst"}}},
      {{"anxiety", "cold"}, {"PR", ""}, {{"anxiety"}, MatOp::Pr, {"cold"}}},
  };
  const std::vector<MmBookRef> books = AllMmBooks(engine);
  ASSERT_FALSE(books.empty());
  for (const Case& c : cases) {
    testing::RunMatQuery(engine, c.query);
    const auto expected = Hits(engine);
    ASSERT_FALSE(expected.empty()) << c.words.front();
    engine.ResetResults();
    int started = 0;
    EXPECT_EQ(RunMmSearch(engine, BuildMmTerms(c.words, c.operators, {}), books, 1, [&](int) { ++started; }),
              int(expected.size()));
    EXPECT_EQ(Hits(engine), expected) << c.words.front();
    EXPECT_EQ(started, int(books.size()));
  }
  // Three terms: every hit of "worse wd2 at adj night" is a hit of "worse wd2 night".
  engine.ResetResults();
  RunMmSearch(engine, BuildMmTerms({"worse", "at", "night"}, {"wd2", "adj", ""}, {}), books, 1);
  const auto three = Hits(engine);
  testing::RunMatQuery(engine, {{"worse"}, MatOp::Wd2, {"night"}});
  const auto two = Hits(engine);
  for (const auto& hit : three) EXPECT_NE(std::find(two.begin(), two.end(), hit), two.end());
  EXPECT_TRUE(engine.TakeMessages().empty());
}

}  // namespace
}  // namespace suite
