#pragma once
// One sample data root for a test program's Folvane windows, built on first use; each test's settings file is a
// fresh copy of the sample's, so what a test writes stays with it.
#include <cstdlib>
#include <filesystem>

#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {

class FolvaneSampleRoot {
 public:
  FolvaneSampleRoot() {
    static platform::TempDir shared;
    static const bool built = [] {
      sampledata::BuildSampleDataRoot(shared / "root", shared / "LumetraD.ini");
      return true;
    }();
    (void)built;
    root_ = shared / "root";
    std::filesystem::copy_file(shared / "LumetraD.ini", settings_ / "LumetraD.ini");
    ::setenv("LUMETRA_CONFIG_DIR", settings_.Path().c_str(), 1);
    platform::ClearDataPathCache();
  }
  ~FolvaneSampleRoot() { ::unsetenv("LUMETRA_CONFIG_DIR"); }

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path SettingsFile() const { return settings_ / "LumetraD.ini"; }

 private:
  std::filesystem::path root_;
  platform::TempDir settings_;
};

}  // namespace folvane
