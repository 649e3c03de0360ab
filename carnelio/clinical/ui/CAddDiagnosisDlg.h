#pragma once
// "Add Diagnosis": one new name for the practice's diagnosis list. A name the list file could not hold is refused
// with a message and stays in the box.
#include <string>

#include "platform/gui/HelpDialog.h"

class QLineEdit;

namespace carnelio {

class CAddDiagnosisDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 271;

  CAddDiagnosisDlg(ShowHelp help, QWidget* parent = nullptr);

  void OnOK();
  const std::string& Name() const { return m_strName; }

 private:
  std::string m_strName;
  QLineEdit* m_pName = nullptr;
};

}  // namespace carnelio
