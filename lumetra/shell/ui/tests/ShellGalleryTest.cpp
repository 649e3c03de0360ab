// Screenshots of the main window with both toolbars, of the status window and of the progress dialog, on
// the sample data.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "controls/NGenericToolBar.h"
#include "controls/PleaseWaitDlg.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "lumetra/shell/ui/StatView.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

using namespace lumetra;
using namespace suite;

TEST(ShellGallery, MainFrameWithBothToolbars) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  CLumetraApp app;
  app.m_szDataPath = tmp / "root";
  SetViewFactories(app, {});
  {
    // As the program starts: no window open yet, the status bar idle.
    CMainFrame frame(app);
    frame.CreatePreviousPatientsMenu();
    frame.ShowMethodsBar(true);
    frame.SetPaneText(1, "Speed Case");
    EXPECT_FALSE(frame.MainToolBar().actions().front()->icon().isNull());
    platform::SaveGalleryShot(frame, "lumetra_main_frame", 1024, 720);

    // The status window, which fills the frame while a long operation reports its steps.
    app.Workspace().OpenView(kStatView);
    app.Workspace().Views().FindAs<CStatView>(kStatView)->ShowSteps(40);
    platform::SaveGalleryShot(frame, "lumetra_status_window", 1024, 720);
  }
}

TEST(ShellGallery, ProgressDialog) {
  controls::CPleaseWaitDlg dlg(4, "Searching Mervale", kProgramTitle);
  dlg.Step();
  platform::SaveGalleryShot(dlg, "lumetra_please_wait");
}
