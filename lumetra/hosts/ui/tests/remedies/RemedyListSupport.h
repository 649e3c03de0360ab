/*
 * Runs the remedy list in a shown main window over one sample data root that the whole suite
 * shares. SetUp loads the tables, registers the list's host and then creates the frame; Open
 * executes the menu command and looks up the view that results. Since the tests read the same root
 * without a private copy, they should not change its files. Table and FirstOf give tests the
 * loaded records to compare the view with.
 */
#pragma once
// The main window over a sample data root with the remedy list's view kind registered.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>

#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraRemedyList.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

#include <cstdlib>

namespace lumetra::testing {
using namespace suite;

class RemedyListFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = new platform::TempDir;
    ::setenv("LUMETRA_CONFIG_DIR", data->Path().c_str(), 1);  // the view stores its book in the program profile
    sampledata::BuildSampleDataRoot(data->Path() / "root", data->Path() / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
  }
  void SetUp() override {
    // Paths cached by an earlier suite may point into a folder that has since been deleted.
    platform::ClearDataPathCache();
    app = std::make_unique<CLumetraApp>();
    app->m_szDataPath = data->Path() / "root";
    app->m_szMatMedPath = data->Path() / "root" / "matmed";
    app->Tables().CreateRemedyTable();
    app->Tables().LoadFullProp();
    host = RegisterRemedyList(*app);
    SetViewFactories(*app, {.remedyList = host.get()});
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1000, 700);
    // Showing the frame lets the views receive real sizes, which the geometry and screenshot tests
    // depend on.
    frame->show();
  }
  void TearDown() override {
    // The frame refers to the application and goes first; the host follows, and the application it
    // was registered with goes last.
    frame.reset();
    host.reset();
    app.reset();
  }
  // Utilities > Remedy List, and the view it opened.
  CRemedyList* Open() {
    frame->Commands().UpdateAll();
    // A refused command gives null, so callers assert on the pointer before using it.
    if (!frame->ExecuteCommand(cmd::kRemedyList)) return nullptr;
    return app->Workspace().Views().FindAs<CRemedyList>(kRemedyList);
  }
  // This is the live table in file order. An index into it equals a list row only while no filter
  // is active.
  const std::vector<FullPropEntry>& Table() const { return app->Tables().m_mapFullProp; }
  // The first record of a kingdom.
  int FirstOf(const char* kingdom) const {
    for (std::size_t i = 0; i < Table().size(); ++i)
      if (Table()[i].fields[kPropKingdom] == kingdom) return int(i);
    // The sample may lack a kingdom, so callers check for -1 before using the index as a row.
    return -1;
  }

  static inline platform::TempDir* data = nullptr;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<LumetraRemedyListHost> host;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::testing
