// lumetra-sampledata ROOT [SETTINGS]: writes a complete sample data root into the empty or new folder ROOT
// and the settings file SETTINGS (default: LumetraD.ini in the suite's configuration folder) that points at it.
#include <iostream>

#include "platform/base/Profile.h"
#include "tools/sampledata/SampleData.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::cerr << "usage: lumetra-sampledata ROOT [SETTINGS]\n";
    return 2;
  }
  std::filesystem::path root = std::filesystem::absolute(argv[1]);
  std::filesystem::path settings = argc == 3 ? std::filesystem::absolute(argv[2]) : platform::SettingsFilePath();
  try {
    sampledata::BuildSampleDataRoot(root, settings);
    std::error_code ec;
    sampledata::AddPackagedViewer(root, std::filesystem::read_symlink("/proc/self/exe", ec).parent_path());
  } catch (const std::exception& e) {
    std::cerr << "lumetra-sampledata: " << e.what() << '\n';
    return 1;
  }
  std::cout << "sample data root " << root.string() << ", settings " << settings.string() << '\n';
  return 0;
}
