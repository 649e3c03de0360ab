#pragma once
// For tests that interleave programs through their file locks: how many lock requests wait on a file or folder,
// as the kernel lists them.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace platform {

inline int LockWaitersOn(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  int waiters = 0;
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) ++waiters;
  return waiters;
}

// Waits, ten seconds at most, until `count` requests wait on `path` or `stop` says there is no more to wait
// for. False when neither came.
inline bool AwaitLockWaiters(const std::filesystem::path& path, int count, const std::function<bool()>& stop = {}) {
  for (int i = 0; i < 1000; ++i) {
    if (LockWaitersOn(path) >= count || (stop && stop())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace platform
