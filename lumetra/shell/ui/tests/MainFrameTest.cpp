/*
 * Drives the main frame through its commands and checks what the user would see: toolbars, menus,
 * panes, caption, window layout, help, full screen, the previous patients popup and the questions
 * asked on closing. The ShellTest fixture supplies the frame, the application and the data root; a
 * test gives the workspace a view kind before it opens that view. Dialogs and messages are
 * answered by scripted runners and prompters, whose answers have to be queued before the step that
 * asks. Commands run mostly through ExecuteCommand, which returns false for a disabled one, while
 * some tests call the frame or a workspace target directly to get past that check.
 */
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <fstream>

#include "controls/NGenericToolBar.h"
#include "controls/WrapToolBar.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "suite/workspace/ui/tests/ContextHelpClick.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::testing;
using platform::PromptAnswer;

namespace {

// Adds up the booleans, each separator counting as one.
int Separators(const QToolBar& bar) {
  int n = 0;
  for (QAction* a : bar.actions()) n += a->isSeparator();
  return n;
}

// Stores straight into the session's case, without a view or dialog, which is enough to make the
// case count as non-empty.
void RecordOneSymptom(CLumetraApp& app) { app.Session().Case().StoreSymptom(0, {}); }

}  // namespace

TEST_F(ShellTest, FrameHasBothToolbarsTheStatusBarAndTheMenu) {
  // The count includes the 5 separators, which leaves 20 buttons. The indices used below count
  // separators as well.
  EXPECT_EQ(frame->MainToolBar().actions().size(), 25);
  EXPECT_EQ(Separators(frame->MainToolBar()), 5);
  EXPECT_TRUE(frame->MainToolBar().windowTitle().isEmpty());
  EXPECT_EQ(frame->Commands().Action(cmd::kSearchRepertory)->text(), "&Repertory");  // the menu made it
  // The tooltip is a text of its own: the same command reads "&Repertory" in the menu, where the
  // popup's name supplies the rest.
  EXPECT_EQ(frame->MainToolBar().actions()[10]->toolTip(), "Search Repertory");
  EXPECT_EQ(frame->MainToolBar().actions()[24]->toolTip(), "Context help");

  // The Methods palette: two separators, then the 18 methods.
  const controls::CWrapToolBar& methods = frame->MethodsBar();
  // Slots count the two leading separators, which have no action. From there on slot n holds
  // command 61220 + n, so slot 2 is 61222 and slot 19 is 61239.
  ASSERT_EQ(methods.ButtonCount(), 20);
  EXPECT_EQ(methods.SlotAction(0), nullptr);
  EXPECT_EQ(methods.SlotAction(1), nullptr);
  EXPECT_EQ(methods.SlotAction(2), frame->Commands().Action(61222));
  EXPECT_EQ(methods.SlotAction(19), frame->Commands().Action(61239));
  EXPECT_EQ(methods.Borders(), controls::kBarBorderBottom);
  EXPECT_EQ(methods.windowTitle(), "Methods");
  EXPECT_EQ(methods.property("controlId").toInt(), CMainFrame::kMethodsBarId);
  // Both extra bars start hidden and appear on request.
  EXPECT_TRUE(methods.isHidden());
  EXPECT_TRUE(frame->FullScreenBar().isHidden());
  EXPECT_EQ(frame->MainToolBar().Borders(), controls::CNGenericToolBar::kBorderBottom);
  EXPECT_EQ(methods.SlotAction(5)->toolTip(), "Select Symptom");

  // Commands whose windows the frame alone does not register are shown disabled; the frame's own work.
  auto& commands = frame->Commands();
  // The Methods commands wait for a repertorisation view.
  // Previous Recorded Symptoms waits for a patient with earlier visits.
  for (int id : {cmd::kPreviousRecordedSymptoms, cmd::kRepertorisation, cmd::kBookList, cmd::kPrint, 61230})
    EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
  for (int id : {cmd::kCloseAll, cmd::kExit, cmd::kToggleStatusBar, cmd::kNewPatient, cmd::kSelectPatient,
                 cmd::kSymptomForwarding, cmd::kOptions, cmd::kAbout, cmd::kQuoteOfTheDay})
    EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
  // The key is assigned even though the command was just found disabled.
  EXPECT_EQ(commands.Action(cmd::kRepertorisation)->shortcut(), QKeySequence("F5"));
  EXPECT_EQ(frame->menuBar()->actions().size(), 13);
  EXPECT_EQ(frame->menuBar()->actions().front()->text(), "&Patient");

  frame->SetPaneText(1, "Mervale");
  EXPECT_EQ(frame->PaneText(1), "Mervale");
  // A child of a hidden window reports itself as not visible, so the frame must be shown before
  // the status bar checks mean anything.
  frame->show();
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kToggleStatusBar));
  EXPECT_FALSE(frame->statusBar()->isVisible());
  // The check mark is read after a refresh of the command states, so that it reflects the hidden
  // bar.
  commands.UpdateAll();
  EXPECT_FALSE(commands.Action(cmd::kToggleStatusBar)->isChecked());
  frame->ExecuteCommand(cmd::kToggleStatusBar);
  EXPECT_TRUE(frame->statusBar()->isVisible());
}

