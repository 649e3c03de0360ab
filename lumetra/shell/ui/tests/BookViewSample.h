#pragma once
// The application on its own copy of the sample data root with its main frame and the tables the book views
// read, ready to open book views; the settings in a temporary folder.

#include "suite/repertory/ui/KestromView.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/testmain/ConfigDirScope.h"

namespace lumetra::booktest {
using namespace suite;

class BookViewSample {
 public:
  BookViewSample() {
    sampletest::CopySharedSampleRoot(tmp.Path());
    platform::ClearDataPathCache();
    app.m_szDataPath = tmp / "root";
    app.Tables().CreateRemedyTable();
    app.Tables().LoadRepertoryDescriptions();
    app.Tables().InitCellRects();
    SetViewFactories(app, {});
    frame = std::make_unique<CMainFrame>(app);
    frame->resize(1024, 720);
    frame->show();
  }
  ~BookViewSample() {
    app.Workspace().CloseAllViews();
    frame.reset();
  }

  platform::TempDir tmp;
  platform::testing::ConfigDirScope configScope{tmp.Path()};
  CLumetraApp app;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::booktest
