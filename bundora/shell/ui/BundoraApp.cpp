/*
 * Runs the viewer from start to exit. InitInstance finds and holds the package folder, loads the
 * remedy table, builds the main frame with the File commands bound to this object and asks for a
 * patient. The File commands close the open views, check that the folder is still the one held,
 * and then run a dialog or open a view through the template of its kind. Views and dialogs work on
 * the same m_package and m_lists, and the lists are emptied whenever the session's case is
 * cleared. ExitInstance closes the views, then the frame, then gives up the folder.
 */
#include "bundora/shell/ui/BundoraApp.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedDrugListDlg.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/BundoraViewOptions.h"
#include "bundora/shell/ui/MainFrame.h"
#include "suite/archive/PackageFolder.h"
#include "suite/extraction/ui/RepCmpVw.h"
#include "suite/remedies/DrugList.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FramePlacement.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace bundora {
namespace {

std::string RepTitleLine(const BundoraPackage& package) {
  return "  Of " + package.patient.name + "        Reg. No. : " + package.patient.regNo +
         "       Rep. Date : " + package.visitDate;
}

}  // namespace

// The frame and the remedy table do not exist yet at this point. So m_repDialogs gets a function
// that fetches the frame when a dialog needs a parent, and a reference to the m_remedies pointer,
// which InitInstance fills later.
CBundoraApp::CBundoraApp()
    : m_workspace([this](int kind, const platform::ViewRequest& request) { OpenView(kind, request); }),
      m_repDialogs(
          m_workspace.ViewWorkspace(), m_package, m_lists, m_remedies, [this] { return m_mainFrame.get(); },
          [this] { return m_bClosingViews; }) {
  // The lists are reset by assignment into the same object, because m_repDialogs holds a reference
  // to m_lists.
  m_clearedSubscription = m_package.session.Case().cleared.Subscribe([this] { m_lists = suite::RepWorkingLists{}; });
  m_drugListTarget.Register(m_workspace.Targets(), suite::kDrugListTarget, [this](int) { RunDrugList(); });
  // The repertorisation table's Symptom List: the loaded visit's symptoms, to delete and bring back.
  m_symptomListTarget.Register(m_workspace.Targets(), suite::kSymptomListTarget, [this](int, int) {
    CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kSymptomList, m_package, m_remedies.get(), &m_lists.clipboards,
                              m_mainFrame.get());
    if (dialog.Prepare()) platform::RunModal(dialog);
  });
  RegisterTemplates();
}

// The callback captures this object, so it is withdrawn before the members go. m_repDialogs
// withdraws its own subscription in its destructor, which works because m_package is declared
// before it and so is destroyed after it.
CBundoraApp::~CBundoraApp() { m_package.session.Case().cleared.Unsubscribe(m_clearedSubscription); }

bool CBundoraApp::InitInstance() {
  std::error_code ec;
  // With an error code, current_path returns an empty path on failure instead of throwing.
  const std::filesystem::path folder = PackageFolder(platform::PathFromQString(QCoreApplication::applicationDirPath()),
                                                     std::filesystem::current_path(ec));
  m_folderHold = suite::HoldPackageFolder(folder);
  m_package.Hold(folder);
  // Without its tables the package still shows its patients, the remedies without names.
  m_remedies = std::make_unique<suite::CRemedyTable>(platform::FileLocator::BareNamesIn(m_package.folder));
  m_catalog = std::make_unique<suite::RemedyTableCatalog>(*m_remedies);
  FileCommands commands;
  commands.selectPatient = [this] { OnSelectPatient(); };
  commands.recordedSymptoms = [this] { OnRecordedSymptoms(); };
  commands.fullCaseRecord = [this] { OnFullCaseRecord(); };
  commands.followup = [this] { OnFollowup(); };
  commands.repertorisation = [this] { OnRepertorisation(); };
  // The two conditions are passed as functions rather than values, since the patient and the
  // recorded symptoms change after the frame is built.
  commands.patientChosen = [this] { return m_package.HasPatient(); };
  commands.visitLoaded = [this] { return m_package.session.Case().RecordedCount() > 0; };
  m_mainFrame = std::make_unique<CMainFrame>(m_workspace, std::move(commands));
  m_repHost.SetFrame(m_mainFrame.get());
  platform::ShowMaximizedOnWorkArea(*m_mainFrame);
  // This has to follow the creation of the frame, which is the dialog's parent and whose commands
  // are updated afterwards. Cancelling the choice does not end the program: true is returned
  // either way.
  OnSelectPatient();
  return true;
}

int CBundoraApp::ExitInstance() {
  // The views close while the frame and the folder hold still exist, and the folder is let go
  // last, when no view is left to read from it.
  CloseAllViews();
  m_mainFrame.reset();
  m_folderHold.reset();
  return 0;
}

void CBundoraApp::CloseAllViews() {
  // m_repDialogs reads this flag through the function given to it in the constructor. It is up
  // only during the call below, so a comparison that the user closes later is not taken for one
  // closed by the program.
  m_bClosingViews = true;
  m_workspace.ViewWorkspace().CloseAllViews();
  m_bClosingViews = false;
}

