/*
 * Lets the user pick one chart type from a list filled in the order of kChartTypes. A list row
 * therefore doubles as an index into that array, both when a type is preselected and when the
 * choice is read back, so the list must not be sorted or given extra rows.
 */
#include "platform/gui/ChartTypeDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <iterator>

namespace platform {

ChartTypeDialog::ChartTypeDialog(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle("Chart Type");
  for (ChartType type : kChartTypes) list_->addItem(ChartTypeName(type));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  Select(ChartType::Bars);
}

void ChartTypeDialog::Select(ChartType type) {
  for (int i = 0; i < int(std::size(kChartTypes)); ++i)
    if (kChartTypes[i] == type) list_->setCurrentRow(i);
}

// currentRow is -1 when no row is current; that case falls back to Bars.
ChartType ChartTypeDialog::Selected() const {
  int row = list_->currentRow();
  return row >= 0 && row < int(std::size(kChartTypes)) ? kChartTypes[row] : ChartType::Bars;
}

}  // namespace platform
