// Every command of Folvane assembled as main() assembles it reaches what serves it: on the sample data root the
// test makes the states a user makes (no view open, a topic as text, a topic as HTML, the results of an Adv
// search) and looks at the menu of each state, the toolbars, the keys, the active view's commands and buttons and
// the buttons of the dialogs the commands open. Whatever stays disabled in every state says why beside it.
#include <QMdiSubWindow>

#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "lumetra/materiamedica/ui/tests/OpenMatMedDlgReach.h"
#include "platform/base/Profile.h"
#include "platform/gui/testmain/CommandReach.h"

namespace folvane {
namespace {

// Commands and controls that stay disabled in every state the test makes, each with the reason.
const std::set<std::string> kNeedsAnotherState = {
    // Window/New Window: a view reads its topic or its search once, as it is made, and the program keeps no
    // document a second window of it could be made from; no view serves the command, so it stays disabled.
    "command 57648",
    // The mail dialog's Print Preview: neither program gives the mail a print preview (the main program's mail
    // dialog leaves it disabled too).
    "dialog controls::CMailDlg button previewButton",
};

using platform::reachtest::Reach;

class ReachabilityTest : public FolvaneProgramTest {
 protected:
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    // Every dialog a command opens is looked at and cancelled.
    for (int i = 0; i < 50; ++i)
      modal.Queue([this](QDialog& d) {
        reach.SeeDialog(d);
        return int(QDialog::Rejected);
      });
  }

  CMainFrame& Frame() { return *program.App().MainFrame(); }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The frame's commands, the active view and the modeless dialogs left open (which are hidden).
  void LookAround() {
    Settle();
    reach.SeeCommands(Frame().Commands());
    if (QMdiSubWindow* sub = program.App().Workspace().Area()->currentSubWindow(); sub && sub->widget())
      reach.SeeView(*sub->widget());
    reach.SeeShownDialogs();
  }
  // Opens the first topic of Materia Medica as [Display] Type says and makes its view the active one.
  void OpenTopic(const char* type) {
    platform::ProfileFile(dir / "LumetraD.ini").WriteString("Display", "Type", type);
    ASSERT_TRUE(Frame().Commands().Execute(kBookKinds[kMatMedKind].openId));
    FolvaneMatMedHost& host = *program.App().MatMedHost();
    ASSERT_EQ(host.OpenTopics({program.App().m_bookIndex.tables.topics.begin()->first}), 1);
    Settle();
    const auto windows = program.App().Workspace().Area()->subWindowList();
    ASSERT_FALSE(windows.isEmpty());
    program.App().Workspace().Area()->setActiveSubWindow(windows.back());
  }
  // The commands that open a dialog of their own, run with the dialog looked at and cancelled.
  void RunDialogCommands() {
    for (int id : {cmd::kViewOptions, cmd::kSendFeedback, cmd::kReferToFriend, cmd::kAppAbout})
      EXPECT_TRUE(Frame().Commands().Execute(id)) << id;
  }

  Reach reach{[] {
    std::set<std::string> excused = kNeedsAnotherState;
    excused.merge(lumetra::OpenMatMedDlgChoiceButtons());
    return excused;
  }()};
};

TEST_F(ReachabilityTest, EveryCommandIsServedAndEnabledInSomeState) {
  program.App().m_launchProgram = [](const std::string&) { return true; };
  LookAround();
  RunDialogCommands();

  OpenTopic("TEXT");
  LookAround();
  OpenTopic("HTML");
  LookAround();

  ASSERT_NE(AdvSearch("fear"), nullptr);
  LookAround();
  RunDialogCommands();

  // (a) Every target a command is bound to is registered by some part of the program, save the placeholder of
  // the views' own commands, which the active view's table serves.
  std::vector<std::string> unserved;
  const platform::CommandTargets& targets = program.App().Workspace().Targets();
  for (const std::string& key : targets.Asked())
    if (!targets.EverRegistered().count(key) && key != target::kActiveView.name) unserved.push_back(key);
  EXPECT_EQ(unserved, std::vector<std::string>{});

  // (b) Every command on a menu, a toolbar or a key has a handler, and every push button a listener.
  EXPECT_EQ(reach.UnhandledCommands(), std::vector<int>{});
  EXPECT_EQ(reach.UnhandledButtons(), std::set<std::string>{});

  // (c) Nothing stays disabled in every state without its reason above.
  EXPECT_EQ(reach.NeverEnabled(), std::vector<std::string>{});
}

}  // namespace
}  // namespace folvane
