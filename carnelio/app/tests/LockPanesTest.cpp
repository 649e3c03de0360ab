// The assembled program's status bar carries the Caps, Num and Scroll Lock panes after its message pane; the
// offscreen display tells no lock state, so they stay empty.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "carnelio/app/CarnelioProgram.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/SampleLogin.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ConfigDirScope.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

TEST(LockPanes, TheStatusBarCarriesTheThreeLockPanesEmptyWhereTheDisplayTellsNothing) {
  platform::TempDir dir;
  platform::testing::ConfigDirScope config{dir.Path()};
  sampledata::BuildSampleDataRoot(dir.Path() / "root", dir.Path() / "LumetraD.ini");
  platform::ClearDataPathCache();
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  QueueSampleLogin(runner);
  CarnelioProgram program;
  ASSERT_TRUE(program.App().InitInstance());
  QStatusBar* bar = program.App().MainFrame()->statusBar();
  for (const char* name : {"lockPaneCAP", "lockPaneNUM", "lockPaneSCRL"}) {
    auto* pane = bar->findChild<QLabel*>(name);
    ASSERT_NE(pane, nullptr) << name;
    EXPECT_TRUE(pane->isVisibleTo(bar)) << name;
    EXPECT_TRUE(pane->text().isEmpty()) << name;
  }
  program.App().ExitInstance();
}

}  // namespace
}  // namespace carnelio
