#pragma once
// The explorer's last step of a road taken in a child process: the child shares the world as the road left it,
// takes one action, checks, tells the parent and ends; the world's folders are put back after it, so that the
// next action starts from the same world.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/testmain/Explorer.h"

namespace platform::testing {

// The files under some folders, to put back in place what a child process changed, as a fresh replay of the road
// would find them: the same content and times, and the same files (device and inode, which a program compares to
// tell its own file from one another window put in its place). Each file is held by a hard link beside the
// folders, so that one the child removed or renamed another over is linked back; a folder the child renamed is
// renamed back; a link is made again where it was; one made since is removed.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(const std::vector<std::filesystem::path>& folders);
  ~FolderSnapshot();
  FolderSnapshot(const FolderSnapshot&) = delete;
  FolderSnapshot& operator=(const FolderSnapshot&) = delete;
  void Restore() const;
  const std::vector<std::filesystem::path>& Folders() const { return m_folders; }

 private:
  struct Entry {
    enum class Kind { File, Folder, Link } kind = Kind::File;
    std::uint64_t device = 0, inode = 0;
    std::filesystem::perms permissions{};
    std::string content;                  // a file's bytes; a link's target
    std::filesystem::file_time_type written;
    std::filesystem::path held;           // a file's hard link in m_holding (empty where none could be made)
  };
  std::map<std::filesystem::path, Entry> Walk() const;  // what is under the folders now (content not read)
  bool RenameFoldersBack() const;
  void PutBack(const std::filesystem::path& path, const Entry& was) const;

  std::vector<std::filesystem::path> m_folders;
  std::map<std::filesystem::path, Entry> m_entries;
  std::filesystem::path m_holding;  // beside the first folder, on its file system
};

// What the child reported: whether the action was possible, and what differed (or was thrown, or failed in a
// test assertion). Nothing when the child did not answer in time (the caller then runs the step itself).
struct ForkedOutcome {
  bool possible = false;
  std::string failure;
};
std::optional<ForkedOutcome> TakeStepInChild(ExplorerRun& run, std::size_t action, int timeoutSeconds);

// How a child process ended: what it answered ("" when it ended without answering) and how it ended.
struct ChildEnd {
  std::string answer;
  int exitStatus = -1;  // -1 when a signal ended it
  std::string how;      // "status 0", "signal 9"
};
// Runs `body` in a child process that shares this process's state as it stands, and ends it there; what `body`
// returned is its answer. Nothing when the child did not answer in time (it is killed).
std::optional<ChildEnd> RunInChild(const std::function<std::string()>& body, int timeoutSeconds);
// The current test's assertions that failed since it had `before` parts (TestPartsSoFar), each after "; ".
int TestPartsSoFar();
std::string FailedAssertionsSince(int before);

}  // namespace platform::testing
