#include "platform/base/OwnFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/BinaryIO.h"

namespace platform {

void MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return;
  if (folder.has_parent_path() && folder.parent_path() != folder) MakeOwnerOnlyFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0) {
    const int error = errno;  // the look that follows sets its own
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

}  // namespace platform
