#pragma once
// A data root with what a case package takes from it (the tables, two patients' case files) and a folder
// with the programs it carries: a stand-in viewer and the suite's built stub and restorer.
#include <filesystem>
#include <fstream>
#include <string>

#include "suite/patients/CasePackage.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"

namespace suite::packagetest {

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The tables under `root`, the case files of patient 1 (".cas", ".rsy") and 2 (".rsy" only), and in
// `programs` a stand-in for the viewer a package carries beside copies of the built "Pack" and "UnPack".
inline void WritePackageSources(const std::filesystem::path& root, const std::filesystem::path& programs) {
  for (const std::string& table : PackageTables()) {
    std::string relative = table;
    if (auto cut = relative.find('\\'); cut != std::string::npos) relative[cut] = '/';
    WriteText(root / relative, "table " + table);
  }
  WriteText(root / "Patdata" / "1.cas", "case of 1");
  WriteText(root / "Patdata" / "1.rsy", "symptoms of 1");
  WriteText(root / "Patdata" / "2.rsy", "symptoms of 2");
  WriteText(PackagePrograms::Beside(programs).viewer, "the viewer");
  for (const char* program : {"Pack", "UnPack"})
    std::filesystem::copy_file(platform::BuiltProgram(program), programs / program,
                               std::filesystem::copy_options::overwrite_existing);
}

struct PackageRoot {
  PackageRoot() {
    WritePackageSources(root, programs);
    std::filesystem::create_directories(destination);
  }
  PackagePrograms Programs() const { return PackagePrograms::Beside(programs); }

  platform::TempDir tmp;
  std::filesystem::path root = tmp / "root";
  std::filesystem::path programs = tmp / "programs";
  std::filesystem::path destination = tmp / "dest";
};

}  // namespace suite::packagetest
