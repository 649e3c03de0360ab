#include <gtest/gtest.h>

#include <algorithm>

#include <QMdiArea>
#include <QMenuBar>
#include <QToolButton>
#include <fstream>
#include <set>

#include "controls/NGenericToolBar.h"
#include "controls/WrapToolBar.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneRoot.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "suite/workspace/ui/tests/ContextHelpClick.h"
#include "platform/base/Prompt.h"
#include "platform/gui/HelpService.h"

namespace folvane {
namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.InitInstance()); }
  void TearDown() override { app.ExitInstance(); }

  std::set<int> BoundIds() const {
    std::set<int> ids;
    for (const CommandBinding& b : FolvaneCommandBindings()) ids.insert(b.ids.begin(), b.ids.end());
    return ids;
  }

  FolvaneRoot root;
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
};

// Every item of the three menus and every toolbar button is served by the frame or bound to a target, and a
// bound command is enabled exactly while its target is registered.
TEST_F(MainFrameTest, EveryCommandIsServedOrBoundAndWaitsForItsTarget) {
  platform::CommandTable& table = app.MainFrame()->Commands();
  const std::set<int> bound = BoundIds();
  std::set<int> ids;
  for (int menu : {kMenuNoView, kMenuResults, kMenuTopic})
    for (const MenuPopup& popup : FolvaneMenu(menu))
      for (const MenuItem& item : popup.items)
        if (item.id) ids.insert(item.id);
  for (const std::vector<int>& bar : {TopToolbarButtons(), BottomToolbarButtons()}) ids.insert(bar.begin(), bar.end());
  for (int id : ids) EXPECT_TRUE(table.HasHandler(id) || bound.count(id)) << id;

  const platform::CommandTargets& targets = app.Workspace().Targets();
  table.UpdateAll();
  for (const CommandBinding& b : FolvaneCommandBindings())
    for (int id : b.ids) EXPECT_EQ(table.Action(id)->isEnabled(), targets.Has(b.target)) << id;
  EXPECT_TRUE(table.Action(cmd::kFileExit)->isEnabled());
  EXPECT_TRUE(table.Action(32856)->isEnabled());  // Open Regional Therapeutics: the open dialogs are there

  // A command whose target is not there yet runs once the target registers.
  const auto waiting = std::find_if(FolvaneCommandBindings().begin(), FolvaneCommandBindings().end(),
                                    [&](const CommandBinding& b) { return !targets.Has(b.target); });
  ASSERT_NE(waiting, FolvaneCommandBindings().end());
  const int id = waiting->ids.front();
  EXPECT_FALSE(table.Execute(id));
  int ran = 0;
  platform::TargetRegistration registration;
  registration.Register(app.Workspace().Targets(), waiting->target, [&](int command) { ran = command; });
  table.UpdateAll();
  EXPECT_TRUE(table.Execute(id));
  EXPECT_EQ(ran, id);
}

TEST_F(MainFrameTest, MenusAndToolbarsInTheirOrder) {
  QMenuBar* bar = app.MainFrame()->menuBar();
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles,
            QStringList({"&File", "&Search", "&Open", "&View", "Favo&rites", "Feed&Back", "Ke&strom Family", "&Help"}));
  app.MainFrame()->ShowMenu(kMenuTopic);
  titles.clear();
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Search", "&Open", "&Edit", "&View", "Feed&Back", "Ke&strom Family",
                                 "&Window", "&Help"}));
  EXPECT_EQ(app.MainFrame()->Commands().Action(cmd::kViewOptions)->text(), "&Options..");
  EXPECT_EQ(app.MainFrame()->Commands().Action(cmd::kAppAbout)->text(), "&About Folvane...");

  controls::CWrapToolBar* bottom = app.MainFrame()->BottomToolBar();
  ASSERT_EQ(bottom->ButtonCount(), 14);
  EXPECT_EQ(bottom->windowTitle(), "Folvane");
  app.MainFrame()->resize(1200, 800);
  EXPECT_EQ(bottom->WrapCount(), 14);  // docked along a wide frame: one row
  EXPECT_EQ(bottom->SlotAction(0), app.MainFrame()->Commands().Action(32772));
  EXPECT_EQ(bottom->SlotAction(7), app.MainFrame()->Commands().Action(32771));
  EXPECT_EQ(app.MainFrame()->TopToolBar()->actions().size(), 16);
  EXPECT_EQ(app.MainFrame()->Commands().Action(cmd::kLargerFont)->toolTip(), "Increment Font");
}

// Context help, by Shift+F1 (as by the "?" button): a click in a view or on a toolbar button opens the topic of
// the window clicked, found on it or around it, or the contents where none has one; the click ends the mode.
TEST_F(MainFrameTest, AContextHelpClickOpensTheTopicOfTheWindowClicked) {
  std::ofstream(root.Dir() / "FolvaneHelp.chm") << "help";
  using platform::HelpCommand;
  std::vector<std::pair<HelpCommand, unsigned long>> shown;
  platform::HelpService::SetViewer([&shown](const std::filesystem::path&, HelpCommand c, unsigned long t) {
    shown.emplace_back(c, t);
    return true;
  });
  CMainFrame& frame = *app.MainFrame();
  frame.show();
  auto* topicPane = new QWidget(app.Workspace().Area()->viewport());
  topicPane->setProperty(suite::kHelpTopicProperty, 0x20087);
  auto* inner = new QWidget(topicPane);
  topicPane->setGeometry(0, 0, 80, 80);
  inner->setGeometry(10, 10, 20, 20);
  topicPane->show();
  const auto clickInContextHelp = [&](QWidget* target) {
    shown.clear();
    suite::ClickInContextHelp([&] { return frame.Commands().Execute(cmd::kContextHelp); }, *target);
  };
  clickInContextHelp(inner);
  EXPECT_EQ(shown, (decltype(shown){{HelpCommand::Context, 0x20087}}));
  QToolButton* button = nullptr;
  for (QToolButton* b : frame.TopToolBar()->findChildren<QToolButton*>())
    if (!button && b->isVisible()) button = b;
  ASSERT_NE(button, nullptr);
  clickInContextHelp(button);
  EXPECT_EQ(shown, (decltype(shown){{HelpCommand::Contents, 131200}}));
  platform::HelpService::SetViewer(nullptr);
}

}  // namespace
}  // namespace folvane
