#pragma once
// The sample data root (built once per test program) and a search engine over its word index.
#include <filesystem>
#include <memory>
#include <string>

#include "suite/repertory/RepSrCls.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace suite::sampleindex {

inline const std::filesystem::path& Root() {
  static platform::TempDir tmp;
  static const std::filesystem::path root = [] {
    sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
    return tmp / "root";
  }();
  return root;
}

inline std::unique_ptr<CRepSrCls> Engine() {
  platform::ProfileFile settings(Root().parent_path() / "cfg" / "LumetraD.ini");
  return std::make_unique<CRepSrCls>(Root(), std::stoi(settings.GetString("IndexSize", "RepRecSize", "0")));
}

}  // namespace suite::sampleindex
