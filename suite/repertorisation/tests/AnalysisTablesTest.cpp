// The graph view's paging and miasm bars, and the two tables of the Statistics dialog.
#include <gtest/gtest.h>

#include <memory>

#include "suite/repertorisation/AnalysisGraphs.h"
#include "suite/repertorisation/StatisticsTables.h"

namespace suite {
namespace {

SymptomPtr Symptom(std::string text, int type, int miasm) {
  auto s = std::make_shared<RecordedSymptom>();
  s->text = std::move(text);
  s->symptomType = type;
  s->miasm = miasm;
  return s;
}

// Flattens each bar to "label=totality", so one comparison checks the names, the values and the
// order together.
std::vector<std::string> Labels(const std::vector<GraphBar>& bars) {
  std::vector<std::string> labels;
  for (const GraphBar& b : bars) labels.push_back(b.label + "=" + std::to_string(b.totality));
  return labels;
}

TEST(AnalysisGraphs, PagesSevenRemediesAtATime) {
  struct Case {
    int n;
    GraphPaging paging;
  };
  // Seven remedies fit without a scroll bar; beyond that the range is the count less seven, so 8
  // gives 1 and 12 gives 5.
  for (const Case& c : {Case{0, {0, false, 0}}, Case{5, {5, false, 0}}, Case{7, {7, false, 0}}, Case{8, {7, true, 1}},
                        Case{12, {7, true, 5}}}) {
    const GraphPaging p = PageGraph(c.n);
    EXPECT_EQ(p.rows, c.paging.rows) << c.n;
    EXPECT_EQ(p.scrollShown, c.paging.scrollShown) << c.n;
    EXPECT_EQ(p.rangeMax, c.paging.rangeMax) << c.n;
  }
  // The vector is sized before pointers to its elements are taken, so they stay valid. Name and
  // count both carry the index, which shows where a page begins and ends.
  std::vector<RepResult> results(12);
  std::vector<const RepResult*> sorted;
  for (int i = 0; i < 12; ++i) {
    results[std::size_t(i)].name = "R" + std::to_string(i);
    results[std::size_t(i)].score = 100 - i;
    results[std::size_t(i)].count = i;
    sorted.push_back(&results[std::size_t(i)]);
  }
  // Offset 5 is the end of the scroll range for twelve remedies: the page holds indexes 5 to 11.
  const std::vector<GraphBar> page = GraphPage(sorted, 5);
  ASSERT_EQ(page.size(), 7u);
  EXPECT_EQ(page.front().label, "R5");
  EXPECT_EQ(page.back().label, "R11");
  EXPECT_EQ(page.back().covered, 11);
  sorted.resize(5);
  EXPECT_EQ(GraphPage(sorted, 3).size(), 5u);  // no paging below eight remedies
  EXPECT_EQ(GraphPage(sorted, 3).front().label, "R0");
}

TEST(AnalysisGraphs, MiasmBarsInTheFixedOrder) {
  // "b" and "c" share miasm 1 and add up to one bar of 2, shown before the bar of miasm 5 although
  // "a" comes first. Codes -1 and 9 give no bar, nor do miasms without a symptom.
  EXPECT_EQ(Labels(MiasmBars(
                {Symptom("a", 0, 5), Symptom("b", 0, 1), Symptom("c", 0, 1), Symptom("d", 0, -1), Symptom("e", 0, 9)})),
            (std::vector<std::string>{"Sycotic=2", "Cancer=1"}));
  std::vector<SymptomPtr> all;
  // Fed from 7 down to 0, the reverse of the expected order, so bars in order of arrival would
  // fail.
  for (int m = 7; m >= 0; --m) all.push_back(Symptom("x", 0, m));
  EXPECT_EQ(Labels(MiasmBars(all)),
            (std::vector<std::string>{"Psora=1", "Sycotic=1", "Tubercular=1", "Syphilitic=1", "Mixed Miasm=1",
                                      "Cancer=1", "Malarial=1", "Ringworm=1"}));
  EXPECT_TRUE(MiasmBars({}).empty());
}

TEST(StatisticsTables, RecordedSymptomsByCaseTypeAndMiasm) {
  const std::vector<SymptomPtr> symptoms = {Symptom("a", 1, 3), Symptom("b", 0, -1), Symptom("c", 5, 0),
                                            Symptom("d", 1, 9), Symptom("e", 0, 3)};
  const std::vector<std::string> titles = {"Mental", "Physical", "Modality"};
  struct Case {
    SymptomGrouping grouping;
    std::vector<StatisticsRow> rows;
  };
  // Case order keeps all five symptoms and leaves a cell blank where a type has no title or a
  // miasm no name. The grouped tables keep case order inside a group, so "b" stands before "e"
  // under type 0.
  const Case cases[] = {
      {SymptomGrouping::CaseOrder,
       {{"a", "Physical", "Syphilitic"},
        {"b", "Mental", ""},
        {"c", "", "Psora"},
        {"d", "Physical", ""},
        {"e", "Mental", "Syphilitic"}}},
      // Type 5 has no title: "c" drops out.
      {SymptomGrouping::ByType,
       {{"b", "Mental", ""}, {"e", "Mental", "Syphilitic"}, {"a", "Physical", "Syphilitic"}, {"d", "Physical", ""}}},
      // Miasm 9 is neither 0..7 nor -1: "d" drops out; those without a miasm come last.
      {SymptomGrouping::ByMiasm,
       {{"c", "", "Psora"}, {"a", "Physical", "Syphilitic"}, {"e", "Mental", "Syphilitic"}, {"b", "Mental", ""}}},
  };
  for (const Case& c : cases) {
    const StatisticsTable table = RecordedSymptomTable(symptoms, titles, c.grouping);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Symptom Name", "Type", "Miasm"}));
    EXPECT_EQ(table.rows, c.rows) << int(c.grouping);
  }
}

TEST(StatisticsTables, HitMatrixWithTotals) {
  // The input has a row per symptom and a column per repertory; the table turns it round, so the
  // first repertory takes 1 and 4 and totals 5. The symptom with an empty text loses its column,
  // and its nines are in no total: the last row is 1+2+3, 4+0+6 and their sum 16. Repertory names
  // are cut at their first dot.
  const StatisticsTable table =
      HitMatrixTable({"fear", "", "night"}, {{1, 2, 3}, {9, 9, 9}, {4, 0, 6}}, {"Haverell.rep", "Mervale", "Gri.s.en"});
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Repertories", "fear", "night", "Total"}));
  EXPECT_EQ(table.rows, (std::vector<StatisticsRow>{{"Haverell", "1", "4", "5"},
                                                    {"Mervale", "2", "0", "2"},
                                                    {"Gri", "3", "6", "9"},
                                                    {"", "", "", ""},
                                                    {"All", "6", "10", "16"}}));
}

}  // namespace
}  // namespace suite
