#pragma once
// "Complaints": a complaints text shown enlarged, to read (OK greyed, Cancel reads "&Close") or to edit (OK
// reads "&Save"). The caller gives the text, the window caption and whether it may be changed; after OK it
// reads m_strText and whether the user changed it (m_bModified).
#include <string>

#include "platform/gui/HelpDialog.h"

class QPlainTextEdit;

namespace carnelio {

class CComplaintsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  CComplaintsDlg(std::string text, std::string caption, bool readOnly, ShowHelp help, QWidget* parent = nullptr);

  std::string m_strText;
  std::string m_strCaption;
  bool m_bReadOnly;
  bool m_bModified = false;

 private:
  void OnOK();

  QPlainTextEdit* m_text;
};

}  // namespace carnelio
