// Bundora started in the sample package as a user starts it: choose a patient, then the File commands open the
// case pages one at a time in the workspace.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <QTreeWidget>

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace fs = std::filesystem;

TEST(BundoraFileCommands, CasePagesOpenOneAtATimeOverTheChosenPatient) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  const fs::path started = fs::current_path();
  fs::current_path(tmp / "root" / "Package");  // the package folder is the start folder
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedPatientDlg&>(d);
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    dialog.OnOK();
    return dialog.result();
  });
  modal.Queue([](QDialog&) { return int(QDialog::Rejected); });  // the visits of a patient with several

  bundora::CBundoraApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(app.Package().patient.regNo, "1");
  auto command = [&](const char* name) {
    QAction* action = app.MainFrame()->findChild<QAction*>(name);
    EXPECT_TRUE(action && action->isEnabled()) << name;
    if (action) action->trigger();
    return qobject_cast<bundora::CCrFollow*>(app.Workspace().Views().Find(bundora::kCaseView));
  };
  QPointer<bundora::CCrFollow> caseRecord = command("fullCaseRecord");
  ASSERT_TRUE(caseRecord);
  EXPECT_EQ(caseRecord->windowTitle(), "Full Case Record -- Mrs. Lena Fairholm");
  bundora::CCrFollow* followups = command("followup");
  ASSERT_TRUE(followups);
  EXPECT_FALSE(caseRecord);  // closed before the next page opened
  EXPECT_EQ(followups->windowTitle(), "Patient Followup -- Mrs. Lena Fairholm");
  EXPECT_EQ(app.Workspace().Area()->subWindowList().size(), 1);
  EXPECT_TRUE(prompts.Requests().empty());

  app.CloseAllViews();
  EXPECT_TRUE(app.Workspace().Area()->subWindowList().isEmpty());
  EXPECT_EQ(app.Workspace().Views().Find(bundora::kCaseView), nullptr);
  EXPECT_EQ(app.ExitInstance(), 0);
  fs::current_path(started);
}
