// Every command of Folvane assembled as main() assembles it reaches what serves it: on the sample data root the
// test makes the states a user makes (no view open, two topics as text, two as HTML, the results of an Adv
// search) and looks at the menu of each state, the toolbars, the keys, the active view's commands and buttons and
// the buttons of the dialogs the commands open; each enabled menu command is chosen once from the state made
// anew and must open or change something. What stays disabled or changes nothing says why beside it.
#include <QClipboard>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWhatsThis>

#include "controls/NGenericToolBar.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/LibraryOpenForm.h"
#include "suite/materiamedica/ui/tests/OpenMatMedDlgReach.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "platform/gui/MdiChildFrame.h"

namespace folvane {
namespace {

using platform::testing::Settle;

// Commands and controls that stay disabled through the walk, or change nothing the test sees, with the reason.
const platform::testing::StaysDisabled kStaysDisabled = {
    {"command 57648",
     "Window/New Window: a view reads its topic or search once, as it is made, and no document is kept that a "
     "second window could be made from; no view serves it"},
    {"target ActiveView", "the views' own commands: the active view's table serves them, no target does"},
    {"command 57649", "Arrange Icons lines up minimised windows; the walk minimises none"},
    {"command 32801", "Find Next repeats the word of a Find; the walk finds none first"},
    // The file dialog of the results view's Save, until a name is typed and folders are visited.
    {"dialog QFileDialog button &Save", "the file dialog's Save waits for a file name"},
    {"dialog QFileDialog button backButton", "the file dialog's Back waits for a folder visited"},
    {"dialog QFileDialog button forwardButton", "the file dialog's Forward waits for a folder gone back from"},
};

class ReachabilityTest : public FolvaneProgramTest {
 protected:
  void SetUp() override {
    platform::HelpService::SetViewer([this](const std::filesystem::path&, platform::HelpCommand, unsigned long) {
      ++helpShown;
      return true;
    });
    FolvaneProgramTest::SetUp();
    program.App().m_launchProgram = [this](const std::string& name) {
      launched.push_back(name);
      return true;
    };
    walk.LookAtEveryDialog(modal);
    // The start-up window is looked at too, and started from.
    walk.Script(ChooseStart);
    ASSERT_TRUE(program.App().ShowStartupWindow());
  }
  void TearDown() override {
    FolvaneProgramTest::TearDown();
    platform::HelpService::SetViewer(nullptr);
  }

  CMainFrame& Frame() { return *program.App().MainFrame(); }
  QMdiArea& Area() { return *program.App().Workspace().Area(); }

  // The frame's commands, the active view and the modeless dialogs left open (which are hidden).
  void LookAround() {
    Settle();
    walk.SeeCommands(Frame().Commands());
    if (QWidget* view = platform::MdiChildFrame::ViewIn(Area().currentSubWindow())) walk.SeeView(*view);
    walk.SeeShownDialogs();
  }

  // What a user sees change when a command does something.
  std::string Observe() {
    std::string seen =
        std::to_string(modal.Runs()) + "|" + std::to_string(prompter.Requests().size()) + "|" +
        std::to_string(launched.size()) + "|" + std::to_string(helpShown) + "|" +
        platform::ReadFileText(dir / "LumetraD.ini") + "|" + std::to_string(Frame().TopToolBar()->isVisible()) + "|" +
        std::to_string(QWhatsThis::inWhatsThisMode()) + "|" + QApplication::clipboard()->text().toStdString() + "|";
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) seen += top->metaObject()->className() + std::string(" ");
    for (QMdiSubWindow* w : Area().subWindowList()) {
      const QRect g = w->geometry();
      seen += w->windowTitle().toStdString() + "@" + std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
              std::to_string(g.width()) + "," + std::to_string(g.height()) +
              (w == Area().activeSubWindow() ? "*" : "") + " ";
      // A view's own widgets that come and go (the magnifier) and its font.
      for (QWidget* child : platform::MdiChildFrame::ViewIn(w)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        seen += child->isVisible() ? "v" : "h";
      seen += std::to_string(platform::MdiChildFrame::ViewIn(w)->font().pointSize());
    }
    return seen;
  }

