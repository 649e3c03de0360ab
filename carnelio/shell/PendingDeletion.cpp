/*
 * Carries out a file deletion in two steps that can be undone. Remove renames each file into a
 * holding folder and notes both paths, and then either Commit deletes the held files or the
 * destructor renames them back. Call Commit after the database transaction has committed, because
 * nothing can be restored afterwards.
 */
#include "carnelio/shell/PendingDeletion.h"

#include <stdexcept>
#include <system_error>

#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFolders.h"

namespace carnelio {

namespace fs = std::filesystem;

void PendingDeletion::Remove(const fs::path& file, const std::string& failure) {
  std::error_code ec;
  // symlink_status doesn't follow links, so a link whose target is gone still counts as present
  // and is moved itself.
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  try {
    platform::MakeOwnerOnlyFolder(m_folder);  // it holds the patient's files until the deletion is done
  } catch (const platform::IoError&) {
    throw std::runtime_error(failure);
  }
  // The running count keeps equal names from different folders apart: the first 1.cas becomes
  // 0-1.cas, and a second one moved next becomes 1-1.cas.
  const fs::path to = m_folder / (std::to_string(m_moved.size()) + "-" + file.filename().string());
  fs::rename(file, to, ec);
  if (ec) throw std::runtime_error(failure);
  m_moved.emplace_back(file, to);
}

void PendingDeletion::Commit() {
  m_committed = true;
  std::error_code ec;
  for (const auto& [from, to] : m_moved) fs::remove(to, ec);
  fs::remove(m_folder, ec);  // only when empty
}

PendingDeletion::~PendingDeletion() {
  if (m_committed) return;
  std::error_code ec;
  // The error_code overload keeps a failed rename from throwing out of the destructor, and the
  // loop goes on with the remaining files.
  for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) fs::rename(it->second, it->first, ec);
  fs::remove(m_folder, ec);
}

}  // namespace carnelio
