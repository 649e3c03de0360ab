#pragma once
// The application on a fresh sample data root with its main frame and the tables the book views read, ready to
// open book views; the settings in a temporary folder.
#include <cstdlib>

#include "lumetra/repertory/ui/KestromView.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiChildFrame.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra::booktest {

class BookViewSample {
 public:
  BookViewSample() {
    ::setenv("LUMETRA_CONFIG_DIR", tmp.Path().c_str(), 1);
    sampledata::BuildSampleDataRoot(tmp / "root", tmp / "LumetraD.ini");
    platform::ClearDataPathCache();
    app.m_szDataPath = tmp / "root";
    app.Tables().CreateRemedyTable();
    app.Tables().LoadRepertoryDescriptions();
    app.Tables().InitCellRects();
    frame = std::make_unique<CMainFrame>(app);
    frame->resize(1024, 720);
    frame->show();
  }
  ~BookViewSample() {
    app.Workspace().CloseAllViews();
    frame.reset();
    ::unsetenv("LUMETRA_CONFIG_DIR");
  }

  platform::TempDir tmp;
  CLumetraApp app;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::booktest