// Minimises the first and third of three windows and leaves the second alone, so the row must
// close up over the window that is not minimised.
TEST_F(ShellTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom) {
  frame->show();
  for (int kind : {kRepView, kQuickRep, kStatView}) {
    GiveView(kind);
    app->Workspace().OpenView(kind);
  }
  const QList<QMdiSubWindow*> windows = frame->MdiArea()->subWindowList();
  ASSERT_EQ(windows.size(), 3);
  windows[0]->showMinimized();
  windows[2]->showMinimized();
  // Moved off the bottom edge, so the command has real work to do.
  windows[2]->move(40, 10);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kWindowArrange));
  const int bottom = frame->MdiArea()->viewport()->height();
  // QRect::bottom() is top + height - 1, hence the added 1 when comparing with the viewport
  // height.
  EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(windows[0]->x(), 0);
  EXPECT_EQ(windows[2]->geometry().bottom() + 1, bottom);
  // The third window comes directly after the first; the second, not being minimised, takes no
  // place in the row.
  EXPECT_EQ(windows[2]->x(), windows[0]->width());
}

TEST_F(ShellTest, HelpCommandsOpenTheContentsOrTheTopicOfTheWindowClicked) {
  std::ofstream(root / "LumetraHelp.chm") << "help";
  std::vector<std::pair<platform::HelpCommand, unsigned long>> shown;
  // The viewer records each request instead of opening one. It captures a local by reference, so
  // it has to be taken out again before the test returns.
  platform::HelpService::SetViewer([&shown](const std::filesystem::path&, platform::HelpCommand c, unsigned long t) {
    shown.emplace_back(c, t);
    return true;
  });
  using platform::HelpCommand;
  auto& commands = frame->Commands();
  EXPECT_EQ(commands.Action(cmd::kHelp)->shortcut(), QKeySequence("F1"));
  EXPECT_EQ(commands.Action(cmd::kContextHelp)->shortcut(), QKeySequence("Shift+F1"));
  EXPECT_EQ(commands.Action(cmd::kHelpIndex)->shortcut(), QKeySequence("Ctrl+F1"));
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kHelp));
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kHelpIndex));
  // Both commands ask for the contents with the same topic number, one entry for each call.
  EXPECT_EQ(shown, (decltype(shown){{HelpCommand::Contents, 0x20080}, {HelpCommand::Contents, 0x20080}}));

  // Context help: the click opens the topic of the window clicked, found on it or around it; a window
  // without one opens the contents. The click ends the mode.
  frame->show();
  auto* topicPane = new QWidget(frame->MdiArea()->viewport());
  topicPane->setProperty(kHelpTopicProperty, 0x20087);
  // Carries no topic itself, so a click on it can find 0x20087 only by going up to its parent.
  auto* inner = new QWidget(topicPane);
  topicPane->setGeometry(0, 0, 80, 80);
  inner->setGeometry(10, 10, 20, 20);
  topicPane->show();
  // Clears the record first, so each expectation sees the requests of a single click.
  auto clickInContextHelp = [&](QWidget* target) {
    shown.clear();
    suite::ClickInContextHelp([&] { return frame->ExecuteCommand(cmd::kContextHelp); }, *target);
  };
  clickInContextHelp(inner);
  EXPECT_EQ(shown, (decltype(shown){{HelpCommand::Context, 0x20087}}));
  // The status bar stands for a window without a topic.
  clickInContextHelp(frame->statusBar());
  EXPECT_EQ(shown, (decltype(shown){{HelpCommand::Contents, 0x20080}}));
  // The viewer is static and would outlive the list it writes to.
  platform::HelpService::SetViewer(nullptr);
}