  // The enabled menu commands; Exit ends the walk on its own.
  std::vector<platform::testing::Choice> Choices() {
    return platform::testing::ReachabilityWalk::MenuChoices(Frame(), {"command " + std::to_string(cmd::kFileExit)});
  }

  // The states, each made anew from whatever the last choice left.
  void MakeStart() {
    if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
    Frame().TopToolBar()->setVisible(true);
    program.App().CloseAllViews();
    Settle();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(top)) top->hide();
  }
  // No view open, with a display type chosen (the favourites dialog offers the other one).
  void MakeStartWithType(const char* type) {
    MakeStart();
    platform::ProfileFile(dir / "LumetraD.ini").WriteString("Display", "Type", type);
  }
  // The first two Materia Medica topics as [Display] Type says, the second's view the active one.
  void MakeTopic(const char* type) {
    MakeStartWithType(type);
    FolvaneMatMedHost& host = *program.App().MatMedHost();
    auto topic = program.App().m_bookIndex.tables.topics.begin();
    ASSERT_EQ(host.OpenTopics({topic->first, std::next(topic)->first}), 2);
    Settle();
    ASSERT_FALSE(Area().subWindowList().isEmpty());
    Area().setActiveSubWindow(Area().subWindowList().back());
  }
  void MakeResults() {
    MakeStart();
    ASSERT_NE(AdvSearch("fear"), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(top)) top->hide();
  }

  // The buttons of the open dialog and of the search dialog that open dialogs of their own, each pressed once
  // from its dialog opened anew: what they open is looked at too.
  void PressDialogButtons() {
    using F = suite::OpenMatMedForm;
    for (int id : {F::kKeynotes, F::kDrugProperty, F::kDrugRelation, F::kDrugFilter}) {
      SCOPED_TRACE(id);
      MakeStart();
      ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
      auto* open = platform::testing::ShownDialog<suite::COpenMatMedDlg>();
      ASSERT_NE(open, nullptr);
      open->Button(id)->click();
      LookAround();
    }
    for (const char* caption : {"&Books", "&Partial", "Search &Options"}) {
      SCOPED_TRACE(caption);
      MakeStart();
      ASSERT_TRUE(Run(kBookKinds[kMatMedKind].searchId));
      CSearchJournalsDlg& dialog = *program.Search().SearchDialog();
      dialog.AdvButton()->setChecked(true);
      QTest::keyClicks(dialog.SearchFor(), "fe");
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString(caption)) button->click();
      LookAround();
    }
  }

  void Walk(const std::string& state, const std::function<void()>& make) {
    SCOPED_TRACE(state);
    walk.VisitState(
        make, [this] { LookAround(); }, [this] { return Choices(); }, [this] { return Observe(); });
  }

  platform::testing::ReachabilityWalk walk{suite::WithOpenMatMedDlg(
      kStaysDisabled, LibraryOpenForm(kMatMedKind, std::string(kBookKinds[kMatMedKind].openCaption)))};
  std::vector<std::string> launched;
  int helpShown = 0;
};

TEST_F(ReachabilityTest, EveryCommandIsReachedOrSaysWhyNot) {
  Walk("no view open", [this] { MakeStart(); });
  Walk("two topics as text", [this] { MakeTopic("TEXT"); });
  Walk("two topics as HTML", [this] { MakeTopic("HTML"); });
  Walk("no view open, HTML chosen", [this] { MakeStartWithType("HTML"); });
  Walk("the results of an Adv search", [this] { MakeResults(); });
  PressDialogButtons();

  // Exit closes the main window.
  ASSERT_TRUE(Frame().Commands().Execute(cmd::kFileExit));
  EXPECT_FALSE(Frame().isVisible());

  walk.ExpectEverythingReached(program.App().Workspace().Targets());
}

}  // namespace
}  // namespace folvane
