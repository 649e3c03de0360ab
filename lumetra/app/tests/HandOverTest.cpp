// A patient handed over by the patient records program opens in the assembled program's quick repertorisation,
// which runs the handed-over symptom texts at once when the hand-over asks for it; one deleted there meanwhile
// is told of, and nothing is made for him. SIGTERM and SIGHUP end the program through its own close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>
#include <filesystem>
#include <optional>

#include "lumetra/app/LumetraProgram.h"
#include "suite/patients/PatientHold.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/tests/PatientRoads.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ProgramRun.h"

namespace lumetra {
using namespace suite;
namespace {

// A copy of the sample root in `dir`, whose settings the program reads.
void UseSampleCopy(const platform::TempDir& dir) {
  sampletest::CopySharedSampleRoot(dir.Path());
  ::setenv("LUMETRA_CONFIG_DIR", dir.Path().c_str(), 1);
  platform::ClearDataPathCache();
}

// A copy of the sample root in `dir` whose settings hand patient 1 over to quick repertorisation.
void HandOverPatientOne(const platform::TempDir& dir, bool repTotality) {
  UseSampleCopy(dir);
  platform::ProfileFile ini(dir / "LumetraD.ini");
  ini.WriteString("Current Pat", "Regno", "1");
  ini.WriteString("Current Pat", "Name", "Mrs.,Lena,,Fairholm");
  ini.WriteString("Current Pat", "QuickRep", "TRUE");
  ini.WriteString("Current Pat", "RepTotality", repTotality ? "TRUE" : "FALSE");
}

void QueuePassword(platform::ScriptedModalRunner& runner) {
  runner.Queue([](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText("sample42");
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  });
}

TEST(HandOver, APatientDeletedInTheRecordsProgramIsToldOfAndNothingIsMadeForHim) {
  platform::TempDir dir;
  HandOverPatientOne(dir, false);
  roads::DeleteInAnotherProgram(dir / "root", 1);
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  QueuePassword(runner);
  LumetraProgram program;
  CLumetraApp& app = program.App();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Workspace().Views().Find(kQuickRep), nullptr);
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_EQ(prompter.Texts().back(), NoLongerInDatabase("Lena Fairholm with Reg. No. 1"));
  EXPECT_TRUE(app.Session().Case().SpeedCase());
  EXPECT_EQ(app.Session().Patient().regno, "");
  app.ExitInstance();
  EXPECT_FALSE(roads::CaseFileOrLockExists(dir / "root", "1"));
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

// A logout without a session manager, or kill: today's forwarded symptoms are saved and the settings of the
// program's end are written, as when the user closes the program.
TEST(EndSignals, SigtermAndSighupEndTheProgramThroughItsOwnClose) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    platform::TempDir dir;
    UseSampleCopy(dir);
    platform::ProfileFile(dir / "LumetraD.ini").WriteString("LumetraSearch", "FromFolvane", "TRUE");
    platform::ScriptedPrompter prompter;
    platform::ScriptedModalRunner runner;
    std::optional<platform::ProgramRun> run;
    run.emplace("Lumetra");
    platform::SetPrompter(&prompter);  // the start-up's questions are the test's
    QueuePassword(runner);
    LumetraProgram program;
    CLumetraApp& app = program.App();
    ASSERT_TRUE(app.InitInstance());
    roads::SelectPatient(*app.MainFrame(), app, runner, "1");
    ASSERT_GT(roads::ForwardAllAndCancel(*app.MainFrame(), app, runner, "1"), 0);
    const std::size_t recorded = app.Session().Case().RecordedCount();
    const CaseDate today = app.Session().Case().today;

    run->Exec(*qApp, [signal] { ::raise(signal); });
    app.ExitInstance();
    run.reset();
    EXPECT_EQ(roads::TodayInFile(dir / "root", "1", today).size(), recorded);
    EXPECT_EQ(platform::ProfileFile(dir / "LumetraD.ini").GetString("LumetraSearch", "FromFolvane", ""), "FALSE");
  }
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST(HandOver, RepTotalityRunsTheHandedOverSymptomTextsInTheQuickView) {
  for (bool repTotality : {false, true}) {
    SCOPED_TRACE(repTotality);
    platform::TempDir dir;
    HandOverPatientOne(dir, repTotality);
    platform::ScriptedPrompter prompter;
    platform::ScriptedModalRunner runner;
    QueuePassword(runner);
    runner.Queue([](QDialog& d) {
      d.accept();  // every handed-over text ticked
      return d.result();
    });
    LumetraProgram program;
    CLumetraApp& app = program.App();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_NE(app.Workspace().Views().Find(kQuickRep), nullptr);
    EXPECT_EQ(runner.ClassNames().back() == "suite::CRepTotalityDlg", repTotality);
    // The outcome of each text is written beside the patient's case.
    EXPECT_EQ(std::filesystem::exists(dir / "root" / "Patdata" / "1.dat"), repTotality);
    app.ExitInstance();
  }
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

}  // namespace
}  // namespace lumetra
