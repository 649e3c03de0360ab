#pragma once
// Files and folders of another account of the machine, for tests of what the programs refuse to write through:
// made by this account and given to "nobody" (uid 65534). Only an account that may give files away can (root, as
// the tests run in CI); elsewhere a test says so and skips.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

inline constexpr uid_t kOtherAccount = 65534;
inline constexpr const char* kNoOtherAccount =
    "this account cannot give files to another account (uid 65534): run the tests as root to try them";

// Gives `path` (a link itself, not what it leads to) to the other account; false where this account may not.
inline bool GiveToOtherAccount(const std::filesystem::path& path) {
  return ::lchown(path.c_str(), kOtherAccount, kOtherAccount) == 0;
}

inline unsigned ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

}  // namespace platform
