#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/NGenericToolBar.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace lumetra::testing;
using platform::PromptAnswer;

namespace {

int Separators(const QToolBar& bar) {
  int n = 0;
  for (QAction* a : bar.actions()) n += a->isSeparator();
  return n;
}

void RecordOneSymptom(CLumetraApp& app) { app.Session().Case().StoreSymptom(0, {}); }

}  // namespace

TEST_F(ShellTest, FrameHasBothToolbarsTheStatusBarAndTheMenu) {
  EXPECT_EQ(frame->MainToolBar().actions().size(), 25);
  EXPECT_EQ(Separators(frame->MainToolBar()), 5);
  EXPECT_EQ(frame->MethodsBar().actions().size(), 20);
  EXPECT_EQ(Separators(frame->MethodsBar()), 2);
  EXPECT_EQ(frame->MethodsBar().windowTitle(), "Methods");
  EXPECT_TRUE(frame->MethodsBar().isHidden());
  EXPECT_TRUE(frame->FullScreenBar().isHidden());
  EXPECT_EQ(frame->MainToolBar().Borders(), CNGenericToolBar::kBorderBottom);
  EXPECT_EQ(frame->MethodsBar().actions()[5]->toolTip(), "Select Symptom");

  // Commands of windows not built yet are shown disabled; the frame's own work.
  auto& commands = frame->Commands();
  // The Methods commands wait for a repertorisation view.
  // Previous Recorded Symptoms waits for a patient with earlier visits.
  for (int id : {cmd::kPreviousRecordedSymptoms, cmd::kRepertorisation, cmd::kOptions, cmd::kPrint, 61230})
    EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
  for (int id : {cmd::kCloseAll, cmd::kExit, cmd::kToggleStatusBar, cmd::kNewPatient, cmd::kSelectPatient,
                 cmd::kSymptomForwarding})
    EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
  EXPECT_EQ(commands.Action(cmd::kRepertorisation)->shortcut(), QKeySequence("F5"));
  EXPECT_EQ(frame->menuBar()->actions().size(), 13);
  EXPECT_EQ(frame->menuBar()->actions().front()->text(), "&Patient");

  frame->SetPaneText(1, "Mervale");
  EXPECT_EQ(frame->PaneText(1), "Mervale");
  frame->show();
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kToggleStatusBar));
  EXPECT_FALSE(frame->statusBar()->isVisible());
  commands.UpdateAll();
  EXPECT_FALSE(commands.Action(cmd::kToggleStatusBar)->isChecked());
  frame->ExecuteCommand(cmd::kToggleStatusBar);
  EXPECT_TRUE(frame->statusBar()->isVisible());
}

TEST_F(ShellTest, FrameStartsOnTheWorkAreaWithTheIdleTextAndPrompts) {
  EXPECT_EQ(frame->PaneText(0), "Ready");
  // A command's prompt shows in the first pane while the pointer is on it; then the idle text returns.
  QStatusTipEvent prompt(frame->Commands().Action(61239)->statusTip());
  QApplication::sendEvent(frame.get(), &prompt);
  EXPECT_EQ(frame->PaneText(0), "Sort Remedies Alphabetically");
  QStatusTipEvent end(QString{});
  QApplication::sendEvent(frame.get(), &end);
  EXPECT_EQ(frame->PaneText(0), "Ready");

  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  CMainFrame fresh(*app);
  EXPECT_EQ(fresh.geometry(), screen->availableGeometry());
}

TEST_F(ShellTest, SymptomListCommandOpensTheListOnlyWhenThereAreSymptoms) {
  platform::ScriptedModalRunner runner;
  platform::ScriptedPrompter prompter;
  runner.Queue([](QDialog& d) { return d.result(); });
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kSymptomList));
  EXPECT_EQ(runner.Runs(), 0);  // an empty case: nothing to show, nothing said
  EXPECT_TRUE(prompter.Texts().empty());
  RecordOneSymptom(*app);
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kSymptomList));
  ASSERT_EQ(runner.Runs(), 1);
  EXPECT_EQ(runner.ClassNames()[0], "lumetra::CRecordedSymptomsDlg");
}

