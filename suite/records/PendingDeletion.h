#pragma once
// Files deleted together with rows of the patient database: inside the transaction each file is only moved
// into a folder of this deletion's own; after the commit they are deleted, and when the transaction fails they
// go back where they were. So a rolled-back deletion loses no file.
// A journal in that folder names the deletion (its marker) and every file moved, written before the move: after a
// kill, RecoverPendingDeletions asks whether the rows went (the marker's test) and deletes the files or puts them
// back.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/FileLock.h"

namespace suite {

class PendingDeletion {
 public:
  // `folder` (the pending deletions of a data root) gets a folder of this deletion's own when the first file is
  // set aside; it must lie on the files' file system. `marker` names what is deleted ("patient 12").
  PendingDeletion(std::filesystem::path folder, std::string marker);
  ~PendingDeletion();  // not committed: every file goes back
  PendingDeletion(const PendingDeletion&) = delete;
  PendingDeletion& operator=(const PendingDeletion&) = delete;

  // Sets an existing file aside; a missing file is skipped. Throws std::runtime_error(`failure`) when the file is
  // there but cannot be moved.
  void Remove(const std::filesystem::path& file, const std::string& failure);
  // Deletes the files set aside.
  void Commit();

 private:
  void Open(const std::string& failure);

  std::filesystem::path m_folder, m_own;
  std::string m_marker;
  std::unique_ptr<platform::FolderLock> m_lock;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_moved;  // from, to
  bool m_committed = false;
};

struct DeletionOutcome {
  bool finished = false;                   // the rows had gone, and the files went too; else they went back
  std::vector<std::filesystem::path> files;  // where the files of the deletion were
  // Undone: the places where a file had been written after the break; the newer file stayed there, and the file
  // set aside for each was kept in a folder beside ("Patdata/Kept <date> <time>"), at `keptAside`.
  std::vector<std::filesystem::path> keptNewer;
  std::vector<std::filesystem::path> keptAside;
};
// Finishes (the rows went: `deleted(marker)`) or undoes the deletions in `folder` that a kill broke off and that no
// program holds. Returns what was done, one entry each; never throws.
std::vector<DeletionOutcome> RecoverPendingDeletions(const std::filesystem::path& folder,
                                                     const std::function<bool(const std::string&)>& deleted);

}  // namespace suite
