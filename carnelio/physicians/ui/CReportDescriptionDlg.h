#pragma once
// "Report Description": a short description of at most 45 characters, empty each time it opens.
#include <QString>

#include "platform/gui/HelpDialog.h"

class QLineEdit;

namespace carnelio {

class CReportDescriptionDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxDescription = 45;
  CReportDescriptionDlg(ShowHelp help, QWidget* parent = nullptr);

  QString Description() const;

 private:
  QLineEdit* m_edit = nullptr;
};

}  // namespace carnelio