// The four view kinds in their fixed order; kind 1 opens nothing.
void CBundoraApp::RegisterTemplates() {
  auto frame = [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); };
  auto document = [] { return std::make_unique<platform::MdiDocument>(); };
  // Templates are added without their kind number, so their order is what ties them to it: they
  // must go in as 1, 2, 3, 4 for At(kind) to give the right one.
  for (int kind = kBundoraView; kind <= kBundoraCaseView; ++kind)
    m_templates.Add(std::make_unique<platform::DocTemplate>("Bundor", document, frame));
  // The factories are set while m_catalog is still empty and the patient unknown. That works
  // because their bodies run only when a view is opened, which also gives the title line the
  // patient and visit of that moment.
  m_templates.At(kBundoraRepView)->SetViewFactory([this] {
    return new suite::CRepView(m_workspace.ViewWorkspace(), m_package.session, *m_catalog, m_lists, m_repHost,
                                 m_package.folder, RepTableOptions(RepTitleLine(m_package)));
  });
  m_templates.At(kBundoraCompareView)->SetViewFactory([this](const platform::ViewRequest& request) {
    return new suite::CRepCmpVw(m_repDialogs, request.Or<suite::CoverageRequest>(), ComparisonOptions());
  });
  m_templates.At(kBundoraCaseView)->SetViewFactory([this](const platform::ViewRequest& request) {
    auto* view = new CCrFollow(m_package, request.Or<CasePage>());
    view->Register(m_workspace.Views());
    return view;
  });
}

void CBundoraApp::OpenView(int kind, const platform::ViewRequest& request) {
  // A kind without a template, or a workspace without an MDI area, makes this call do nothing.
  platform::DocTemplate* t = m_templates.At(kind);
  if (t && m_workspace.Area()) t->OpenDocumentFile(*m_workspace.Area(), {}, request);
}

void CBundoraApp::OnRepertorisation() {
  // Checked before anything is closed, so a refusal leaves the open views as they are.
  if (m_package.session.Case().RecordedCount() == 0) {
    platform::Prompt("No Symptom recorded");
    return;
  }
  // Without the closing flag: a comparison closed here brings its convert dialog back, as when the user closes it.
  m_workspace.ViewWorkspace().CloseAllViews();
  if (FolderStillHeld()) OpenView(kBundoraRepView);
}

void CBundoraApp::RunDrugList() {
  // The view is looked up anew at each use instead of keeping a pointer, so a scroll request after
  // the view has gone is simply ignored.
  auto repView = [this] { return m_workspace.Views().FindAs<suite::CRepView>(kBundoraRepView); };
  if (!repView()) return;
  // Gives 0 for an abbreviation that the table does not know. The look-up works on a copy, as the
  // text passed in is const.
  auto numberOf = [this](const std::string& abbreviation) {
    int number = 0;
    std::string written = abbreviation;
    return m_remedies->FindByAbbreviation(number, written) ? number : 0;
  };
  CPackedDrugListDlg dialog(
      suite::DrugListNamesOf(repView()->Engine().Sorted()), numberOf,
      [repView](int position) {
        if (suite::CRepView* view = repView()) view->ScrollToRemedy(position);
      },
      m_mainFrame.get());
  if (platform::RunModal(dialog) == QDialog::Accepted) m_repDialogs.ForgetChosenRemedies();
}

bool CBundoraApp::FolderStillHeld() {
  if (m_package.FolderUnchanged()) return true;
  // The views are built over m_package, so they close before the patient is taken out of it. The
  // commands are updated last, when no patient is chosen any more.
  CloseAllViews();
  m_package.Choose({}, {}, {});
  platform::Prompt(kPackageFolderMoved, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  if (m_mainFrame) m_mainFrame->UpdateCommands();
  return false;
}

void CBundoraApp::OnSelectPatient() {
  CloseAllViews();
  if (!FolderStillHeld()) return;
  CPackedPatientDlg dialog(m_package, m_mainFrame.get());
  if (!dialog.LoadPatients()) return;
  if (platform::RunModal(dialog) == QDialog::Accepted) {
    // At most one of the two steps applies. ChooseVisit goes on to the visits dialog, which may
    // open the table itself; ShowCase opens the table at once. After a cancel neither runs, but
    // the commands are still updated.
    if (dialog.NextStep() == CPackedPatientDlg::Next::ChooseVisit) RunVisitsDialog();
    if (dialog.NextStep() == CPackedPatientDlg::Next::ShowCase) OpenView(kBundoraRepView);
  }
  m_mainFrame->UpdateCommands();
}

void CBundoraApp::OnRecordedSymptoms() {
  CloseAllViews();
  if (FolderStillHeld()) RunVisitsDialog();
}

void CBundoraApp::RunVisitsDialog() {
  CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kVisits, m_package, m_remedies.get(), nullptr, m_mainFrame.get());
  dialog.EnableRepTable();
  if (dialog.Prepare()) platform::RunModal(dialog);
  m_mainFrame->UpdateCommands();
  // The folder is checked again because it may have been replaced while the dialog was open. The
  // check stands first, so the warning comes even when the table was not asked for.
  if (FolderStillHeld() && dialog.RepTableChosen()) OpenView(kBundoraRepView);
}

void CBundoraApp::OnFullCaseRecord() {
  CloseAllViews();
  // The case record and the follow-ups share one view kind; the CasePage in the request decides
  // which of them is written.
  if (FolderStillHeld()) OpenView(kBundoraCaseView, CasePage::FullCaseRecord);
}

void CBundoraApp::OnFollowup() {
  CloseAllViews();
  if (FolderStillHeld()) OpenView(kBundoraCaseView, CasePage::Followups);
}

}  // namespace bundora
