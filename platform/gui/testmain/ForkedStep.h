#pragma once
// The explorer's last step of a road taken in a child process: the child shares the world as the road left it,
// takes one action, checks, tells the parent and ends; the world's folders are put back after it, so that the
// next action starts from the same world.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/testmain/Explorer.h"

namespace platform::testing {

// The files under some folders, to put back in place what a child process changed. A file is rewritten in
// place (its inode stays: the parent's open handles see the content again), one made since is removed.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(const std::vector<std::filesystem::path>& folders);
  void Restore() const;

 private:
  struct File {
    std::string content;
    std::filesystem::file_time_type written;
  };
  std::vector<std::filesystem::path> m_folders;
  std::map<std::filesystem::path, File> m_files;
  std::set<std::filesystem::path> m_others;  // folders and links, kept as they are
};

// What the child reported: whether the action was possible, and what differed (or was thrown, or failed in a
// test assertion). Nothing when the child did not answer in time (the caller then runs the step itself).
struct ForkedOutcome {
  bool possible = false;
  std::string failure;
};
std::optional<ForkedOutcome> TakeStepInChild(ExplorerRun& run, std::size_t action, int timeoutSeconds);

}  // namespace platform::testing
