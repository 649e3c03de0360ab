/*
 * Holds flock locks through open descriptors: fd_ stays at -1 when there is no lock file or folder
 * open, and closing it lets the lock go. Each object that keeps a descriptor is noted once in the
 * process's count of held locks and taken off once in its destructor.
 */
#include "platform/base/FileLock.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/FaultPoints.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

void Take(int fd, int operation) {
  // A signal can interrupt the wait, which then starts again.
  while (::flock(fd, operation) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
  std::filesystem::path lockPath = WrittenFileOf(file);  // one lock whichever link leads to the file
  return lockPath += ".lock";
}

FileLock::FileLock(const std::filesystem::path& file) {
  std::filesystem::path lockPath;
  try {
    lockPath = LockFileOf(file);
  } catch (const IoError& e) {
    why_ = e.what();
    return;
  }
  // A planned fault sets errno as open would, so the message below serves both.
  fd_ = FaultAt(FaultKind::Create, lockPath.c_str())
            ? -1
            : ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    why_ = "cannot lock " + lockPath.string() + ": " + std::strerror(errno);
    return;
  }
  Take(fd_, LOCK_EX);
  NoteLockTaken();
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  ::close(fd_);
  NoteLockLetGo();
}

FolderLock::FolderLock(const std::filesystem::path& folder, Mode mode) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mode != Mode::ExclusiveIfFree) {
    Change(mode);
  } else if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    // Held() is then false, and the destructor does not take off a lock that was never noted.
    fd_ = -1;
  }
  if (fd_ >= 0) NoteLockTaken();
}

void FolderLock::Change(Mode mode) {
  if (fd_ >= 0) Take(fd_, mode == Mode::Shared ? LOCK_SH : LOCK_EX);
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  ::close(fd_);
  NoteLockLetGo();
}

}  // namespace platform
