// Pack: the extractor stub of the case package. Run as "Pack.exe [folder]": extracts the files archived behind
// it into the folder. With no folder named, it asks for one: on the terminal it was started from; without one
// (started from a file manager) through the desktop's folder dialog, else it extracts beside itself into a
// folder named after it. Without a terminal the outcome is told in a desktop notification, else in "Pack.log"
// beside the package.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/base/BinaryIO.h"
#include "platform/base/DesktopTalk.h"
#include "tools/sfx/SfxExtractor.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Bundora case package";

void Tell(bool terminal, const fs::path& self, const std::string& text, bool error) {
  platform::TellUser(terminal, kTitle, text, self.parent_path() / "Pack.log", error);
}

// The folder to extract into, and what to say about how it was chosen; empty when none was chosen.
struct Destination {
  fs::path folder;
  std::string note;
};

Destination AskDestination(bool terminal, const fs::path& self) {
  std::string typed;
  if (terminal) {
    std::cout << "Folder to extract the case package into: " << std::flush;
    std::getline(std::cin, typed);
    return {typed, ""};
  }
  const fs::path beside = self.parent_path() / self.stem();
  const platform::FolderQuestion asked = platform::AskFolderOnDesktop("Folder to extract the case package into",
                                                                      self.parent_path());
  switch (asked.answer) {
    case platform::FolderQuestion::Chosen: return {asked.folder, ""};
    case platform::FolderQuestion::Cancelled: return {};
    case platform::FolderQuestion::NoDialog: break;
  }
  return {beside, " (no folder could be asked for, so the package was extracted beside itself)"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: Pack.exe [folder]\nExtracts the case package into the folder.\n";
    return 2;
  }
  const bool terminal = platform::StartedFromTerminal();
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const Destination destination = argc == 2 ? Destination{argv[1], ""} : AskDestination(terminal, self);
  if (destination.folder.empty()) {
    Tell(terminal, self, "No folder named; nothing extracted.", true);
    return 2;
  }
  try {
    // The running program itself, not whatever has its name now (in a folder others may write in).
    const platform::Bytes bytes = platform::ReadFileBytes("/proc/self/exe");
    // Opened once: whatever is put at its name from here on, the files go into the folder that was looked at.
    const platform::HeldFolder folder = destination.note.empty() ? suite::OpenChosenFolder(destination.folder)
                                                                 : suite::PrepareFolderBeside(destination.folder);
    const auto names =
        suite::ExtractPackage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), folder,
                              destination.folder);
    Tell(terminal, self,
         "Extracted " + std::to_string(names.size()) + " files into " + destination.folder.string() +
             destination.note + ".",
         false);
    return 0;
  } catch (const std::exception& e) {
    Tell(terminal, self, e.what(), true);
    return 1;
  }
}
