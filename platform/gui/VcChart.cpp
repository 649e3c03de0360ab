/*
 * Draws a grid of values as a bar or line chart and prints it. The setters change the grid and
 * mark the drawing stale; one queued Refresh then rebuilds series and axes from scratch, while
 * Chart() does the same at once for a caller that needs the current drawing. Printing takes two
 * calls, the dialog and then the page, linked by printerChosen_, which a print attempt uses up.
 */
#include "platform/gui/VcChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/gui/ChartTypeDialog.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace platform {
namespace {

// Width in chart pixels of a printed chart; its height follows the page's shape.
constexpr double kPrintWidth = 960;

QAbstractBarSeries* NewBarSeries(ChartType type) {
  switch (type) {
    case ChartType::StackedBars: return new QStackedBarSeries;
    case ChartType::HorizontalBars: return new QHorizontalBarSeries;
    default: return new QBarSeries;
  }
}

// Turns each grid column into one bar set with a value per row, so the sets line up with the
// categories made from the rows. The grid counts rows and columns from 1. The caller owns the
// series until a chart takes it.
QAbstractSeries* BarSeries(const ChartData& data) {
  QAbstractBarSeries* series = NewBarSeries(data.Type());
  for (int column = 1; column <= data.ColumnCount(); ++column) {
    auto* set = new QBarSet(ToQString(data.ColumnLabel(column)));
    set->setLabelColor(Qt::black);
    for (int row = 1; row <= data.RowCount(); ++row) set->append(data.Value(row, column));
    series->append(set);
  }
  series->setLabelsVisible(data.Labels() != ValueLabels::None);
  series->setLabelsPosition(data.Labels() == ValueLabels::InsideEnd ? QAbstractBarSeries::LabelsInsideEnd
                                                                    : QAbstractBarSeries::LabelsOutsideEnd);
  return series;
}

std::vector<QAbstractSeries*> LineSeries(const ChartData& data) {
  std::vector<QAbstractSeries*> all;
  for (int column = 1; column <= data.ColumnCount(); ++column) {
    auto* series = new QLineSeries;
    series->setName(ToQString(data.ColumnLabel(column)));
    // The category axis puts its first category at x = 0, so row 1 is drawn at 0 and row 3 at 2.
    for (int row = 1; row <= data.RowCount(); ++row) series->append(row - 1, data.Value(row, column));
    series->setPointsVisible(true);
    series->setPointLabelsVisible(data.Labels() != ValueLabels::None);
    // Only the value is written at a point; Qt's default format would give x as well, which here
    // is just the row's position.
    series->setPointLabelsFormat("@yPoint");
    all.push_back(series);
  }
  return all;
}

// The value axis from 0 (or the lowest value below it) to the highest value, at least 0 to 1.
QValueAxis* ValueAxis(const ChartData& data) {
  // These starting values keep 0 in the range and give an empty grid a range that is not zero
  // wide. Values 3, -2 and 7 give -2 to 7; values 0.2 and 0.5 give 0 to 1.
  double low = 0;
  double high = 1;
  for (int row = 1; row <= data.RowCount(); ++row) {
    for (int column = 1; column <= data.ColumnCount(); ++column) {
      low = std::min(low, data.Value(row, column));
      high = std::max(high, data.Value(row, column));
    }
  }
  auto* axis = new QValueAxis;
  axis->setRange(low, high);
  // Must follow setRange, as it widens the range just set to round tick values.
  axis->applyNiceNumbers();
  axis->setLabelFormat("%g");
  return axis;
}

// Row labels for the category axis, which keeps only distinct names: an unlabelled row is named by its number
// and a repeated label is told apart by invisible characters.
QStringList Categories(const ChartData& data) {
  QStringList categories;
  for (int row = 1; row <= data.RowCount(); ++row) {
    // Two rows labelled "A" become "A" and "A" plus one zero-width space, a third gets two.
    // Without this the axis would drop the repeats and later rows would stand over the wrong
    // label.
    QString label = data.RowLabel(row).empty() ? QString::number(row) : ToQString(data.RowLabel(row));
    while (categories.contains(label)) label += QChar(0x200B);
    categories.append(label);
  }
  return categories;
}

}  // namespace

CVcChart::CVcChart(QWidget* parent) : HostedControl(parent), view_(new QChartView(this)) {
  view_->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->chart()->legend()->setAlignment(Qt::AlignBottom);
  // Called directly because dirty_ is still false, so Refresh would return without building the
  // axes of the empty chart.
  Rebuild();
}