// The same chapter list is loaded for two purposes, and the number of open windows tells them
// apart: reading adds a book view, converting adds none and runs the registered dialog target
// instead.
TEST_F(ShellTest, DefaultChaptersChosenForTheConvertDialogGoToItsTarget) {
  // The files fit together by name: DefChap.dat picks "Mind", filedesc.txt ties that chapter to
  // hvmind.new in the Haverell book, and the file itself exists in that folder.
  std::filesystem::create_directories(root / "repdata" / "Haverell");
  std::filesystem::create_directories(root / "Datfile");
  std::ofstream(root / "repdata" / "fnamemap.txt") << "haverell.idx:3\r\n";
  std::ofstream(root / "repdata" / "filedesc.txt") << "hvmind.new:Haverell:Mind:0\r\n";
  std::ofstream(root / "repdata" / "Haverell" / "hvmind.new") << "x";
  std::ofstream(root / "Datfile" / "DefChap.dat") << "Mind:0:0\n";
  GiveView(kKestromView, false);
  LumetraWorkspace& workspace = app->Workspace();
  std::vector<int> dialogRuns;
  platform::TargetRegistration dialog;

  // Chosen for reading, the chapters open in book views.
  EXPECT_TRUE(app->LoadDefaultChapters());
  // The baseline for the loop below, where the count must stay at this one window.
  EXPECT_EQ(OpenWindows(), 1);

  // Chosen for the convert dialog: no book view; the dialog shows once it is part of the program.
  for (bool dialogExists : {false, true}) {
    // In the first pass nobody has registered the target, yet loading must still succeed; the
    // second pass registers it.
    if (dialogExists)
      dialog.Register(workspace.Targets(), kRepToMatMedDlgTarget, [&dialogRuns](int id) { dialogRuns.push_back(id); });
    EXPECT_TRUE(app->LoadDefaultChapters(ChapterPickerOpening::kForConvert));
    EXPECT_EQ(OpenWindows(), 1);
  }
  // One entry, from the second pass: the request made before registration is neither kept nor
  // replayed.
  EXPECT_EQ(dialogRuns, std::vector<int>{cmd::kConvertRepToMatMed});
}

TEST_F(ShellTest, FrameStartsOnTheWorkAreaWithTheIdleTextAndPrompts) {
  EXPECT_EQ(frame->PaneText(0), "Ready");
  // A command's prompt shows in the first pane while the pointer is on it; then the idle text returns.
  QStatusTipEvent prompt(frame->Commands().Action(61239)->statusTip());
  // sendEvent delivers at once, so the pane can be read without running the event loop.
  QApplication::sendEvent(frame.get(), &prompt);
  EXPECT_EQ(frame->PaneText(0), "Sort Remedies Alphabetically");
  // An empty tip is what marks the pointer leaving the command.
  QStatusTipEvent end(QString{});
  QApplication::sendEvent(frame.get(), &end);
  EXPECT_EQ(frame->PaneText(0), "Ready");

  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // A new frame that nothing has moved or resized, so its geometry is the one it starts with.
  CMainFrame fresh(*app);
  EXPECT_EQ(fresh.geometry(), screen->availableGeometry());
}

