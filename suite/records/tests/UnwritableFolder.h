#pragma once
// A folder no file can be made in, also for root (who passes over permissions): it is made immutable where the
// file system allows, else read-only. The folder is writable again when the object goes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/tests/ImmutableFile.h"

namespace suite {

class UnwritableFolder {
 public:
  explicit UnwritableFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    if (::geteuid() == 0) {
      m_immutable = SetImmutable(true);
    } else {
      std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
  }
  ~UnwritableFolder() { Release(); }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // False when the folder could not be made unwritable (a file system without the immutable flag, as root).
  bool Made() const { return ::geteuid() != 0 || m_immutable; }
  void Release() {
    if (m_immutable) m_immutable = !SetImmutable(false);
    if (::geteuid() != 0) std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
  }

 private:
  bool SetImmutable(bool on) { return platform::SetImmutable(m_folder, on); }

  std::filesystem::path m_folder;
  bool m_immutable = false;
};

}  // namespace suite
