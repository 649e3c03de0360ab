// The graph view (kind 11) over the repertorisation result and over the recorded symptoms' miasms, and the
// Statistics dialog in both modes, checked against the chart's data and the dialog's table.
#include <QApplication>
#include <QTableWidget>

#include "controls/MyScroll.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertorisation/ui/GrshowView.h"
#include "suite/repertorisation/ui/StatisticsDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/VcChart.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// The fixture records symptoms made for one question each, the number of remedies or the miasm
// codes, and reads the open graph back through its chart data. The graph is looked up anew on
// every call and is null when not open, so a test asserts Graph() before it uses RowLabels.
class AnalysisViews : public RepViewFixture {
 protected:
  // One symptom naming remedies 1..n with falling grades, so that the result order is 1..n.
  CRepView* RepertoriseRemedies(int n) {
    std::vector<RemedyEntry> remedies;
    for (int r = 1; r <= n; ++r) remedies.push_back({1, r});
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", remedies));
    return Repertorise();
  }
  void RecordMiasms(std::vector<int> miasms) {
    for (int m : miasms) {
      // The symptoms differ in nothing but the miasm, so the counts in the graph can come only
      // from that field.
      RecordedSymptom s = MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN", {{1, 1}, {2, 2}});
      s.miasm = m;
      Record(s);
    }
  }
  CGrshowView* Graph() { return app->Workspace().Views().FindAs<CGrshowView>(kGrshowView); }
  std::vector<std::string> RowLabels() {
    const platform::ChartData& data = Graph()->Chart().Data();
    std::vector<std::string> labels;
    // Chart rows and columns count from 1, unlike the vectors they are compared with.
    for (int r = 1; r <= data.RowCount(); ++r) labels.push_back(data.RowLabel(r));
    return labels;
  }
};

TEST_F(AnalysisViews, ResultGraphPagesSevenRemedies) {
  CRepView* view = RepertoriseRemedies(12);
  ASSERT_NE(view, nullptr);
  std::vector<std::string> order;
  for (const RepResult* r : view->Engine().Sorted()) order.push_back(r->name);
  view->OnGraphs();
  ASSERT_NE(Graph(), nullptr);
  // The reference is kept across the scrolling below; the chart refills this same data object, so
  // later reads see the new page.
  const platform::ChartData& data = Graph()->Chart().Data();
  EXPECT_EQ(data.ColumnCount(), 2);
  EXPECT_EQ(data.ColumnLabel(1), "Totality");
  EXPECT_EQ(data.ColumnLabel(2), "Symp_Covrd");
  EXPECT_TRUE(data.LegendShown());
  EXPECT_EQ(RowLabels(), std::vector<std::string>(order.begin(), order.begin() + 7));
  controls::CMyScroll& bar = Graph()->Scroll();
  EXPECT_FALSE(bar.isHidden());
  EXPECT_EQ(bar.minimum(), 0);
  // The bar counts first rows, not pages: 12 remedies with 7 on show leave the start positions 0
  // to 5.
  EXPECT_EQ(bar.maximum(), 5);
  Graph()->OnScroll(QAbstractSlider::SliderPageStepAdd, 0);
  // A page step from 0 ends at the maximum, 5, so the second page is full and repeats the last two
  // remedies of the first, order[5] and order[6].
  EXPECT_EQ(RowLabels(), std::vector<std::string>(order.begin() + 5, order.end()));
  EXPECT_EQ(data.Value(1, 2), 1);  // each remedy covers the one symptom
  // Dragging the thumb refills only when it is let go.
  Graph()->OnScroll(QAbstractSlider::SliderMove, 0);
  EXPECT_EQ(RowLabels().front(), order[5]);
  Graph()->OnThumbReleased();
  // The position 0 given with SliderMove was remembered and takes effect at the release.
  EXPECT_EQ(RowLabels().front(), order[0]);
}

