// Every command of the assembled program reaches its target: Carnelio is built as main() builds it, on a fresh
// sample data root, the sample physician logs in, and the program is driven through the states a user makes
// (start, a patient selected, a case record section open, the follow-ups shown, the diagnosis history shown,
// the physician form shown). In each state the menu commands, the tree's items, the shown form's buttons and
// the buttons of every dialog they open are looked at; each enabled menu command and tree item is chosen once
// from the state made anew, and must open or do something.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "carnelio/app/CarnelioProgram.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/SampleLogin.h"
#include "suite/patients/ui/PatientFields.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ConfigDirScope.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

using platform::testing::Choice;
using platform::testing::Settle;

// Commands and controls that stay disabled through the walk, or change nothing the test sees, with the reason.
const platform::testing::StaysDisabled kStaysDisabled = {
    // Choices made inside a form or dialog: a visit row, a remedy of the drug list, a changed value, a page.
    {"view carnelio::CFollowUp button modify", "an earlier visit chosen in the list"},
    {"view carnelio::CFollowUp button delete", "an earlier visit chosen in the list"},
    {"view carnelio::CFollowUp button save", "today's row typed in"},
    {"view carnelio::CFollowUp button secondPrescription", "an evaluation chosen"},
    {"view carnelio::CListCtrlView button save", "a section's text typed in"},
    {"dialog carnelio::CFirstPrescriptionDlg button addRemedy", "a remedy chosen in the drug list"},
    {"dialog carnelio::CFirstPrescriptionDlg button drugRelation", "a remedy chosen in the drug list"},
    {"dialog carnelio::CFirstPrescriptionDlg button drugProperties", "a remedy chosen in the drug list"},
    {"dialog carnelio::CFirstPrescriptionDlg button keynotes", "a remedy chosen in the drug list"},
    {"dialog carnelio::CFirstPrescriptionDlg button save", "a value changed in the dialog"},
    {"dialog carnelio::CDiagnosisDlg button saveButton", "a diagnosis typed in"},
    {"dialog carnelio::CReportSheet button okButton", "a page after the first chosen"},
    {"dialog carnelio::CReportSheet button applyButton", "a value changed on the first page"},
    {"dialog carnelio::CMoreInfoDlg button saveButton", "a value changed in the dialog"},
    {"dialog carnelio::CResumeSheet button applyButton", "a value changed on a page"},
    {"dialog carnelio::CBackupRestoreDlg button backupBrowse", "a folder of the user's choice chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreAll", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreBrowse", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreChosen", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreCurrent", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreDefault", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreLumetraData", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restorePhysician", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreSelected", "Restore chosen in the dialog"},
    {"dialog carnelio::CBackupRestoreDlg button restoreVersion7", "Restore chosen in the dialog"},
};

std::string ItemName(int item) { return std::string("tree item ") + NavItem(item).text; }

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::HelpService::SetViewer([this](const std::filesystem::path&, platform::HelpCommand, unsigned long) {
      ++helpShown;
      return true;
    });
    App().SetProgramLauncher([this](const std::string& program) {
      launched.push_back(program);
      return true;
    });
    QueueSampleLogin(runner);
    ASSERT_TRUE(App().InitInstance());
    walk.LookAtEveryDialog(runner);
  }
  void TearDown() override {
    App().ExitInstance();
    platform::HelpService::SetViewer(nullptr);
  }

  CCarnelioApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }
  CLeftPaneView& Tree() { return Frame().LeftPane(); }

  // The menu commands, the tree's items, the shown form and the dialogs left open.
  void LookAround() {
    Settle();
    walk.SeeCommands(Frame().Commands());
    Tree().UpdateItemStates();
    for (int n = 1; n <= nav::kItemCount; ++n)
      walk.See(ItemName(n), Tree().Item(n)->flags().testFlag(Qt::ItemIsEnabled));
    if (QWidget* form = Frame().RightPane().View(Frame().RightPane().ShownView())) walk.SeeView(*form);
    walk.SeeShownDialogs();
  }

  // What a user sees change when a command or tree item does something.
  std::string Observe() {
    const CarnelioContext& c = App().Context();
    QTreeWidgetItem* current = Tree().Tree()->currentItem();
    const QWidget* focus = QApplication::focusWidget();
    return std::to_string(Frame().RightPane().ShownView()) + "|" +
           (current ? current->text(0).toStdString() : std::string()) + "|" + Frame().MessageText().toStdString() +
           "|" + std::to_string(runner.Runs()) + "|" + std::to_string(prompter.Requests().size()) + "|" +
           std::to_string(launched.size()) + "|" + std::to_string(helpShown) + "|" + c.m_strPatRegNo + "|" +
           std::to_string(Frame().isVisible()) + "|" + (focus ? focus->objectName().toStdString() : "") + "|" +
           std::to_string(std::uintptr_t(focus)) + "|" + std::to_string(c.m_bPatientUnsaved) + "|" +
           std::to_string(c.m_bNewPhysicianEntry) + "|" + Modified();
  }
  // Which forms hold changes not saved yet.
  std::string Modified() {
    std::string modified;
    for (int n = 1; n <= view::kCount; ++n) {
      CNavigationForm* form = Frame().RightPane().Form(n);
      modified += form && form->IsModified() ? '1' : '0';
    }
    return modified;
  }

  // The menu commands and the tree's items a user can choose now; Exit ends the walk on its own.
  std::vector<Choice> Choices() {
    std::vector<Choice> choices =
        platform::testing::ReachabilityWalk::MenuChoices(Frame(), {"command " + std::to_string(cmd::kAppExit)});
    Tree().UpdateItemStates();
    for (int n = 1; n <= nav::kItemCount; ++n) {
      QTreeWidgetItem* item = Tree().Item(n);
      // A click on the item already selected changes nothing.
      if (!item->flags().testFlag(Qt::ItemIsEnabled) || item == Tree().Tree()->currentItem()) continue;
      choices.push_back({ItemName(n), [this, n] { Tree().Tree()->setCurrentItem(Tree().Item(n)); }});
    }
    return choices;
  }

  void Command(int id) {
    Frame().Commands().UpdateAll();
    ASSERT_TRUE(Frame().Commands().Execute(id)) << id;
    Settle();
  }

  // The states: each made anew from whatever state the last choice left.
  void MakeStart() {
    // What the last choice typed is dropped, as by a user who answers No to the save question.
    for (int n = 1; n <= view::kCount; ++n)
      if (CNavigationForm* form = Frame().RightPane().Form(n); form && form->IsModified()) form->DropChanges();
    Command(cmd::kNewPatient);
  }
  void MakePatientSelected() {
    MakeStart();
    walk.Script([](QDialog& d) {
      auto& choose = dynamic_cast<CChoosePatientDlg&>(d);
      choose.Panel().SearchEdit(0)->setText("1");
      choose.OnOpen();
      return d.result();
    });
    Command(cmd::kSelectPatient);
    ASSERT_EQ(App().Context().m_strPatRegNo, "1");
  }
  void MakeFromPatient(int command) {
    MakePatientSelected();
    Command(command);
  }
  void MakePatientFormChanged() {
    MakePatientSelected();
    QLineEdit* city = PatientForm().Fields().Edit("city");
    city->setText(city->text() + "e");
    ASSERT_TRUE(PatientForm().IsModified());
  }
  // The active physician's details; New Physician leaves the form empty for a new one until a change is dropped.
  void MakePhysicianShown() {
    MakeStart();
    Tree().Tree()->setCurrentItem(Tree().Item(nav::kPhysicianDetails));
    Settle();
  }
  void MakePhysicianFormChanged() {
    MakePhysicianShown();
    QLineEdit* title = PhysicianForm().Fields().Edit("TITLE");
    title->setText(title->text() + "e");
    emit title->textEdited(title->text());
    ASSERT_TRUE(PhysicianForm().IsModified());
  }
  CEditCtrlView& PatientForm() {
    return dynamic_cast<CEditCtrlView&>(*Frame().RightPane().View(view::kPatientDetails));
  }
  CPhysicianView& PhysicianForm() { return dynamic_cast<CPhysicianView&>(*Frame().RightPane().View(view::kPhysician)); }

  // Looks around in the state, then chooses each command and item from it.
  void Walk(const std::string& state, const std::function<void()>& make) {
    SCOPED_TRACE(state);
    walk.VisitState(
        make, [this] { LookAround(); }, [this] { return Choices(); }, [this] { return Observe(); });
  }

  // A sample root of the test's own, for the walk saves forms and writes preview pages.
  static bool BuildSampleRoot(const platform::TempDir& dir) {
    sampledata::BuildSampleDataRoot(dir.Path() / "root", dir.Path() / "LumetraD.ini");
    platform::ClearDataPathCache();
    return true;
  }

  platform::TempDir dir;
  platform::testing::ConfigDirScope config{dir.Path()};
  bool built = BuildSampleRoot(dir);
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  CarnelioProgram program;
  platform::testing::ReachabilityWalk walk{kStaysDisabled};
  std::vector<std::string> launched;
  int helpShown = 0;
};

TEST_F(ReachabilityTest, EveryCommandItemAndButtonIsReachedOrSaysWhyNot) {
  // First, while the physician form still shows the active physician (see MakePhysicianShown).
  Walk("the physician form shown", [this] { MakePhysicianShown(); });
  Walk("the physician form changed", [this] { MakePhysicianFormChanged(); });
  Walk("start", [this] { MakeStart(); });
  Walk("a patient selected", [this] { MakePatientSelected(); });
  Walk("the patient form changed", [this] { MakePatientFormChanged(); });
  Walk("a case record section open", [this] { MakeFromPatient(cmd::kFirstSection); });
  Walk("the follow-ups shown", [this] { MakeFromPatient(cmd::kFollowup); });
  Walk("the diagnosis history shown", [this] { MakeFromPatient(cmd::kDiagnosisHistory); });

  // Exit closes the main window.
  Command(cmd::kAppExit);
  EXPECT_FALSE(Frame().isVisible());

  walk.ExpectEverythingReached(App().Workspace().Targets());
}

}  // namespace
}  // namespace carnelio
