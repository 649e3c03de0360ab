// The chart control through the member calls the graph views make, checked on its grid and on the series it
// draws, not on pixels.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>

#include "platform/base/TempDir.h"
#include "platform/gui/ChartTypeDialog.h"
#include "platform/gui/VcChart.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace platform;

namespace {

// The graph of three remedies as the repertorisation graph writes it.
void FillRemedyGraph(CVcChart& chart) {
  // True shows the legend; the one-series graph further down passes false and has none.
  chart.SetProperty19(true);
  // The labels are written before the column count is set, so the grid has to take a label for a
  // column it has not been told of and keep it when the count arrives.
  chart.SetColumn(1);
  chart.SetColumnLabel("Totality");
  chart.SetColumn(2);
  chart.SetColumnLabel("Symp_Covrd");
  chart.SetColumnCount(2);
  const char* scores[] = {"17", "12", "9"};
  const char* covered[] = {"5", "4", "4"};
  const char* names[] = {"Sulph.", "Calc.", "Puls."};
  // SetRow and SetColumn move a cursor and SetData writes where it stands. Rows and columns count
  // from 1, the arrays from 0, hence row - 1. No row count is set: writing to row 3 is what makes
  // three rows.
  for (int row = 1; row <= 3; ++row) {
    chart.SetColumn(1);
    chart.SetRow(row);
    chart.SetData(scores[row - 1]);
  }
  for (int row = 1; row <= 3; ++row) {
    chart.SetRow(row);
    chart.SetColumn(2);
    chart.SetData(covered[row - 1]);
  }
  for (int row = 1; row <= 3; ++row) {
    chart.SetRow(row);
    chart.SetRowLabel(names[row - 1]);
  }
  // Style 2 puts each value outside the end of its bar.
  chart.SetProperty23(2);
}

// The drawn bar series as (set name, values) pairs, and the category labels.
std::vector<std::pair<QString, std::vector<double>>> DrawnBars(CVcChart& chart) {
  std::vector<std::pair<QString, std::vector<double>>> bars;
  // Read back from the drawn series, not from Data(), so a grid that changed without a redraw
  // shows up. Series of other kinds are skipped: a line chart gives an empty list.
  for (QAbstractSeries* series : chart.Chart()->series()) {
    auto* barSeries = qobject_cast<QAbstractBarSeries*>(series);
    if (!barSeries) continue;
    for (QBarSet* set : barSeries->barSets()) {
      std::vector<double> values;
      for (int i = 0; i < set->count(); ++i) values.push_back(set->at(i));
      bars.emplace_back(set->label(), values);
    }
  }
  return bars;
}

// Takes the first category axis; a chart without one gives an empty list.
QStringList DrawnCategories(CVcChart& chart) {
  for (QAbstractAxis* axis : chart.Chart()->axes())
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) return categories->categories();
  return {};
}

using Bars = std::vector<std::pair<QString, std::vector<double>>>;

}  // namespace

