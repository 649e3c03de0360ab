/*
 * Gives tests a running application into which they put symptoms and from which they open the
 * coverage view. Record turns abbreviations into remedy numbers and appends a symptom to the
 * session's case; Open turns its remedies into numbers the same way and sends the request through
 * the workspace. Symptoms therefore have to be recorded before the view is opened. Prompts and
 * modal dialogs go through scripted objects, where a test queues answers beforehand and reads the
 * messages afterwards.
 */
#pragma once
// The application on a sample data root (built once per test program) with its main frame, the repertorisation
// views and the symptoms covered view registered, and recorded symptoms made of the sample remedies.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraCoverageViews.h"
#include "suite/extraction/ui/RepCmpVw.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::covtest {
using namespace suite;

using sampletest::SampleDir;

class CoverageUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sampletest::UseSharedSampleRoot(); }

  void SetUp() override {
    app = sampletest::MakeSampleApp();
    // A missing entry reads as 0, while text that is not a number makes the conversion throw and
    // fails the setup.
    app->m_nRepRecSize =
        std::stoi(platform::ProfileFile(SampleDir() / "LumetraD.ini").GetString("IndexSize", "RepRecSize", "0"));
    app->SetVisitDateToday();
    app->Session().m_szToday = "14/12/2026";
    app->Tables().CreateRemedyTable();
    app->Tables().LoadFullProp();
    repertorisation = std::make_unique<RepertorisationViews>(*app);
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1024, 720);
    frame->show();
    host = RegisterCoverageViews(*app);
    // The factories get bare pointers, so the fixture must keep both owners alive until the views
    // are closed.
    SetViewFactories(*app, {.repertorisation = repertorisation.get(), .coverage = host.get()});
  }
  void TearDown() override {
    // Views go first and their pending events are run while the frame and hosts still exist. The
    // application is released last, because the others were built on a reference to it.
    app->Workspace().CloseAllViews();
    QCoreApplication::processEvents();
    frame.reset();
    host.reset();
    repertorisation.reset();
    app.reset();
  }

  int Number(std::string abbreviation) {
    // Stays at -1 unless the lookup sets it, so tests can check an abbreviation with a comparison
    // against 0.
    int number = -1;
    app->Tables().m_pRemedyTable->FindByAbbreviation(number, abbreviation);
    return number;
  }
  // Records a symptom holding the remedies with their grades.
  void Record(const std::string& text, const std::vector<std::pair<std::string, int>>& remedies, int level = 2) {
    RecordedSymptom s;
    s.kind = 'M';
    s.book = 4;
    s.level = level;
    s.text = text;
    std::vector<RemedyEntry> entries;
    // The pair is name then grade, but the stored entry is grade then number.
    for (const auto& [name, grade] : remedies) entries.push_back({grade, Number(name)});
    s.SetRemedies(std::move(entries));
    RecordedCase& rc = app->Session().Case();
    // The old count is the new symptom's index: the first one goes to index 0 and leaves the count
    // at 1.
    rc.StoreSymptom(rc.symptomCount++, std::move(s));
  }
  // Opens the view as the option dialog's OK does.
  CRepCmpVw* Open(ExtractMode mode, const std::vector<std::string>& remedies, std::uint32_t mask = 63) {
    CoverageRequest request{mode, {}, mask};
    for (const std::string& r : remedies) request.remedies.push_back(Number(r));
    app->Workspace().OpenView<kRepCmpVw>(request);
    return View();
  }
  CRepCmpVw* View() { return app->Workspace().Views().FindAs<CRepCmpVw>(kRepCmpVw); }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<RepertorisationViews> repertorisation;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<LumetraCoverageHost> host;
};

}  // namespace lumetra::covtest
