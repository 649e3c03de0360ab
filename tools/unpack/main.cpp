// UnPack: restores Pack.exe from the compressed case package Pack.exe.ppm. On a terminal it says what it restores
// and how far it is; started without one (from a file manager) it tells the outcome in a desktop notification,
// else in "UnPack.log" beside itself.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/DesktopTalk.h"
#include "suite/archive/PpmdFile.h"
#include "tools/unpack/PackageRestorer.h"

namespace {

constexpr const char* kTitle = "Bundora case package";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path ownFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) ownFolder = fs::current_path();
  const bool terminal = platform::StartedFromTerminal();
  const auto tell = [&](const std::string& text, bool error) {
    platform::TellUser(terminal, kTitle, text, ownFolder / "UnPack.log", error);
  };

  suite::RestoreRequest request;
  if (!suite::ParseRestoreArguments(std::vector<std::string>(argv + 1, argv + argc), ownFolder, request)) {
    tell("usage: UnPack [package [folder]]\n"
         "Restores Pack.exe from the package (Pack.exe.ppm beside this program when none is named)\n"
         "into the folder (this program's folder when none is named).",
         true);
    return 2;
  }
  try {
    std::function<void(int)> progress;
    if (terminal) {
      std::cout << "Restoring Pack.exe from " << request.package.string() << " into " << request.folder.string()
                << "\n";
      progress = [shown = -1](int percent) mutable {
        if (percent == shown) return;
        shown = percent;
        std::cout << "\r" << percent << "% " << std::flush;
      };
    }
    fs::path restored = suite::RestorePackage(request.package, request.folder, progress);
    if (terminal) std::cout << "\r100%\n";
    tell("Restored " + restored.string() + ".", false);
    return 0;
  } catch (const std::exception& e) {
    if (terminal) std::cout << "\n";
    tell(e.what(), true);
    return 1;
  }
}
