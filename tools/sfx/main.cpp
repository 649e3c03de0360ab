// Pack: the extractor stub of the case package. Run as "Pack.exe [folder]": extracts the files archived behind
// it into the folder (asked for when none is named).
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/base/BinaryIO.h"
#include "tools/sfx/SfxExtractor.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string folder;
  if (argc > 2) {
    std::cerr << "usage: Pack.exe [folder]\nExtracts the case package into the folder.\n";
    return 2;
  }
  if (argc == 2) {
    folder = argv[1];
  } else {
    std::cout << "Folder to extract the case package into: " << std::flush;
    std::getline(std::cin, folder);
  }
  if (folder.empty()) {
    std::cerr << "No folder named; nothing extracted.\n";
    return 2;
  }
  try {
    const platform::Bytes self = platform::ReadFileBytes(fs::read_symlink("/proc/self/exe"));
    const auto names =
        suite::ExtractPackage(std::string_view(reinterpret_cast<const char*>(self.data()), self.size()), folder);
    std::cout << "Extracted " << names.size() << " files into " << folder << ".\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
