// Every command of the assembled program reaches its target: Bundora is built as main() builds it and started
// in the sample package, and driven through the states a user makes (no patient chosen, a patient chosen, a
// visit loaded, the repertorisation table shown, a case page shown). In each state the File menu, the active
// view's commands and buttons and the buttons of every dialog they open are looked at; each enabled command is
// chosen once from the state made anew, and must open or do something.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include "bundora/app/BundoraProgram.h"
#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "tools/sampledata/SampleData.h"
#include "platform/gui/MdiChildFrame.h"

namespace bundora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Settle;

// Commands and controls that stay disabled through the walk, or change nothing the test sees, with the reason.
const platform::testing::StaysDisabled kStaysDisabled = {
    {"dialog bundora::CPackedSymptomsDlg button undelete", "a symptom deleted in the dialog"},
};

// The sample package's first patient chosen in Select Patient.
int ChooseFirstPatient(QDialog& d) {
  auto& dialog = dynamic_cast<CPackedPatientDlg&>(d);
  dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
  dialog.OnOK();
  return dialog.result();
}

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sampledata::BuildSampleDataRoot(dir.Path() / "root", dir.Path() / "cfg" / "LumetraD.ini");
    fs::current_path(dir.Path() / "root" / "Package");  // the package folder is the start folder
    walk.LookAtEveryDialog(runner);
    ASSERT_TRUE(App().InitInstance());  // its Select Patient is cancelled
  }
  void TearDown() override {
    App().ExitInstance();
    fs::current_path(started);
  }

  CBundoraApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }

  QAction& Command(const char* name) {
    QAction* action = Frame().findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    Frame().UpdateCommands();
    EXPECT_TRUE(action->isEnabled()) << name;
    return *action;
  }

  // The File menu, the active view and the dialogs left open.
  void LookAround() {
    Settle();
    walk.SeeMenuBar(Frame());
    if (QWidget* view = platform::MdiChildFrame::ViewIn(App().Workspace().Area()->currentSubWindow()))
      walk.SeeView(*view);
    walk.SeeShownDialogs();
  }

  // What a user sees change when a command does something.
  std::string Observe() {
    std::string seen = std::to_string(runner.Runs()) + "|" + std::to_string(prompter.Requests().size()) + "|" +
                       App().Package().patient.regNo + "|" + App().Package().visitDate + "|" +
                       std::to_string(Frame().isVisible());
    for (QMdiSubWindow* sub : App().Workspace().Area()->subWindowList())
      seen += "|" + std::to_string(std::uintptr_t(sub)) + sub->windowTitle().toStdString();
    seen += "|";  // the check marks, such as Magnify's
    for (const QAction* action : Frame().findChildren<QAction*>())
      if (action->isCheckable()) seen += action->isChecked() ? '1' : '0';
    return seen;
  }

  // The states: each made anew through Select Patient, whose dialogs get `patient` and then `visits`.
  void Select(std::function<int(QDialog&)> patient, std::function<int(QDialog&)> visits = {}) {
    walk.Script(std::move(patient));
    if (visits) walk.Script(std::move(visits));
    Command("selectPatient").trigger();
    Settle();
  }
  void MakeNoPatient() {
    Select([](QDialog&) { return int(QDialog::Rejected); });
  }
  void MakePatientChosen() {
    Select(ChooseFirstPatient, [](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_EQ(App().Package().patient.regNo, "1");
  }
  void MakeVisitLoaded() {
    Select(ChooseFirstPatient, [](QDialog& d) {
      auto& visits = dynamic_cast<CPackedSymptomsDlg&>(d);
      visits.VisitDates()->setCurrentIndex(visits.VisitDates()->count() - 1);
      visits.accept();
      return visits.result();
    });
    ASSERT_GT(App().Package().session.Case().RecordedCount(), 0u);
  }
  void MakeTableShown() {
    Select(ChooseFirstPatient, [](QDialog& d) {
      auto& visits = dynamic_cast<CPackedSymptomsDlg&>(d);
      visits.OnRepTable();
      return visits.result();
    });
    ASSERT_NE(App().Workspace().Views().Find(kBundoraRepView), nullptr);
  }
  void MakeCasePageShown() {
    MakePatientChosen();
    Command("fullCaseRecord").trigger();
    Settle();
    ASSERT_NE(App().Workspace().Views().Find(kBundoraCaseView), nullptr);
  }

  // Each enabled button of the repertorisation table pressed once, from the table shown anew: the dialogs and
  // windows the buttons open are looked at too.
  void PressTableButtons() {
    MakeTableShown();
    const std::size_t count = TableButtons().size();
    for (std::size_t i = 0; i < count; ++i) {
      MakeTableShown();
      QPushButton* button = TableButtons().at(i);
      SCOPED_TRACE(button->text().toStdString());
      if (!button->isEnabled()) continue;
      button->click();
      Settle();
      LookAround();
    }
  }
  QList<QPushButton*> TableButtons() {
    QList<QPushButton*> shown;
    for (QPushButton* b : App().Workspace().Views().Find(kBundoraRepView)->findChildren<QPushButton*>())
      if (b->isVisible()) shown.push_back(b);
    return shown;
  }

  // Looks around in the state, then chooses each command from it; Exit ends the walk on its own.
  void Walk(const std::string& state, const std::function<void()>& make) {
    SCOPED_TRACE(state);
    walk.VisitState(
        make, [this] { LookAround(); },
        [this] { return platform::testing::ReachabilityWalk::MenuChoices(Frame(), {"command exit"}); },
        [this] { return Observe(); });
  }

  platform::TempDir dir;
  const fs::path started = fs::current_path();
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  BundoraProgram program;
  platform::testing::ReachabilityWalk walk{kStaysDisabled};
};

TEST_F(ReachabilityTest, EveryCommandAndButtonIsReachedOrSaysWhyNot) {
  Walk("no patient chosen", [this] { MakeNoPatient(); });
  Walk("a patient chosen", [this] { MakePatientChosen(); });
  Walk("a visit loaded", [this] { MakeVisitLoaded(); });
  Walk("the repertorisation table shown", [this] { MakeTableShown(); });
  Walk("a case page shown", [this] { MakeCasePageShown(); });
  PressTableButtons();

  // Exit closes the main window.
  Command("exit").trigger();
  EXPECT_FALSE(Frame().isVisible());

  walk.ExpectEverythingReached(App().Workspace().Targets());
}

}  // namespace
}  // namespace bundora
