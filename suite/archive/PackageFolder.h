#pragma once
// The folder a case package is extracted into, as the extractor ("Pack.exe"), the restorer and the viewer share
// it. The folder keeps what the user put there: an extraction replaces or removes only package files, in steps:
//   1. the new files go into a working folder ".Pack.new.XXXXXX" of the owner's only inside the package folder
//      (so a folder the user may write in, inside one he may not, takes packages too), flushed to disk;
//   2. a journal in the working folder names the files to put in place and the earlier package's files to
//      remove;
//   3. each new file is renamed over its namesake (each file is replaced whole), the earlier package's other
//      files are removed, and the working folder goes.
// Whoever finds a working folder with a journal finishes the extraction (roll forward); one without a journal is
// what an extraction left that never reached step 2, and goes. The extractor holds the folder's exclusive lock
// throughout; a viewer holds it shared as long as it runs, so no package is extracted under a running viewer.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileLock.h"

namespace suite {

// The points an extraction passes, each heard with the file it concerns (empty for the journal and the end).
enum class ExtractionStep { FileWritten, JournalWritten, FilePutInPlace, FileRemoved, Finished };
using ExtractionObserver = std::function<void(ExtractionStep, const std::string& name)>;

class ExtractionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One extraction into an existing folder, under the folder's exclusive lock. Throws ExtractionError with the
// message for the user; before Commit the folder stays as it was.
class PackageFolderUpdate {
 public:
  // Takes the lock (refused while a viewer runs there or another extraction is under way), finishes what an
  // interrupted extraction left and makes the working folder. What is said names the folder `shown` (by default
  // `folder`; `folder` may be a path through a descriptor that holds it).
  explicit PackageFolderUpdate(std::filesystem::path folder, ExtractionObserver observe = {},
                               std::filesystem::path shown = {});
  ~PackageFolderUpdate();
  PackageFolderUpdate(const PackageFolderUpdate&) = delete;
  PackageFolderUpdate& operator=(const PackageFolderUpdate&) = delete;

  // The earlier package's own files in the folder (regular files or links, named by its "PatDet.txt").
  std::set<std::string> EarlierPackageFiles() const;
  // Writes a new file into the working folder; a program may be run by its owner and his group.
  void Add(const std::string& name, std::string_view bytes, bool program);
  // Puts the added files in place and removes `removed`.
  void Commit(const std::set<std::string>& removed);

 private:
  std::filesystem::path folder_, shown_;
  ExtractionObserver observe_;
  std::unique_ptr<platform::FolderLock> lock_;
  std::filesystem::path work_;
  std::set<std::string> added_;
  std::vector<std::string> put_;  // in the order added
};

// Finishes or clears what an interrupted extraction left in `folder` (see above). The caller holds the folder's
// lock, shared or exclusive; `observe` hears the steps it takes.
void FinishInterruptedExtraction(const std::filesystem::path& folder, const ExtractionObserver& observe = {});
// The same for a program that holds no lock there: done only when no viewer or extraction holds the folder.
void FinishInterruptedExtractionIfFree(const std::filesystem::path& folder);

// What a viewer holds while it shows the package of `folder`: waits while a package is being extracted there,
// then finishes an interrupted extraction.
std::unique_ptr<platform::FolderLock> HoldPackageFolder(const std::filesystem::path& folder);

}  // namespace suite