TEST_F(ShellTest, SymptomListCommandOpensTheListOnlyWhenThereAreSymptoms) {
  platform::ScriptedModalRunner runner;
  platform::ScriptedPrompter prompter;
  // Ends the dialog at once with whatever result it has. This is queued up front, yet the two
  // attempts on an empty case must not use it.
  runner.Queue([](QDialog& d) { return d.result(); });
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kSymptomList));  // an empty case: disabled
  // Goes to the target directly, past the enabling check that stopped the command above.
  app->Workspace().Targets().Execute(kSymptomListTarget, cmd::kSymptomList, 0);
  EXPECT_EQ(runner.Runs(), 0);  // the views' buttons on an empty case: nothing to show, nothing said
  EXPECT_TRUE(prompter.Texts().empty());
  RecordOneSymptom(*app);
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kSymptomList));
  // Fatal, because the first class name is read next.
  ASSERT_EQ(runner.Runs(), 1);
  EXPECT_EQ(runner.ClassNames()[0], "suite::CRecordedSymptomsDlg");
}

// Follows one action through the whole cycle: disabled, enabled by the opened view, run, and
// disabled again.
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

// Checks the docking rules first, then the layout at three frame widths.
TEST_F(ShellTest, MethodsPaletteLiesAlongTheTopAndWrapsToTheFrameWidth) {
  GiveView(kRepView);
  frame->show();
  app->Workspace().OpenView(kRepView);
  controls::CWrapToolBar& methods = frame->MethodsBar();
  frame->ShowMethodsBar(true);
  EXPECT_EQ(frame->toolBarArea(&methods), Qt::TopToolBarArea);
  EXPECT_FALSE(methods.isAreaAllowed(Qt::RightToolBarArea));
  EXPECT_FALSE(methods.isAreaAllowed(Qt::LeftToolBarArea));
  // Wide frames keep all 20 slots in one row (narrower ones wrap: see the bar's own test).
  for (int width : {1600, 1024, 800}) {
    frame->resize(width, 700);
    // Lets the pending layout work run; the geometry read below would otherwise be that of the
    // previous width.
    QCoreApplication::processEvents();
    // Fatal, because a frame that refused the size would make the expected row length wrong.
    ASSERT_EQ(frame->width(), width);
    // Slots are 32 wide with 10 taken off the frame width: 800 gives 790 / 32 = 24, capped at the
    // 20 slots there are. The wider frames reach the same cap.
    const int perRow = std::min(20, (width - 10) / 32);
    EXPECT_EQ(methods.WrapCount(), perRow) << width;
    // The last slot of the row still lies at the top, so nothing has wrapped before it.
    EXPECT_EQ(methods.Cell(perRow - 1).y(), 0) << width;
    EXPECT_LE(methods.geometry().right(), frame->rect().right()) << width;
    // The views get the frame's whole width, below the palette.
    const QRect views = frame->MdiArea()->geometry();
    EXPECT_EQ(views.width(), frame->width()) << width;
    EXPECT_GE(views.top(), methods.geometry().bottom()) << width;
  }
}