TEST(VcChart, TwoColumnsByThreeRowsGiveTheLabelsAndValues) {
  CVcChart chart;
  FillRemedyGraph(chart);

  const ChartData& data = chart.Data();
  EXPECT_EQ(data.RowCount(), 3);
  EXPECT_EQ(data.ColumnCount(), 2);
  EXPECT_EQ(data.ColumnLabel(1), "Totality");
  EXPECT_EQ(data.RowLabel(3), "Puls.");
  // The row comes first, then the column: row 2 is "Calc.", with 12 in column 1 and 4 in column 2.
  EXPECT_EQ(data.Value(2, 1), 12);
  EXPECT_EQ(data.Value(2, 2), 4);

  EXPECT_EQ(DrawnBars(chart), (Bars{{"Totality", {17, 12, 9}}, {"Symp_Covrd", {5, 4, 4}}}));
  EXPECT_EQ(DrawnCategories(chart), (QStringList{"Sulph.", "Calc.", "Puls."}));
  EXPECT_TRUE(chart.Chart()->legend()->isVisible());
  auto* series = qobject_cast<QAbstractBarSeries*>(chart.Chart()->series().at(0));
  EXPECT_TRUE(series->isLabelsVisible());
  EXPECT_EQ(series->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
}

TEST(VcChart, SmallerCountsLeaveNoStaleBarsAndTheOneSeriesGraphFillsRowsWithoutACount) {
  CVcChart chart;
  FillRemedyGraph(chart);
  // Drops row 3 ("Puls.") and the whole "Symp_Covrd" column, leaving 17 and 12.
  chart.SetRowCount(2);
  chart.SetColumnCount(1);
  EXPECT_EQ(DrawnBars(chart), (Bars{{"Totality", {17, 12}}}));
  EXPECT_EQ(DrawnCategories(chart), (QStringList{"Sulph.", "Calc."}));

  // Enlarged again, the dropped cells come back empty, not with their old values or labels.
  chart.SetRowCount(3);
  chart.SetColumnCount(2);
  EXPECT_EQ(DrawnBars(chart), (Bars{{"Totality", {17, 12, 0}}, {"", {0, 0, 0}}}));
  EXPECT_EQ(chart.Data().RowLabel(3), "");
  // A row without a label is drawn under its number, here "3", while the grid itself keeps the
  // empty label.
  EXPECT_EQ(DrawnCategories(chart), (QStringList{"Sulph.", "Calc.", "3"}));

  // The one-series graph: one column, rows written from 1 without a row count.
  CVcChart miasms;
  miasms.SetColumnCount(1);
  miasms.SetProperty19(false);
  const std::pair<const char*, const char*> rows[] = {{"2", "Sycotic"}, {"1", "Cancer"}};
  for (int row = 1; row <= 2; ++row) {
    miasms.SetRow(row);
    miasms.SetColumn(1);
    miasms.SetData(rows[row - 1].first);
    miasms.SetRowLabel(rows[row - 1].second);
  }
  // The column was never labelled, so the bar set has an empty name.
  EXPECT_EQ(DrawnBars(miasms), (Bars{{"", {2, 1}}}));
  EXPECT_EQ(DrawnCategories(miasms), (QStringList{"Sycotic", "Cancer"}));
  EXPECT_FALSE(miasms.Chart()->legend()->isVisible());
}

TEST(VcChart, ADataTextThatIsNotANumberCountsAsZero) {
  const std::pair<const char*, double> cases[] = {
      {"42", 42},   {" 7 ", 7}, {"4.5", 4.5}, {"-3", -3}, {"", 0},      {"abc", 0},
      {"12abc", 0}, {"1,5", 0}, {"nan", 0},   {"inf", 0}, {"1e999", 0},
  };
  // The whole text has to be a finite number, apart from spaces around it. "12abc" gives 0, not
  // 12; "1,5" gives 0 because a comma is no decimal point; "1e999" is too large for a double and
  // gives 0 as well.
  for (const auto& [text, value] : cases) EXPECT_EQ(ChartValue(text), value) << text;

  CVcChart chart;
  // Written without SetRow or SetColumn: a new chart's cursor stands at row 1, column 1, so this
  // text becomes the first bar, 0, and "8" the second.
  chart.SetData("several");
  chart.SetRow(2);
  chart.SetData("8");
  EXPECT_EQ(DrawnBars(chart), (Bars{{"", {0, 8}}}));
}

TEST(VcChart, RefusesRowsColumnsAndStylesOutsideTheirRange) {
  CVcChart chart;
  EXPECT_THROW(chart.SetRow(0), ChartError);
  EXPECT_THROW(chart.SetColumn(-1), ChartError);
  EXPECT_THROW(chart.SetRowCount(-1), ChartError);
  EXPECT_THROW(chart.SetProperty23(3), ChartError);
  // The refused calls have left the grid as it was: no row was added and the label style is
  // unchanged.
  EXPECT_EQ(chart.Data().RowCount(), 0);
  EXPECT_EQ(chart.Data().Labels(), ValueLabels::None);
}

TEST(VcChart, TheTypeChoiceChangesTheChartOnlyWhenAccepted) {
  CVcChart chart;
  FillRemedyGraph(chart);
  // The runner takes the place of the modal loop. Each queued function receives the dialog, may
  // work it, and returns its result; it must be queued before the call that opens the dialog.
  ScriptedModalRunner runner;
  runner.Queue([](QDialog&) { return int(QDialog::Rejected); });
  chart.InvokeMethod79(chart.GetDispatch75());
  EXPECT_EQ(chart.Data().Type(), ChartType::Bars);

  runner.Queue([](QDialog& dialog) {
    // A cast to a reference throws if another kind of dialog opens, so the test cannot go on with
    // the wrong one.
    auto& chooser = dynamic_cast<ChartTypeDialog&>(dialog);
    EXPECT_EQ(chooser.Selected(), ChartType::Bars) << "the list opens at the current type";
    chooser.Select(ChartType::Lines);
    return int(QDialog::Accepted);
  });
  chart.InvokeMethod79(chart.GetDispatch75());
  EXPECT_EQ(chart.Data().Type(), ChartType::Lines);
  // Fetched after the change of type, since the bar series drawn before it are no longer the
  // chart's.
  QList<QAbstractSeries*> series = chart.Chart()->series();
  ASSERT_EQ(series.size(), 2);
  // Each column becomes one line and each row one point on it, so point 2 is the third score, 9.
  auto* totality = qobject_cast<QLineSeries*>(series[0]);
  ASSERT_NE(totality, nullptr);
  EXPECT_EQ(totality->name(), "Totality");
  EXPECT_EQ(totality->count(), 3);
  EXPECT_EQ(totality->at(2).y(), 9);
}

TEST(VcChart, PrintsInTwoStepsThroughThePrintDialog) {
  TempDir dir;
  CVcChart chart;
  FillRemedyGraph(chart);
  ScriptedModalRunner runner;

  EXPECT_FALSE(chart.InvokeMethod55()) << "no printer chosen yet";
  runner.Queue(PrintToPdf(dir / "chart.pdf"));
  // This step opens the print dialog and keeps the chosen printer; InvokeMethod55 then prints,
  // using the choice up.
  chart.InvokeMethod54();
  EXPECT_TRUE(chart.InvokeMethod55());
  EXPECT_EQ(PdfPageCount(dir / "chart.pdf"), 1);
  EXPECT_FALSE(chart.InvokeMethod55()) << "each print asks again";

  runner.Queue([](QDialog&) { return int(QDialog::Rejected); });
  chart.InvokeMethod54();
  EXPECT_FALSE(chart.InvokeMethod55());
  // Two dialogs for two calls of InvokeMethod54; the calls of InvokeMethod55 opened none.
  EXPECT_EQ(runner.Runs(), 2);
}