TEST_F(AnalysisViews, ResultGraphOfFewRemediesAndOfOne) {
  CRepView* view = RepertoriseRemedies(5);
  ASSERT_NE(view, nullptr);
  view->OnGraphs();
  ASSERT_NE(Graph(), nullptr);
  EXPECT_EQ(RowLabels().size(), 5u);
  // Five remedies fit on one page of seven, so there is nothing to scroll.
  EXPECT_TRUE(Graph()->Scroll().isHidden());
  app->Workspace().CloseView(kGrshowView);
  app->Workspace().CloseView(kRepView);
  // Empties the case after the views are closed; otherwise the five remedies recorded before would
  // still be in the next result, and it would not be a single one.
  app->Session().Case() = RecordedCase{};

  view = RepertoriseRemedies(1);
  ASSERT_NE(view, nullptr);
  // Created only now, so its texts hold nothing but the refusal.
  platform::ScriptedPrompter prompter;
  view->OnGraphs();
  EXPECT_EQ(Graph(), nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Graph is not available for single Remedy"});
}

TEST_F(AnalysisViews, MiasmGraphCountsTheRecordedSymptomsAndClosesTheRepertorisation) {
  struct Case {
    std::vector<int> miasms;
    std::vector<std::string> labels;
    std::vector<double> counts;
  };
  // Codes 0 to 7 each have a label and come out in code order, whatever the order of recording.
  // Labels without a symptom are left out, and so are the codes -1 and 12: the first case counts
  // code 1 twice and code 5 once.
  const Case cases[] = {
      {{5, 1, -1, 1, 12}, {"Sycotic", "Cancer"}, {2, 1}},
      {{7, 6, 5, 4, 3, 2, 1, 0, 0},
       {"Psora", "Sycotic", "Tubercular", "Syphilitic", "Mixed Miasm", "Cancer", "Malarial", "Ringworm"},
       {2, 1, 1, 1, 1, 1, 1, 1}},
  };
  app->Workspace().ProgramEnding();  // closing the graph leaves the symptom list closed
  for (const Case& c : cases) {
    // Each case starts empty, or the symptoms of the previous one would be counted too.
    app->Session().Case() = RecordedCase{};
    RecordMiasms(c.miasms);
    ASSERT_NE(Repertorise(), nullptr);
    ASSERT_TRUE(app->Workspace().Targets().Execute(kMiasmGraphTarget, kGraphButton));
    ASSERT_NE(Graph(), nullptr);
    EXPECT_EQ(RowLabels(), c.labels);
    const platform::ChartData& data = Graph()->Chart().Data();
    EXPECT_FALSE(data.LegendShown());
    EXPECT_EQ(data.ColumnCount(), 1);
    for (int r = 1; r <= data.RowCount(); ++r) EXPECT_EQ(data.Value(r, 1), c.counts[std::size_t(r - 1)]);
    EXPECT_TRUE(Graph()->Scroll().isHidden());
    app->Workspace().CloseView(kGrshowView);
    // The close is deferred, so the event loop has to run before the view can be looked for.
    QApplication::processEvents();  // the repertorisation view closes after the graph
    EXPECT_EQ(app->Workspace().Views().Find(kRepView), nullptr);
  }
}

TEST_F(AnalysisViews, StatisticsOfTheRecordedSymptomsRegroupByHeader) {
  const char* texts[] = {"[HAVERELL ] [Mind] a", "[HAVERELL ] [Mind] b", "[HAVERELL ] [Mind] c"};
  // The values are chosen so that each header gives another order: type 0 belongs to b alone,
  // while the miasms put c first and a, which has none, last.
  const int types[] = {1, 0, 1}, miasms[] = {-1, 3, 0};
  for (int i = 0; i < 3; ++i) {
    RecordedSymptom s = MakeSymptom('M', 4, texts[i], {{1, 1}});
    s.symptomType = types[i];
    s.miasm = miasms[i];
    Record(s);
  }
  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CStatisticsDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Full View of Recorded Symptoms");
    // Reads the dialog's table, not the list widget; column 0 is the text, 1 the type and 2 the
    // miasm.
    const auto column = [&dialog](int c) {
      std::vector<std::string> cells;
      for (const StatisticsRow& row : dialog.Table().rows) cells.push_back(row[std::size_t(c)]);
      return cells;
    };
    EXPECT_EQ(column(0),
              (std::vector<std::string>{"[HAVERELL ] [Mind] a", "[HAVERELL ] [Mind] b", "[HAVERELL ] [Mind] c"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"", "Syphilitic", "Psora"}));
    EXPECT_FALSE(column(1)[0].empty());
    dialog.OnColumnClick(2);
    EXPECT_EQ(column(2), (std::vector<std::string>{"Psora", "Syphilitic", ""}));
    dialog.OnColumnClick(1);
    EXPECT_EQ(column(0).front(), "[HAVERELL ] [Mind] b");
    // The widget has to follow the regrouped table, not just the data behind it.
    EXPECT_EQ(dialog.List().item(0, 0)->text(), "[HAVERELL ] [Mind] b");
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(app->Workspace().Targets().Execute(kRecordedStatisticsTarget, kStatisticsButton));
  // The checks above sit in the handler, so without this a dialog that never opened would let them
  // be skipped unnoticed.
  EXPECT_EQ(runner.Runs(), 1);

  CStatisticsDlg matrix({"fear", "night"}, {{1, 2}, {3, 4}}, {"Haverell.rep", "Mervale"});
  EXPECT_EQ(matrix.List().rowCount(), 4);
  EXPECT_EQ(matrix.List().item(3, 0)->text(), "All");
  // The corner cell adds up the whole matrix: 1 + 2 + 3 + 4 = 10.
  EXPECT_EQ(matrix.List().item(3, 3)->text(), "10");
  matrix.OnColumnClick(1);  // the matrix does not regroup
  // Books head the rows, shown without the .rep ending, and the first is still on top after the
  // header click.
  EXPECT_EQ(matrix.List().item(0, 0)->text(), "Haverell");
}

}  // namespace
}  // namespace lumetra::testing
