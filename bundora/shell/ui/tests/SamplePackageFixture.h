#pragma once
// Bundora started in the sample package as a user starts it: the first patient is chosen, and the visits dialog
// that follows gets the handler the test gives.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <filesystem>

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

class StartedInSamplePackage : public ::testing::Test {
 protected:
  // Started in the sample root's package folder, or in `folder` (as SamplePackageOutsideTheRoot made it).
  void Start(platform::ModalHandler visits, const std::filesystem::path& folder = {}) {
    if (folder.empty()) sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
    // The package folder is the start folder.
    std::filesystem::current_path(folder.empty() ? tmp / "root" / "Package" : folder);
    modal.Queue([](QDialog& d) {
      auto& dialog = dynamic_cast<bundora::CPackedPatientDlg&>(d);
      dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
      dialog.OnOK();
      return dialog.result();
    });
    modal.Queue(std::move(visits));  // the first patient has several visits
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(app.Package().patient.regNo, "1");
  }
  // Started, with Rep_Table chosen in the visits dialog: the repertorisation table of the loaded visit.
  suite::CRepView* StartOnRepTable() {
    Start([](QDialog& d) {
      auto& dialog = dynamic_cast<bundora::CPackedSymptomsDlg&>(d);
      dialog.OnRepTable();
      return dialog.result();
    });
    return app.Workspace().Views().FindAs<suite::CRepView>(bundora::kBundoraRepView);
  }
  // The sample package copied into a folder of its own outside the data root, where a package may be extracted
  // (no folder inside the practice's data takes one).
  std::filesystem::path SamplePackageOutsideTheRoot() {
    sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
    const std::filesystem::path folder = tmp / "viewer";
    std::filesystem::copy(tmp / "root" / "Package", folder, std::filesystem::copy_options::recursive);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder;
  }
  ~StartedInSamplePackage() override {
    app.ExitInstance();
    std::filesystem::current_path(started);
  }

  platform::TempDir tmp;
  const std::filesystem::path started = std::filesystem::current_path();
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
  bundora::CBundoraApp app;
};
