/*
 * Builds the sample data once for a test suite and gives each test its own copy of four table
 * files, so that saves and damaged files do not reach the next test. SetUp copies the files,
 * points the application at them, loads the tables and then creates the frame and the editor host.
 * Open goes through the workspace as the program does, and Row turns an abbreviation into a list
 * row. TearDown releases the objects in the order their dependencies need.
 */
#pragma once
// The main window with the remedy editor registered, over a copy of the sample remedy tables that a test may
// change: "datfile" (drug.dat, drugl.dat, fulldrug.txt) and "matmed\FullProp.txt".
#include <gtest/gtest.h>

#include <QListWidget>
#include <memory>

#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraRemedyEditor.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra::testing {
using namespace suite;

class RemedyEditorFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample = new platform::TempDir;
    sampledata::BuildSampleDataRoot(sample->Path() / "root", sample->Path() / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete sample;
    sample = nullptr;
  }
  void SetUp() override {
    // Each test has a new root, so paths remembered from the previous test's folder must not be
    // used again.
    platform::ClearDataPathCache();
    const std::filesystem::path from = sample->Path() / "root";
    std::filesystem::create_directories(root / "datfile");
    std::filesystem::create_directories(root / "matmed");
    for (const char* file : {"drug.dat", "drugl.dat", "fulldrug.txt"})
      std::filesystem::copy_file(from / "datfile" / file, root / "datfile" / file);
    std::filesystem::copy_file(from / "matmed" / "FullProp.txt", root / "matmed" / "FullProp.txt");
    app = std::make_unique<CLumetraApp>();
    app->m_szDataPath = root.Path();
    app->m_szMatMedPath = root / "matmed";
    // The tables are read from the two paths set just above, so those assignments have to come
    // first.
    app->Tables().CreateRemedyTable();
    app->Tables().LoadFullProp();
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1000, 700);
    host = RegisterRemedyEditor(*app);
    SetViewFactories(*app, {.remedyEditor = host.get()});
  }
  void TearDown() override {
    // The frame was built on the application and the host was registered with it, so the
    // application goes last.
    frame.reset();
    host.reset();
    app.reset();
  }
  CRemedyEditor* Open() {
    app->Workspace().OpenView(kRemedyEditor);
    return app->Workspace().Views().FindAs<CRemedyEditor>(kRemedyEditor);
  }
  // The list row of a remedy.
  static int Row(const CRemedyEditor& editor, const QString& abbreviation) {
    // No match gives -1, which setCurrentRow takes as no selection, so a misspelt abbreviation
    // clears the current row.
    const auto found = editor.RemedyList()->findItems(abbreviation, Qt::MatchExactly);
    return found.isEmpty() ? -1 : editor.RemedyList()->row(found.front());
  }

  // Shared by the tests of the suite and only copied from; changes belong in root.
  static inline platform::TempDir* sample = nullptr;
  platform::TempDir root;
  platform::ScriptedPrompter prompter;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<LumetraRemedyEditorHost> host;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::testing
