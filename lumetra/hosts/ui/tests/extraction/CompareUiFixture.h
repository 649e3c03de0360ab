/*
 * Gives each test a live main window in which to open comparison views and move through their rows
 * by key press. SetUp builds the application first, then its tables, the frame and the view hosts,
 * since each later step works on the application. Extract looks up the remedies, runs the host's
 * driver and returns the views that were added; SelectPath then moves the selection in one of them
 * through SendKey.
 */
#pragma once
// The application on a sample data root (built once per test program) with its main frame, the tables the
// comparison views read and the views registered; extraction runs go through the program's driver.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "suite/extraction/ui/CompareView.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraCompareViews.h"
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::cmptest {
using namespace suite;

using sampletest::SampleDir;

class CompareUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sampletest::UseSharedSampleRoot(); }

  void SetUp() override {
    app = sampletest::MakeSampleApp();
    // std::stoi throws on text that does not start with a number, so an unusable setting fails the
    // test here.
    app->m_nRepRecSize =
        std::stoi(platform::ProfileFile(SampleDir() / "LumetraD.ini").GetString("IndexSize", "RepRecSize"));
    app->Tables().CreateRemedyTable();
    app->Tables().LoadRepertoryDescriptions();
    app->Tables().LoadFullProp();
    app->Session().m_szToday = "14/12/2026";
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1024, 720);
    frame->show();
    matMed = RegisterMatMedViews(*app);
    host = RegisterCompareViews(*app);
    // Only raw pointers are passed; the fixture keeps ownership of both hosts.
    SetViewFactories(*app, {.compare = host.get(), .matMed = matMed.get()});
  }
  void TearDown() override {
    // Views close while the frame, both hosts and the application still exist; the application
    // goes last because the others were built on it.
    app->Workspace().CloseAllViews();
    frame.reset();
    host.reset();
    matMed.reset();
    app.reset();
  }

  int Remedy(const std::string& abbreviation) {
    std::string name = abbreviation;
    int number = -1;
    app->Tables().m_pRemedyTable->FindByAbbreviation(number, name);
    return number;
  }

  // Runs the modes over a chapter "<folder>\<file>" for the remedies; returns the views opened.
  std::vector<CCompareView*> Extract(const std::string& chapter, std::vector<int> modes,
                                     const std::vector<std::string>& remedies) {
    ExtractRequest request;
    request.chapters = {{chapter, "Haverell->Mind"}};
    request.modes = std::move(modes);
    // Numbers and names are filled in the same order, so index i means the same remedy in both
    // lists.
    for (const std::string& r : remedies) request.selection.remedies.push_back(Remedy(r));
    request.remedyNames = remedies;
    const std::size_t before = Views().size();
    host->Driver().OpenExtractResult(request);
    std::vector<CCompareView*> views = Views();
    // Skips the views that were open before: with one open and one added, before is 1 and only the
    // second is returned. This relies on the map listing new windows after old ones and on the run
    // closing none.
    return {views.begin() + std::ptrdiff_t(before), views.end()};
  }

  std::vector<CCompareView*> Views() {
    std::vector<CCompareView*> views;
    // A QPointer turns null once its widget is destroyed, and the cast passes null through, so
    // closed windows drop out.
    for (const QPointer<QWidget>& w : app->Workspace().Windows().m_mapCompareWindows)
      if (auto* view = qobject_cast<CCompareView*>(w.data())) views.push_back(view);
    return views;
  }

  // Selects the row whose path text is `path`; false when the result has none.
  static bool SelectPath(CCompareView& view, const std::string& path) {
    const CRepExtractor& result = *view.Result();
    for (int row = 0; row < result.RowCount(); ++row) {
      if (ComparePathText(result, row) != path) continue;
      view.setFocus();
      while (view.Grid().SelectedRow() > row) SendKey(view, Qt::Key_Up);
      while (view.Grid().SelectedRow() < row) SendKey(view, Qt::Key_Down);
      // The row matched with its outer blanks, but the view's text is compared without them.
      return view.PathText() == platform::Trim(path, " ");
    }
    return false;
  }

  static void SendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent returns after the key is handled, so the caller can read the new selection at once
    // and the event can live on the stack.
    QCoreApplication::sendEvent(&widget, &press);
  }

  // Declared before the application, so both are destroyed after it.
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<LumetraMatMedHost> matMed;
  std::unique_ptr<LumetraCompareHost> host;
};

}  // namespace lumetra::cmptest
