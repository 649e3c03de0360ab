#pragma once
// Advisory locks (flock) that programs of the suite take around a read-modify-write of a shared file, held for
// the object's lifetime.
#include <filesystem>
#include <string>

namespace platform {

// The companion lock file of `file`: "<file>.lock" beside the file WrittenFileOf leads to. Throws IoError when
// WrittenFileOf refuses the link.
std::filesystem::path LockFileOf(const std::filesystem::path& file);

// An exclusive lock on the companion lock file "<file>.lock" beside `file` (beside the file it leads to, when it
// is a symbolic link that WrittenFileOf follows), created when missing; a lock file that is a link is not opened.
// The settings, the favourites and the case files are changed under it.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when the lock file could not be opened or created; Why() then says why.
  bool Held() const { return fd_ >= 0; }
  const std::string& Why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

// A lock on a folder itself, so nothing is created beside the files. A folder that cannot be opened goes
// unlocked (no program can write in it either).
class FolderLock {
 public:
  // ExclusiveIfFree: exclusive when no one holds the folder at once, else none (Held() is false).
  enum class Mode { Shared, Exclusive, ExclusiveIfFree };
  FolderLock(const std::filesystem::path& folder, Mode mode);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Changes the lock held to `mode` (Shared or Exclusive); not at once: another program may take the folder
  // in between.
  void Change(Mode mode);

 private:
  int fd_ = -1;
};

}  // namespace platform
