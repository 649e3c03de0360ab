// A patient handed over by the patient records program opens in the assembled program's quick repertorisation,
// which runs the handed-over symptom texts at once when the hand-over asks for it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "lumetra/app/LumetraProgram.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

TEST(HandOver, RepTotalityRunsTheHandedOverSymptomTextsInTheQuickView) {
  for (bool repTotality : {false, true}) {
    SCOPED_TRACE(repTotality);
    platform::TempDir dir;
    sampletest::CopySharedSampleRoot(dir.Path());
    ::setenv("LUMETRA_CONFIG_DIR", dir.Path().c_str(), 1);
    platform::ClearDataPathCache();
    {
      platform::ProfileFile ini(dir / "LumetraD.ini");
      ini.WriteString("Current Pat", "Regno", "1");
      ini.WriteString("Current Pat", "Name", "Mrs.,Lena,,Fairholm");
      ini.WriteString("Current Pat", "QuickRep", "TRUE");
      ini.WriteString("Current Pat", "RepTotality", repTotality ? "TRUE" : "FALSE");
    }
    platform::ScriptedPrompter prompter;
    platform::ScriptedModalRunner runner;
    runner.Queue([](QDialog& d) {
      d.findChild<QLineEdit*>("passwordEdit")->setText("sample42");
      d.findChild<QPushButton*>("okButton")->click();
      return d.result();
    });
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
