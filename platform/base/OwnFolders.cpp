/*
 * Makes folders with owner-only mode and checks whose a folder is, by name or through a
 * descriptor. A check by name tells only what stands there at that moment, while HeldFolder keeps
 * the directory open, so its later checks and paths stay with that directory. A failed open leaves
 * fd_ at -1 and the reason in why_, so IsOpen() comes before any use of the paths.
 */
#include "platform/base/OwnFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/BinaryIO.h"
#include "platform/base/FaultPoints.h"

namespace platform {

void MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return;
  // Parents come first, as mkdir makes one level: for "a/b/c" where "a" stands, "a/b" is made,
  // then "a/b/c". "/" is its own parent and must not recurse.
  if (folder.has_parent_path() && folder.parent_path() != folder) MakeOwnerOnlyFolder(folder.parent_path());
  if (FaultAt(FaultKind::Folder, folder.c_str()) || ::mkdir(folder.c_str(), 0700) != 0) {
    const int error = errno;  // the look that follows sets its own
    // Another process may have made the folder since the first look; that counts as success.
    if (!std::filesystem::is_directory(folder, ec))
      throw IoError("Unable to create the folder:\n" + folder.string(), std::strerror(error));
  }
}

std::string NotOwnFolderReason(const std::filesystem::path& named) {
  // "folder/" would be looked at through a link; the folder's own entry is what is checked.
  const std::filesystem::path folder = named.has_filename() ? named : named.parent_path();
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return std::string("it cannot be reached (") + std::strerror(errno) + ")";
  if (S_ISLNK(st.st_mode)) return "it is a link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) return "it belongs to another account";
  return {};
}

HeldFolder::HeldFolder(const std::filesystem::path& named) {
  const std::filesystem::path folder = named.has_filename() ? named : named.parent_path();
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ >= 0) return;
  const int error = errno;  // the look that follows sets its own
  struct stat st {};
  // Opening a link with O_DIRECTORY and O_NOFOLLOW can fail with ENOTDIR instead of ELOOP, so the
  // entry itself is looked at before ENOTDIR is believed.
  if (error == ELOOP || (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
    why_ = "it is a link";
  else if (error == ENOTDIR)
    why_ = "it is not a folder";
  else
    why_ = std::string("it cannot be reached (") + std::strerror(error) + ")";
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

// The source gives up its descriptor, so that only one destructor closes it.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(other.fd_), why_(std::move(other.why_)) { other.fd_ = -1; }

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    why_ = std::move(other.why_);
    other.fd_ = -1;
  }
  return *this;
}

// The system's own name of the open descriptor: a lookup through it starts in the folder held.
std::filesystem::path HeldFolder::Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

std::filesystem::path HeldFolder::Where() const {
  std::error_code ec;
  const std::filesystem::path where = std::filesystem::read_symlink(Path(), ec);
  return ec || !where.is_absolute() ? std::filesystem::path() : where;
}

// Link and file type need no check here: the open refused both.
std::string HeldFolder::NotOwnReason() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return std::string("it cannot be reached (") + std::strerror(errno) + ")";
  if (st.st_uid != ::geteuid()) return "it belongs to another account";
  return {};
}

}  // namespace platform
