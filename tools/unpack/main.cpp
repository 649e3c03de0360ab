// UnPack: restores Pack.exe from the compressed case package Pack.exe.ppm.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "suite/patients/PpmdFile.h"
#include "tools/unpack/PackageRestorer.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path ownFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) ownFolder = fs::current_path();

  suite::RestoreRequest request;
  if (!suite::ParseRestoreArguments(std::vector<std::string>(argv + 1, argv + argc), ownFolder, request)) {
    std::cerr << "usage: UnPack [package [folder]]\n"
                 "Restores Pack.exe from the package (Pack.exe.ppm beside this program when none is named)\n"
                 "into the folder (this program's folder when none is named).\n";
    return 2;
  }
  try {
    fs::path restored = suite::RestorePackage(request.package, request.folder);
    std::cout << "Restored " << restored.string() << ".\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
