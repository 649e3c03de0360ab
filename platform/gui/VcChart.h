#pragma once
// CVcChart: the chart control of the graph views, a grid of values (ChartData) drawn with Qt Charts. The
// member calls are numbered as the graph views know them; what each does here:
//
//   SetColumnCount, SetColumn, SetColumnLabel, SetRowCount, SetRow, SetRowLabel, SetData (a decimal text;
//   anything else counts as 0): fill the grid, see ChartData. Each column is a series of bars (its label is
//   the series name), each row a group of bars (its label under the group).
//   SetProperty19(on)     the legend naming the series: shown (true) or hidden (false). The two-series graph
//                         switches it on, the one-series graph off.
//   SetProperty23(style)  where the values are written: 0 nowhere, 1 inside the ends of the bars, 2 above the
//                         bars; other numbers are refused with ChartError.
//   InvokeMethod54()      first step of printing: the print dialog (through the modal runner).
//   InvokeMethod55()      second step: prints the chart on one page of the printer chosen in the first step;
//                         nothing when that dialog was cancelled or not shown. Each print needs both steps.
//   GetDispatch75()       the chart-type chooser: a dialog listing Bars, Stacked bars, Horizontal bars, Lines.
//   InvokeMethod79(c)     runs chooser `c` with the current type selected (through the modal runner); OK makes
//                         its selection the chart's type. A null chooser does nothing.
//
// Texts come as Windows-1252 like all installed text. The drawing follows the grid after the calls of one
// event have run (or at once through Chart()), so filling a graph cell by cell draws it once.
#include <QPointer>
#include <memory>
#include <string>

#include "platform/gui/ChartData.h"
#include "platform/gui/HostedControl.h"

class QChart;
class QChartView;
class QPrinter;

namespace platform {

class ChartTypeDialog;

class CVcChart : public HostedControl {
  Q_OBJECT

 public:
  explicit CVcChart(QWidget* parent = nullptr);
  ~CVcChart() override;

  void SetColumn(int column);
  void SetColumnCount(int count);
  void SetColumnLabel(const std::string& label);
  void SetData(const std::string& text);
  void SetRow(int row);
  void SetRowCount(int count);
  void SetRowLabel(const std::string& label);
  void SetProperty19(bool on);
  void SetProperty23(long style);
  void InvokeMethod54();
  // True when a page was printed.
  bool InvokeMethod55();
  ChartTypeDialog* GetDispatch75();
  void InvokeMethod79(ChartTypeDialog* chooser);

  const ChartData& Data() const { return data_; }
  // The drawing, brought up to date with the grid.
  QChart* Chart();

 private:
  void Changed();
  void Refresh();
  void Rebuild();

  ChartData data_;
  QChartView* view_;
  bool dirty_ = false;
  std::unique_ptr<QPrinter> printer_;
  bool printerChosen_ = false;
  QPointer<ChartTypeDialog> typeDialog_;
};

}  // namespace platform
