#pragma once
// "Patient List Print": which of the active physician's patients the printable patient list shows, all or a range
// of registration numbers. It places the range in the context and opens the preview of the list.
#include "platform/gui/HelpDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace carnelio {

class CCarnelioApp;

inline constexpr const char* kSelectRegNo = "Please select a Reg. No.";

class CPatientListPrintDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 196;

  explicit CPatientListPrintDlg(CCarnelioApp& app, QWidget* parent = nullptr);

  void OnPrintAll();
  void OnGetPreview();

 private:
  CCarnelioApp& m_app;
  QCheckBox* m_printAll = nullptr;
  QComboBox* m_from = nullptr;
  QComboBox* m_to = nullptr;
  QPushButton* m_preview = nullptr;
  long m_lowest = 0, m_highest = 0;
};

}  // namespace carnelio
