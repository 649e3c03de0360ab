#pragma once
// Folvane assembled as main() assembles it, started on a fresh sample root of its own, with the prompter and
// the modal runner scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <cstdlib>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/search/ui/JournalSearchCommands.h"
#include "folvane/search/ui/SearchJournalsDlg.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {

// Book kinds the tests open besides Materia Medica (kBookKinds order).
inline constexpr std::size_t kPhilosophyKind = 1, kTherapeuticsKind = 2;

class FolvaneProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LUMETRA_CONFIG_DIR", dir.Path().c_str(), 1);
    sampledata::BuildSampleDataRoot(dir / "root", dir / "LumetraD.ini");
    PrepareRoot(dir / "root");
    platform::ClearDataPathCache();
    ASSERT_TRUE(program.App().InitInstance());
  }
  void TearDown() override {
    program.App().ExitInstance();
    ::unsetenv("LUMETRA_CONFIG_DIR");
  }
  // A command chosen in the main frame; whether it ran.
  bool Run(int id) { return program.App().MainFrame()->Commands().Execute(id); }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Changes the sample root before the program starts.
  virtual void PrepareRoot(const std::filesystem::path&) {}
  // The start-up window's Start, as main() runs it: the main window shows.
  void StartFromTheStartupWindow() {
    modal.Queue(ChooseStart);
    ASSERT_TRUE(program.App().ShowStartupWindow());
  }
  static int ChooseStart(QDialog& startup) {
    startup.findChild<QPushButton*>("1")->click();
    return startup.result();
  }

  // An Adv search of book kind `kind` (Materia Medica unless given) for `word` from the menu; its results view, made
  // the active window, with its rows all listed unless `waitForRows` is false.
  suite::CSearchFV* AdvSearch(const QString& word, bool waitForRows = true, std::size_t kind = kMatMedKind) {
    EXPECT_TRUE(program.App().MainFrame()->Commands().Execute(kBookKinds[kind].searchId));
    CSearchJournalsDlg* dialog = program.Search().SearchDialog();
    dialog->AdvButton()->setChecked(true);
    dialog->SearchFor()->clear();
    QTest::keyClicks(dialog->SearchFor(), word);
    dialog->accept();
    auto* view = program.App().Workspace().Views().FindAs<suite::CSearchFV>(kSearchViewKind);
    for (int i = 0; view && waitForRows && i < 500 && view->WorkerRunning(); ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
    if (waitForRows) QApplication::processEvents();
    if (view) program.App().Workspace().Area()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
    return view;
  }

  platform::TempDir dir;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  FolvaneProgram program;
};

}  // namespace folvane
