/*
 * Shows four report margins in spin boxes and hands back the edited values. Margins come in and go
 * out as float inches while the boxes hold whole thousandths, so the constructor scales up and
 * Margins() scales down.
 */
#include "carnelio/physicians/ui/CReportPageSetupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace carnelio {
namespace {

// The range goes in before the value: a new spin box stops at 99, and 1.25 in needs 1250. A margin
// of 0.25 in gives 250 and is raised to the minimum of 500.
QSpinBox* MarginBox(const char* name, float inches) {
  auto* box = new QSpinBox;
  box->setObjectName(name);
  box->setRange(CReportPageSetupDlg::kMinMargin, 10000);
  box->setSuffix(" / 1000 in");
  box->setValue(int(std::lround(inches * 1000)));
  return box;
}

}  // namespace

CReportPageSetupDlg::CReportPageSetupDlg(const ReportMargins& margins, QSize paper, QWidget* parent)
    : HelpDialog(0, {}, parent) {
  setWindowTitle("Page Setup");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow("Paper:",
               new QLabel(QString("%1 x %2 (thousandths of an inch)").arg(paper.width()).arg(paper.height())));
  form->addRow("&Left:", m_left = MarginBox("leftMargin", margins.left));
  form->addRow("&Right:", m_right = MarginBox("rightMargin", margins.right));
  form->addRow("&Top:", m_top = MarginBox("topMargin", margins.top));
  form->addRow("&Bottom:", m_bottom = MarginBox("bottomMargin", margins.bottom));
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Values are passed by position: left, right, top, bottom. The float divisor keeps the fraction,
// so 750 gives 0.75 and not 0.
ReportMargins CReportPageSetupDlg::Margins() const {
  return {m_left->value() / 1000.0f, m_right->value() / 1000.0f, m_top->value() / 1000.0f, m_bottom->value() / 1000.0f};
}

}  // namespace carnelio
