#pragma once
// "Second Prescription": the second-prescription page of one evaluation code.
#include <filesystem>
#include <string>

#include "platform/gui/HelpDialog.h"

namespace platform {
class CWebBrowser;
}

namespace carnelio {

class CSecondPrescriptionDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 186;
  // `file`: the evaluation's text in "iipresc" of `dataRoot`.
  CSecondPrescriptionDlg(std::filesystem::path dataRoot, std::string file, ShowHelp help, QWidget* parent = nullptr);

  // Writes and shows the page; false (the reason said) when there is none.
  bool ShowEvaluationFile();
  // Shows the page modally; QDialog::Rejected at once when there is none.
  int Run();

 private:
  std::filesystem::path m_dataRoot;
  std::string m_strFile;
  platform::CWebBrowser* m_pBrowser;
};

}  // namespace carnelio
