#pragma once
// "Page Setup" of the report editor: the four margins in thousandths of an inch, at least 500 each, and the
// paper size it keeps (shown, not chosen here).
#include <QSize>

#include "carnelio/physicians/ReportLayout.h"
#include "platform/gui/HelpDialog.h"

class QSpinBox;

namespace carnelio {

class CReportPageSetupDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr int kMinMargin = 500;  // thousandths of an inch

  CReportPageSetupDlg(const ReportMargins& margins, QSize paperThousandths, QWidget* parent = nullptr);

  ReportMargins Margins() const;

 private:
  QSpinBox* m_left = nullptr;
  QSpinBox* m_right = nullptr;
  QSpinBox* m_top = nullptr;
  QSpinBox* m_bottom = nullptr;
};

}  // namespace carnelio
