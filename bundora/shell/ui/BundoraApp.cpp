#include "bundora/shell/ui/BundoraApp.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "lumetra/repertory/RemedyTable.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace bundora {

CBundoraApp::CBundoraApp() : m_workspace([this](int kind) { OpenView(kind); }) {}
CBundoraApp::~CBundoraApp() = default;

bool CBundoraApp::InitInstance() {
  std::error_code ec;
  m_package.folder = PackageFolder(platform::PathFromQString(QCoreApplication::applicationDirPath()),
                                   std::filesystem::current_path(ec));
  // Without its tables the package still shows its patients, the remedies without names.
  m_remedies = std::make_unique<lumetra::CRemedyTable>(platform::FileLocator::BareNamesIn(m_package.folder));
  FileCommands commands;
  commands.selectPatient = [this] { OnSelectPatient(); };
  commands.recordedSymptoms = [this] { OnRecordedSymptoms(); };
  commands.fullCaseRecord = [this] { OnFullCaseRecord(); };
  commands.followup = [this] { OnFollowup(); };
  commands.patientChosen = [this] { return m_package.HasPatient(); };
  m_mainFrame = std::make_unique<CMainFrame>(m_workspace, std::move(commands));
  m_mainFrame->showMaximized();
  OnSelectPatient();
  return true;
}

int CBundoraApp::ExitInstance() {
  CloseAllViews();
  m_mainFrame.reset();
  return 0;
}

void CBundoraApp::CloseAllViews() { m_workspace.ViewWorkspace().CloseAllViews(); }

void CBundoraApp::OpenView(int kind) {
  if (kind == kCaseView) OpenCasePage();
}

void CBundoraApp::OnSelectPatient() {
  CloseAllViews();
  CPackedPatientDlg dialog(m_package, m_mainFrame.get());
  if (!dialog.LoadPatients()) return;
  if (platform::RunModal(dialog) == QDialog::Accepted && dialog.NextStep() == CPackedPatientDlg::Next::ChooseVisit)
    RunVisitsDialog();
  m_mainFrame->UpdateCommands();
}

void CBundoraApp::OnRecordedSymptoms() {
  CloseAllViews();
  RunVisitsDialog();
}

void CBundoraApp::RunVisitsDialog() {
  CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kVisits, m_package, m_remedies.get(), m_mainFrame.get());
  if (dialog.Prepare()) platform::RunModal(dialog);
}

void CBundoraApp::OnFullCaseRecord() {
  CloseAllViews();
  m_package.pageMode = 1;
  OpenView(kCaseView);
}

void CBundoraApp::OnFollowup() {
  CloseAllViews();
  m_package.pageMode = 0;
  OpenView(kCaseView);
}

void CBundoraApp::OpenCasePage() {
  auto* view = new CCrFollow(m_package);
  auto* frame = new platform::MdiChildFrame(std::make_unique<platform::MdiDocument>());
  frame->setWidget(view);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  m_workspace.Area()->addSubWindow(frame);
  view->Register(m_workspace.Views());
  view->OnInitialUpdate();
  frame->setWindowTitle(view->windowTitle());
  frame->showMaximized();
}

}  // namespace bundora
