#pragma once
// A data root with what a case package takes from it (the tables, two patients' case files) and a folder
// with the programs it carries: a stand-in viewer and the suite's built stub and restorer.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lumetra/patients/CasePackage.h"
#include "platform/base/TempDir.h"

namespace lumetra::packagetest {

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::filesystem::path BuiltProgram(const char* name) {
  return std::filesystem::path(std::getenv("LUMETRA_BUILD_DIR")) / "bin" / name;
}

struct PackageRoot {
  PackageRoot() {
    for (const std::string& table : PackageTables()) {
      std::string relative = table;
      if (auto cut = relative.find('\\'); cut != std::string::npos) relative[cut] = '/';
      WriteText(root / relative, "table " + table);
    }
    WriteText(root / "Patdata" / "1.cas", "case of 1");
    WriteText(root / "Patdata" / "1.rsy", "symptoms of 1");
    WriteText(root / "Patdata" / "2.rsy", "symptoms of 2");
    WriteText(programs / "Bundora", "the viewer");
    std::filesystem::create_directories(destination);
  }
  PackagePrograms Programs() const { return {programs / "Bundora", BuiltProgram("Pack"), BuiltProgram("UnPack")}; }

  platform::TempDir tmp;
  std::filesystem::path root = tmp / "root";
  std::filesystem::path programs = tmp / "programs";
  std::filesystem::path destination = tmp / "dest";
};

}  // namespace lumetra::packagetest