TEST_F(ShellTest, WindowMenuArrangesTheViewsAndListsThem) {
  GiveView(kRepView);
  GiveView(kRepserView);
  frame->resize(1200, 900);
  frame->show();
  app->Workspace().OpenView(kRepserView);
  app->Workspace().OpenView(kRepView);
  QMdiArea& area = *frame->MdiArea();
  // Creation order keeps the indices fixed while the active window changes. Index 1 is the view
  // opened last.
  const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  windows[0]->setWindowTitle("Search Results");
  windows[1]->setWindowTitle("Repertorisation");
  // Starts maximised, so cascading has to restore it first.
  windows[1]->showMaximized();

  // Cascade: both windows large, the later one on top, offset by a title bar.
  const QSize viewport = area.viewport()->size();
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kWindowCascade));
  for (QMdiSubWindow* w : windows) {
    EXPECT_FALSE(w->isMaximized());
    EXPECT_GE(w->height(), viewport.height() * 2 / 3);
    EXPECT_GE(w->width(), viewport.width() * 2 / 3);
  }
  EXPECT_GT(windows[1]->y(), windows[0]->y());
  EXPECT_EQ(area.activeSubWindow(), windows[1]);

  // Tile: side by side, filling the area between them.
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kWindowTile));
  // The bounding rectangle must equal the viewport and the windows must not overlap, which
  // together rule out gaps at the outer edges and stacking.
  EXPECT_EQ(windows[0]->geometry().united(windows[1]->geometry()), QRect(QPoint(0, 0), viewport));
  EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));

  // The Window menu ends with the open windows, the active one checked.
  QMenu* window = nullptr;
  for (QAction* a : frame->menuBar()->actions())
    if (a->text() == "&Window") window = a->menu();
  ASSERT_NE(window, nullptr);
  // Emitted by hand, as it would be when the user opens the menu, so the list of windows is
  // brought up to date.
  emit window->aboutToShow();
  QStringList entries;
  // Puts a star before checked entries, so text and check mark are compared in one go.
  for (QAction* a : window->actions()) entries << (a->isChecked() ? "* " : "") + a->text();
  EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"&1 Search Results", "* &2 Repertorisation"}));
}

// The caption names the active window by the title it has now: one given after it became active, maximised or
// not, and the other window's once that one is active.
TEST_F(ShellTest, TheCaptionFollowsTheActiveWindowsTitle) {
  GiveView(kRepView);
  GiveView(kRepserView);
  frame->resize(1200, 900);
  frame->show();
  app->Workspace().OpenView(kRepserView);
  app->Workspace().OpenView(kRepView);
  QMdiArea& area = *frame->MdiArea();
  const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  const QString program = kProgramTitle;
  // Leaves any maximised state first, since the exact captions below are those of a normal window.
  windows[1]->showNormal();
  windows[1]->setWindowTitle("Select/Open Chapters");
  EXPECT_EQ(frame->windowTitle(), program + " - Select/Open Chapters");
  windows[1]->setWindowTitle("Repertorisation");
  EXPECT_EQ(frame->windowTitle(), program + " - Repertorisation");
  for (bool maximised : {true, false}) {
    SCOPED_TRACE(maximised);
    maximised ? windows[0]->showMaximized() : windows[0]->showNormal();
    area.setActiveSubWindow(windows[0]);
    // Given after activation, so the caption has to follow a change of title and not just a change
    // of window.
    windows[0]->setWindowTitle(maximised ? "Quick Search Haverell-Vertigo" : "Search Results");
    const QString title = frame->windowTitle();
    EXPECT_TRUE(title.startsWith(program)) << title.toStdString();
    EXPECT_TRUE(title.contains(windows[0]->windowTitle())) << title.toStdString();
    // Qt adds a maximised child's title to the main window's caption by itself, so the name could
    // appear twice if the frame also added it.
    EXPECT_EQ(title.count(windows[0]->windowTitle()), 1) << title.toStdString();
    EXPECT_FALSE(title.contains("Repertorisation")) << title.toStdString();
  }
}

