#pragma once
// Files deleted together with rows of the patient database: inside the transaction each file is only moved
// into a folder of pending deletions; after the commit they are deleted, and when the transaction fails they
// go back where they were. So a rolled-back deletion loses no file.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace carnelio {

class PendingDeletion {
 public:
  // `folder` is made when the first file is set aside; it must lie on the files' file system.
  explicit PendingDeletion(std::filesystem::path folder) : m_folder(std::move(folder)) {}
  ~PendingDeletion();  // not committed: every file goes back
  PendingDeletion(const PendingDeletion&) = delete;
  PendingDeletion& operator=(const PendingDeletion&) = delete;

  // Sets an existing file aside; a missing file is skipped. Throws std::runtime_error(`failure`) when the file is
  // there but cannot be moved.
  void Remove(const std::filesystem::path& file, const std::string& failure);
  // Deletes the files set aside.
  void Commit();

 private:
  std::filesystem::path m_folder;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_moved;  // from, to
  bool m_committed = false;
};

}  // namespace carnelio
