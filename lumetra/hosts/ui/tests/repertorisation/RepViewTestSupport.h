/*
 * Gives the repertorisation tests a running main window over a generated data root, along with
 * helpers to build symptoms and to script dialogs. The data root is built once per test suite and
 * shared, while the application, view factories and frame are made anew for each test. A test
 * calls Record() first and Repertorise() afterwards, which refreshes the command states and
 * returns null if the command is refused. Tick() and Choose() return handlers that run later,
 * inside the dialog, and therefore keep their own copies of the rows and choices.
 */
#pragma once
// The main window over a sample data root with the repertorisation view kind, and cases to repertorise.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <cstdlib>
#include <memory>

#include "suite/repertorisation/ui/ChoiceRowDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra::testing {
using namespace suite;

inline RecordedSymptom MakeSymptom(char kind, int book, std::string text, std::vector<RemedyEntry> remedies) {
  RecordedSymptom s;
  s.kind = kind;
  s.book = book;
  s.level = 2;
  s.text = std::move(text);
  s.SetRemedies(std::move(remedies));
  return s;
}

// Dialog scripts: tick symptom rows of the select symptom dialog, or choose items of a row dialog, then OK.
inline platform::ModalHandler Tick(std::vector<int> rows) {
  return [rows](QDialog& d) {
    auto& dialog = dynamic_cast<CSelectSymptomDlg&>(d);
    for (int r : rows) dialog.Box(r)->click();
    dialog.OkButton()->click();
    return d.result();
  };
}

inline platform::ModalHandler Choose(std::vector<std::pair<int, int>> choices) {  // row, item
  return [choices](QDialog& d) {
    auto& dialog = dynamic_cast<CChoiceRowDlg&>(d);
    for (auto [row, item] : choices) {
      dialog.List(row)->setCurrentIndex(item);
      // Qt sends activated() only when a user picks an item, not when the index is set from code,
      // so it is emitted by hand for slots that listen to it.
      emit dialog.List(row)->activated(item);
    }
    dialog.OkButton()->click();
    return d.result();
  };
}

class RepViewFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = new platform::TempDir;
    sampledata::BuildSampleDataRoot(data->Path() / "root", data->Path() / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
  }
  void SetUp() override {
    ::setenv("LUMETRA_CONFIG_DIR", data->Path().c_str(), 1);  // the sample root's settings file
    // Cleared after the variable is set, so a path remembered from an earlier test is not used for
    // this one.
    platform::ClearDataPathCache();
    app = std::make_unique<CLumetraApp>();
    app->m_szDataPath = data->Path() / "root";
    app->m_nRepRecSize =
        std::stoi(platform::ProfileFile(data->Path() / "LumetraD.ini").GetString("IndexSize", "RepRecSize", "0"));
    app->SetVisitDateToday();
    app->Tables().CreateRemedyTable();
    repertorisation = std::make_unique<RepertorisationViews>(*app);
    SetViewFactories(*app, {.repertorisation = repertorisation.get()});
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1000, 700);
    frame->show();
  }
  void TearDown() override {
    repertorisation.reset();
    // The frame was built on a reference to the application, so it has to go first.
    frame.reset();
    app.reset();
    ::unsetenv("LUMETRA_CONFIG_DIR");  // only now: the views store their settings as they close
  }
  void Record(RecordedSymptom symptom) {
    RecordedCase& rc = app->Session().Case();
    // The old count is the slot and the count then grows by one: the first symptom goes into slot
    // 0 and leaves a count of 1.
    rc.StoreSymptom(rc.symptomCount++, std::move(symptom));
  }
  // F5, and the view it opened.
  CRepView* Repertorise() {
    frame->Commands().UpdateAll();
    if (!frame->ExecuteCommand(cmd::kRepertorisation)) return nullptr;
    return app->Workspace().Views().FindAs<CRepView>(kRepView);
  }

  static inline platform::TempDir* data = nullptr;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<RepertorisationViews> repertorisation;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::testing