// Goes into full screen with a quick repertorisation open and back again, then repeats the round
// with no view and an empty case.
TEST_F(ShellTest, FullScreenToggleRestoresThePlacementAndReopensTheRepertorisation) {
  GiveView(kQuickRep);
  // An explicit placement, to be compared with the one after full screen.
  frame->setGeometry(40, 50, 800, 560);
  frame->show();
  const QRect before = frame->geometry();
  app->Workspace().OpenView(kQuickRep);

  frame->ShowFullScreenBar(true);
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kFullScreenToggle));
  EXPECT_TRUE(frame->IsFullScreenMode());
  EXPECT_TRUE(frame->IsFullScreenMode());
  EXPECT_TRUE(frame->isFullScreen());
  EXPECT_FALSE(frame->statusBar()->isVisible());
  EXPECT_FALSE(frame->MainToolBar().isVisible());

  // A QPointer turns null when its widget is deleted, which shows that the old view is really gone
  // and not reused.
  const QPointer<QWidget> fullScreenView = app->Workspace().Views().Find(kQuickRep);
  frame->ToggleFullScreen();
  EXPECT_FALSE(frame->isFullScreen());
  EXPECT_FALSE(frame->IsFullScreenMode());
  EXPECT_EQ(frame->geometry(), before);
  EXPECT_TRUE(frame->statusBar()->isVisible());
  EXPECT_TRUE(frame->MainToolBar().isVisible());
  EXPECT_TRUE(frame->FullScreenBar().isHidden());
  // Deferred deletions wait for the event loop, which does not run here, so they are carried out
  // by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fullScreenView.isNull());  // the full-screen window closed, a new quick repertorisation opened
  EXPECT_NE(app->Workspace().Views().Find(kQuickRep), nullptr);
  EXPECT_EQ(OpenWindows(), 1);

  // After a full repertorisation with nothing recorded, leaving full screen says so and opens nothing.
  platform::ScriptedPrompter prompter;
  app->Workspace().CloseView(kQuickRep);
  frame->ToggleFullScreen();
  frame->ToggleFullScreen();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No Symptom recorded, Please record symptoms first"});
  EXPECT_EQ(OpenWindows(), 0);
}

// The position is computed from the size alone and the distance from the right edge differs with
// it: x is 958 at a width of 1024 and 1832 at 1920, with y at 0 for both.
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
    // The same physician and last name for all; first name and registration number change with i,
    // so each turn is a different patient.
    app->Session().Patient() = {"Mr", "Name" + std::to_string(i), "", "R&D", std::to_string(i), "7", ""};
    frame->AddPreviousPatient();
    frame->AddPreviousPatient();  // the same patient again adds nothing
  }
  QList<QAction*> entries = frame->PreviousPatientsMenu()->actions();
  ASSERT_EQ(entries.size(), 11);
  // The empty middle name leaves two blanks, and the ampersand is doubled so that the menu shows
  // it instead of making a mnemonic.
  EXPECT_EQ(entries[1]->text(), "Mr Name2  R&&D");
  // Ids count up from 400 in order of adding, so index 1 has 401 and index 10 has 410.
  EXPECT_EQ(entries[1]->data().toInt(), 401);
  EXPECT_EQ(entries[10]->data().toInt(), 410);
  EXPECT_TRUE(entries[9]->isEnabled());
  EXPECT_FALSE(entries[10]->isEnabled());  // ids past 409 are served by no handler
  EXPECT_EQ(frame->NextPreviousPatientId(), 411);

  platform::ScriptedPrompter prompter;
  std::vector<std::string> lookedUp;
  app->Session().Patient().physicianId = "7";
  // Returns other details than the menu entry holds, so the checks below can tell that the session
  // takes the record looked up.
  app->SetPatientLookup([&](const std::string& physician, const std::string& regno) -> std::optional<PatientInfo> {
    lookedUp = {physician, regno};
    return PatientInfo{"Mrs", "Ada", "B", "Lee", "2 ", "7", "3/4/2025"};
  });
  entries[1]->trigger();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Mrs Ada B Lee with Reg. No. 2 selected."});
  // The physician comes from the session and the number from the entry chosen.
  EXPECT_EQ(lookedUp, (std::vector<std::string>{"7", "2"}));
  EXPECT_EQ(app->Session().Patient().firstName, "Ada");
  EXPECT_EQ(app->Session().Patient().firstVisit, "3/4/2025");
  EXPECT_EQ(app->Session().Case().CasePath().filename(), "2.rsy");  // the number up to its first blank
  EXPECT_TRUE(app->Session().Case().PatientOpen());
  EXPECT_FALSE(app->Session().Case().SpeedCase());

  // A speed case with symptoms asks first; Cancel leaves everything as it was.
  prompter.Clear();
  // Without a patient the session is back to a speed case, and one symptom makes it worth asking
  // about.
  app->Session().ForgetPatient();
  RecordOneSymptom(*app);
  prompter.Queue(PromptAnswer::Cancel);
  frame->ExecuteCommand(400);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Do you want to save Speed Case?"});
  EXPECT_EQ(app->Session().Case().RecordedCount(), 1u);
  // The cancel mark must not stay set, or it would carry over into the next action.
  EXPECT_FALSE(app->Session().Case().promptCancelled);

  frame->RemovePreviousPatientsMenu();
  EXPECT_EQ(frame->PreviousPatientsMenu(), nullptr);
  // The Patient menu starts with its own first command again.
  EXPECT_NE(patientMenu->actions().front()->text(), "P&revious Patients");
  frame->CreatePreviousPatientsMenu();
  EXPECT_TRUE(frame->PreviousPatientsMenu()->actions().isEmpty());  // rebuilt empty
}

