#pragma once
// The sample data root every test of one test program shares: built the first time a suite asks for it, with
// the settings file beside it; each test gets a fresh application over it.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"
#include "suite/patients/tests/QuickPassword.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra::sampletest {

inline platform::TempDir& SampleDir() {
  static platform::TempDir dir;
  return dir;
}

// The shared folder, with the sample root built there the first time (its physician's password hashed at the least
// cost: the tests log in often).
inline const std::filesystem::path& BuiltSampleDir() {
  if (!std::filesystem::exists(SampleDir() / "root")) {
    sampledata::BuildSampleDataRoot(SampleDir() / "root", SampleDir() / "LumetraD.ini");
    platform::db::Database db =
        platform::db::OpenPatientDatabase(SampleDir() / "root", platform::db::OpenMode::ExistingOnly);
    suite::testing::SetQuickPhysicianPassword(db, sampledata::kSamplePhysicianId, sampledata::kSamplePassword);
  }
  return SampleDir().Path();
}

// Points the settings at the shared folder and builds the sample root there once.
inline void UseSharedSampleRoot() { ::setenv("LUMETRA_CONFIG_DIR", BuiltSampleDir().c_str(), 1); }

// A copy of the shared root and its settings file in `dir` (as `root` and `LumetraD.ini`), for a test that
// changes files or settings; the copied settings name the copied folders.
inline void CopySharedSampleRoot(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::copy(BuiltSampleDir() / "root", dir / "root", fs::copy_options::recursive);
  fs::copy_file(SampleDir() / "LumetraD.ini", dir / "LumetraD.ini", fs::copy_options::overwrite_existing);
  platform::ProfileFile settings(dir / "LumetraD.ini");
  settings.WriteString("PathForData", "path", (dir / "root").string());
  settings.WriteString("PathForData", "pathmatmed", (dir / "root" / "matmed").string());
}

// A fresh application over the shared root: its data and materia medica folders set, no table loaded yet.
inline std::unique_ptr<CLumetraApp> MakeSampleApp() {
  platform::ClearDataPathCache();
  auto app = std::make_unique<CLumetraApp>();
  app->m_szDataPath = SampleDir() / "root";
  app->m_szMatMedPath = SampleDir() / "root" / "matmed";
  return app;
}

// Starts the program's application on the shared root as the sample physician does, typing her password into
// the login dialog; false when the start failed.
inline bool StartOnSharedSampleRoot(CLumetraApp& app, platform::ScriptedModalRunner& runner) {
  UseSharedSampleRoot();
  platform::ClearDataPathCache();
  runner.Queue([](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText(sampledata::kSamplePassword);
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  });
  return app.InitInstance();
}

}  // namespace lumetra::sampletest