CVcChart::~CVcChart() = default;

void CVcChart::SetColumn(int column) {
  data_.SetColumn(column);
  Changed();
}

void CVcChart::SetColumnCount(int count) {
  data_.SetColumnCount(count);
  Changed();
}

void CVcChart::SetColumnLabel(const std::string& label) {
  data_.SetColumnLabel(label);
  Changed();
}

void CVcChart::SetData(const std::string& text) {
  data_.SetData(text);
  Changed();
}

void CVcChart::SetRow(int row) {
  data_.SetRow(row);
  Changed();
}

void CVcChart::SetRowCount(int count) {
  data_.SetRowCount(count);
  Changed();
}

void CVcChart::SetRowLabel(const std::string& label) {
  data_.SetRowLabel(label);
  Changed();
}

void CVcChart::SetProperty19(bool on) {
  data_.SetLegendShown(on);
  Changed();
}

void CVcChart::SetProperty23(long style) {
  data_.SetLabelStyle(style);
  Changed();
}

// The printer is made on first use and kept, so landscape is set once and not forced again on
// later prints. The result of the dialog is stored for InvokeMethod55; cancelling also withdraws
// an earlier choice.
void CVcChart::InvokeMethod54() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
  }
  printerChosen_ = RunPrintDialog(*printer_, this);
}

bool CVcChart::InvokeMethod55() {
  if (!printerChosen_) return false;
  // Cleared before painting starts, so a print that fails needs the dialog again too.
  printerChosen_ = false;
  QChart* chart = Chart();
  QPainter painter;
  if (!painter.begin(printer_.get())) return false;
  const QRectF page = painter.viewport();
  const QSizeF shown = chart->size();
  // The chart takes the page's proportions, so nothing is stretched: a page of 3000 by 2000 device
  // pixels gives a chart of 960 by 640, which render then scales up to fill the page.
  const QSizeF printed(kPrintWidth, kPrintWidth * page.height() / page.width());
  chart->resize(printed);
  chart->scene()->render(&painter, page, QRectF(chart->pos(), printed));
  // The chart on the screen is the one that was resized for the page, so it gets its former size
  // back.
  chart->resize(shown);
  return painter.end();
}

ChartTypeDialog* CVcChart::GetDispatch75() {
  // The chart is the dialog's parent and deletes it. The QPointer turns null if the dialog goes
  // earlier, and the next call then makes a new one.
  if (!typeDialog_) typeDialog_ = new ChartTypeDialog(this);
  return typeDialog_;
}

void CVcChart::InvokeMethod79(ChartTypeDialog* chooser) {
  if (!chooser) return;
  chooser->Select(data_.Type());
  if (RunModal(*chooser) != QDialog::Accepted) return;
  data_.SetType(chooser->Selected());
  Changed();
}

QChart* CVcChart::Chart() {
  Refresh();
  return view_->chart();
}

void CVcChart::Changed() {
  // A refresh is already queued, and it will read the grid as it stands when it runs. Ten setter
  // calls in one event so cause one rebuild.
  if (dirty_) return;
  dirty_ = true;
  QMetaObject::invokeMethod(this, &CVcChart::Refresh, Qt::QueuedConnection);
}

void CVcChart::Refresh() {
  // When Chart() has refreshed in the meantime, the queued call arrives here with nothing left to
  // do.
  if (!dirty_) return;
  dirty_ = false;
  Rebuild();
}

void CVcChart::Rebuild() {
  QChart* chart = view_->chart();
  // The series go first, and the chart deletes them. A removed axis, in contrast, passes to the
  // caller, so the loop below deletes it; otherwise every rebuild would leave two axes behind.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  std::vector<QAbstractSeries*> series;
  if (data_.Type() == ChartType::Lines)
    series = LineSeries(data_);
  else
    series.push_back(BarSeries(data_));
  auto* categories = new QBarCategoryAxis;
  categories->append(Categories(data_));
  QValueAxis* values = ValueAxis(data_);
  // Horizontal bars swap the sides: the categories stand on the left and the values run along the
  // bottom.
  bool horizontal = data_.Type() == ChartType::HorizontalBars;
  chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  for (QAbstractSeries* one : series) {
    // A series can only be attached to axes once both are in the same chart, so the axes are added
    // above and the series here, before attachAxis. From then on the chart owns them.
    chart->addSeries(one);
    one->attachAxis(categories);
    one->attachAxis(values);
  }
  chart->legend()->setVisible(data_.LegendShown());
}

}  // namespace platform