TEST_F(ShellTest, WindowCloseClosesTheActiveChild) {
  GiveView(kRepView);
  QAction& close = *frame->Commands().Action(cmd::kClose);
  EXPECT_FALSE(close.isEnabled());
  app->Workspace().OpenView(kRepView);
  EXPECT_TRUE(close.isEnabled());  // the toolbar button follows the windows without a menu being opened
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kClose));
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_FALSE(close.isEnabled());
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kClose));  // nothing left to close: disabled
}

TEST_F(ShellTest, FullScreenToggleRestoresThePlacementAndReopensTheRepertorisation) {
  GiveView(kQuickRep);
  frame->setGeometry(40, 50, 800, 560);
  frame->show();
  const QRect before = frame->geometry();
  app->Workspace().OpenView(kQuickRep);
  app->Workspace().m_bQuickRepMark = true;

  frame->ShowFullScreenBar(true);
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kFullScreenToggle));
  EXPECT_TRUE(frame->IsFullScreenMode());
  EXPECT_TRUE(frame->IsFullScreenMode());
  EXPECT_TRUE(frame->isFullScreen());
  EXPECT_FALSE(frame->statusBar()->isVisible());
  EXPECT_FALSE(frame->MainToolBar().isVisible());

  QWidget* fullScreenView = app->Workspace().Views().Find(kQuickRep);
  frame->ToggleFullScreen();
  EXPECT_FALSE(frame->isFullScreen());
  EXPECT_FALSE(frame->IsFullScreenMode());
  EXPECT_EQ(frame->geometry(), before);
  EXPECT_TRUE(frame->statusBar()->isVisible());
  EXPECT_TRUE(frame->MainToolBar().isVisible());
  EXPECT_TRUE(frame->FullScreenBar().isHidden());
  EXPECT_EQ(OpenWindows(), 1);  // the full-screen window closed, a new quick repertorisation opened
  EXPECT_NE(app->Workspace().Views().Find(kQuickRep), fullScreenView);

  // After a full repertorisation with nothing recorded, leaving full screen says so and opens nothing.
  platform::ScriptedPrompter prompter;
  app->Workspace().m_bQuickRepMark = false;
  frame->ToggleFullScreen();
  frame->ToggleFullScreen();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No Symptom recorded, Please record symptoms first"});
  EXPECT_EQ(OpenWindows(), 0);
}

TEST_F(ShellTest, FullScreenBarFloatsNearTheRightEdge) {
  EXPECT_EQ(CMainFrame::FullScreenBarPosition(QSize(1024, 768)), QPoint(1024 - 66, 0));
  EXPECT_EQ(CMainFrame::FullScreenBarPosition(QSize(1920, 1080)), QPoint(1920 - 88, 0));
}

