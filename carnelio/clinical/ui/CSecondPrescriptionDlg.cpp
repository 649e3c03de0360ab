/*
 * Shows one evaluation's second prescription in a browser with an OK button. Run is the entry
 * point: it has the page prepared from m_strFile and opens the dialog only if that worked, so a
 * caller sees Rejected either way when there is nothing to show.
 */
#include "carnelio/clinical/ui/CSecondPrescriptionDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/clinical/SecondPrescription.h"
#include "platform/base/DataPath.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WebBrowser.h"

namespace carnelio {

CSecondPrescriptionDlg::CSecondPrescriptionDlg(std::filesystem::path dataRoot, std::string file, ShowHelp help,
                                               QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent),
      m_dataRoot(std::move(dataRoot)),
      m_strFile(std::move(file)),
      m_pBrowser(new platform::CWebBrowser) {
  setWindowTitle("Second Prescription");
  m_pBrowser->setObjectName("browser");
  auto* ok = new QPushButton("&OK");
  ok->setObjectName("okButton");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBrowser, 1);
  layout->addLayout(buttons);
  resize(640, 480);
}

bool CSecondPrescriptionDlg::ShowEvaluationFile() {
  // The qualified name is needed: inside the class, the member of the same name hides the free
  // function. That function must succeed before the browser goes to template.html, or the page
  // there would not belong to this evaluation.
  if (!carnelio::ShowEvaluationFile(m_dataRoot, m_strFile)) return false;
  m_pBrowser->Navigate(platform::ResolveDataPath(m_dataRoot, "metmad/template.html").string());
  return true;
}

int CSecondPrescriptionDlg::Run() {
  if (!ShowEvaluationFile()) return QDialog::Rejected;
  return platform::RunModal(*this);
}

}  // namespace carnelio