// Runs each combination of answers through a real close of the frame. Closing succeeds in every
// row; the answers decide which questions follow and whether the New Patient dialog runs.
TEST_F(ShellTest, ClosingAsksAboutAnUnsavedSpeedCase) {
  using A = PromptAnswer;
  const std::string save = "Do you want to save Speed Case?";
  const std::string remove = "This action will remove all your recorded Symptoms.\n Do you want to continue?";
  // One run: whether a symptom is recorded, the answers given in order, the questions expected,
  // and whether the New Patient dialog is expected.
  struct Case {
    bool symptoms;
    std::vector<A> answers;
    std::vector<std::string> asked;
    bool newPatientDialog;
  };
  // After No to saving, the second question decides: Yes drops the symptoms and closes without the
  // dialog, No leads to the New Patient dialog, just as Yes to saving does.
  const std::vector<Case> cases = {
      {false, {}, {}, false},
      {true, {A::Yes}, {save}, true},
      {true, {A::No, A::Yes}, {save, remove}, false},
      {true, {A::No, A::No}, {save, remove}, true},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh frame and session. The first TearDown pairs with the SetUp the
    // framework has already run.
    TearDown();
    SetUp();
    if (c.symptoms) RecordOneSymptom(*app);
    bool dialogRan = false;
    // The comma expression notes the call and returns false, so the dialog counts as declined.
    app->Session().Hooks().runNewPatientDialog = [&] { return dialogRan = true, false; };
    platform::ScriptedPrompter prompter;
    for (A a : c.answers) prompter.Queue(a);
    frame->show();
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(prompter.Texts(), c.asked);
    EXPECT_EQ(dialogRan, c.newPatientDialog);
    EXPECT_TRUE(app->Session().Case().SpeedCase());  // only an accepted New Patient dialog clears it
    EXPECT_FALSE(app->Workspace().ReturnsOnClose());
  }
}

// Asks the session question directly, without closing the frame. No and then Yes takes the same
// path as the third row above, so both questions appear and the answer is to let the session end.
TEST_F(ShellTest, EndOfSessionAsksTheSameQuestionAndLetsTheSessionEnd) {
  RecordOneSymptom(*app);
  platform::ScriptedPrompter prompter;
  prompter.Queue(PromptAnswer::No);
  prompter.Queue(PromptAnswer::Yes);
  EXPECT_TRUE(frame->QueryEndSession());
  EXPECT_EQ(prompter.Texts().size(), 2u);
}
