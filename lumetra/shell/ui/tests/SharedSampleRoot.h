#pragma once
// The sample data root every test of one test program shares: built the first time a suite asks for it, with
// the settings file beside it; each test gets a fresh application over it.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra::sampletest {

inline platform::TempDir& SampleDir() {
  static platform::TempDir dir;
  return dir;
}

// Points the settings at the shared folder and builds the sample root there once.
inline void UseSharedSampleRoot() {
  ::setenv("LUMETRA_CONFIG_DIR", SampleDir().Path().c_str(), 1);
  if (!std::filesystem::exists(SampleDir() / "root"))
    sampledata::BuildSampleDataRoot(SampleDir() / "root", SampleDir() / "LumetraD.ini");
}

// A fresh application over the shared root: its data and materia medica folders set, no table loaded yet.
inline std::unique_ptr<CLumetraApp> MakeSampleApp() {
  platform::ClearDataPathCache();
  auto app = std::make_unique<CLumetraApp>();
  app->m_szDataPath = SampleDir() / "root";
  app->m_szMatMedPath = SampleDir() / "root" / "matmed";
  return app;
}

}  // namespace lumetra::sampletest