TEST_F(ShellTest, PreviousPatientsPopupListsEachPatientOnceAndSelects) {
  frame->CreatePreviousPatientsMenu();
  QMenu* patientMenu = frame->menuBar()->actions().front()->menu();
  ASSERT_NE(frame->PreviousPatientsMenu(), nullptr);
  EXPECT_EQ(patientMenu->actions().front()->menu(), frame->PreviousPatientsMenu());
  EXPECT_EQ(frame->PreviousPatientsMenu()->title(), "P&revious Patients");

  for (int i = 1; i <= 11; ++i) {
    app->Session().Patient() = {"Mr", "Name" + std::to_string(i), "", "R&D", std::to_string(i), "7", ""};
    frame->AddPreviousPatient();
    frame->AddPreviousPatient();  // the same patient again adds nothing
  }
  QList<QAction*> entries = frame->PreviousPatientsMenu()->actions();
  ASSERT_EQ(entries.size(), 11);
  EXPECT_EQ(entries[1]->text(), "Mr Name2  R&&D");
  EXPECT_EQ(entries[1]->data().toInt(), 401);
  EXPECT_EQ(entries[10]->data().toInt(), 410);
  EXPECT_TRUE(entries[9]->isEnabled());
  EXPECT_FALSE(entries[10]->isEnabled());  // ids past 409 are served by no handler
  EXPECT_EQ(frame->NextPreviousPatientId(), 411);

  platform::ScriptedPrompter prompter;
  std::vector<std::string> lookedUp;
  app->Session().Patient().physicianId = "7";
  app->SetPatientLookup([&](const std::string& physician, const std::string& regno) -> std::optional<PatientInfo> {
    lookedUp = {physician, regno};
    return PatientInfo{"Mrs", "Ada", "B", "Lee", "2 ", "7", "3/4/2025"};
  });
  entries[1]->trigger();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Mr Name2  R&D with Reg. No. 2 selected."});
  EXPECT_EQ(lookedUp, (std::vector<std::string>{"7", "2"}));
  EXPECT_EQ(app->Session().Patient().firstName, "Ada");
  EXPECT_EQ(app->Session().Patient().firstVisit, "3/4/2025");
  EXPECT_EQ(app->Session().Case().CasePath().filename(), "2.rsy");  // the number up to its first blank
  EXPECT_TRUE(app->Session().Case().patientOpen);
  EXPECT_FALSE(app->Session().Case().speedCase);

  // A speed case with symptoms asks first; Cancel leaves everything as it was.
  prompter.Clear();
  app->Session().Case().speedCase = true;
  RecordOneSymptom(*app);
  prompter.Queue(PromptAnswer::Cancel);
  frame->ExecuteCommand(400);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Do you want to save Speed Case?"});
  EXPECT_EQ(app->Session().Case().RecordedCount(), 1u);
  EXPECT_FALSE(app->Session().Case().promptCancelled);

  frame->RemovePreviousPatientsMenu();
  EXPECT_EQ(frame->PreviousPatientsMenu(), nullptr);
  EXPECT_NE(patientMenu->actions().front()->text(), "P&revious Patients");
  frame->CreatePreviousPatientsMenu();
  EXPECT_TRUE(frame->PreviousPatientsMenu()->actions().isEmpty());  // rebuilt empty
}

TEST_F(ShellTest, ClosingAsksAboutAnUnsavedSpeedCase) {
  using A = PromptAnswer;
  const std::string save = "Do you want to save Speed Case?";
  const std::string remove = "This action will remove all your recorded Symptoms.\n Do you want to continue?";
  struct Case {
    bool symptoms;
    std::vector<A> answers;
    std::vector<std::string> asked;
    bool newPatientDialog;
  };
  const std::vector<Case> cases = {
      {false, {}, {}, false},
      {true, {A::Yes}, {save}, true},
      {true, {A::No, A::Yes}, {save, remove}, false},
      {true, {A::No, A::No}, {save, remove}, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    if (c.symptoms) RecordOneSymptom(*app);
    bool dialogRan = false;
    app->Session().Hooks().runNewPatientDialog = [&] { return dialogRan = true, false; };
    platform::ScriptedPrompter prompter;
    for (A a : c.answers) prompter.Queue(a);
    frame->show();
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(prompter.Texts(), c.asked);
    EXPECT_EQ(dialogRan, c.newPatientDialog);
    EXPECT_TRUE(app->Session().Case().speedCase);  // only an accepted New Patient dialog clears it
    EXPECT_FALSE(app->Workspace().m_bReturnOnClose);
  }
}

TEST_F(ShellTest, EndOfSessionAsksTheSameQuestionAndLetsTheSessionEnd) {
  RecordOneSymptom(*app);
  platform::ScriptedPrompter prompter;
  prompter.Queue(PromptAnswer::No);
  prompter.Queue(PromptAnswer::Yes);
  EXPECT_TRUE(frame->QueryEndSession());
  EXPECT_EQ(prompter.Texts().size(), 2u);
}
