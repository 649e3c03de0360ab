#pragma once
// A command that replaces many files of a folder at once (a backup, a restore) goes through a switch, so that
// after a kill at any point the folder holds wholly the old state or wholly the new one:
//   1. everything new is written into a hidden work folder inside the folder (never beside the live files);
//   2. a journal in the work folder names each staged file and its place, and a marker the command gives;
//   3. the command commits (renames its new database into place, or commits its transaction);
//   4. the staged files are renamed into their places, and the work folder goes.
// The command holds a lock on the work folder while it runs. Whoever finds a work folder that no one holds
// (the next start, the next command on that folder) finishes or undoes it: without a journal nothing was
// switched and the folder goes; with one, the command's own test of its marker says whether it committed, and
// the rest of the files are placed, or the folder goes.
// A place whose file changed after the journal was written (a save made after a break) is never replaced: the
// newer file is kept, and named.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/records/BackupFiles.h"
#include "platform/base/FileLock.h"

namespace suite {

// A file to stage that cannot be read: a command may leave it out and go on.
class UnreadableSource : public FileCopyError {
 public:
  using FileCopyError::FileCopyError;
};

// The work folder could not be written (full, read-only, gone): the command fails whole. `Errno()` says why.
class StagingWriteError : public FileCopyError {
 public:
  StagingWriteError(const std::string& message, int error) : FileCopyError(message), m_errno(error) {}
  int Errno() const { return m_errno; }

 private:
  int m_errno;
};

// One line of a switch's journal.
struct SwitchEntry {
  std::string copy;   // its name in the work folder; empty: the place's file goes
  std::string place;  // its name under the root
  std::string found;  // what the place held when the journal was written; empty when not known
};

class FileSwitch {
 public:
  // Makes `root`/`workName` new, owner-only, and holds it. Throws FileCopyError when a work folder of that name is
  // there (another program's: recover one no one holds first), StagingWriteError when the folder cannot be
  // written.
  FileSwitch(std::filesystem::path root, const std::string& workName);
  // Without Finish: a switch that did not commit is removed whole; a committed one is left for recovery.
  ~FileSwitch();
  FileSwitch(const FileSwitch&) = delete;
  FileSwitch& operator=(const FileSwitch&) = delete;

  const std::filesystem::path& Work() const { return m_work; }
  // Copies `source` (when it is a file) into the work folder to be placed at `name` under the root. Returns false
  // when `source` is not there. Throws UnreadableSource when it cannot be read, StagingWriteError when the copy
  // cannot be written.
  bool Stage(const std::filesystem::path& source, const std::string& name);
  // The file at `name` under the root goes when the switch is placed (an older copy of a file that was left out).
  void Drop(const std::string& name);
  // Registers a file the caller writes itself into the work folder, to be placed at `name`; returns its path.
  std::filesystem::path StagedPath(const std::string& name);
  // Writes the journal with `marker`: from now on a recovery may finish the switch. A place that holds a folder
  // is refused here, before the command commits. Throws FileCopyError.
  void Ready(const std::string& marker);
  // The command's own commit is done: the destructor no longer undoes.
  void Committed() { m_committed = true; }
  // Places the staged files and removes the work folder; returns the places kept because they changed after
  // Ready. Throws FileCopyError, leaving the rest for recovery.
  std::vector<std::filesystem::path> Finish();

 private:
  std::filesystem::path m_root, m_work;
  std::unique_ptr<platform::FolderLock> m_lock;
  std::vector<SwitchEntry> m_staged;
  int m_next = 0;  // the name of the next copy
  bool m_committed = false, m_finished = false;
};

enum class SwitchOutcome { Nothing, Finished, Undone, Busy, Failed };

// Finishes or undoes the switch `root`/`workName` that no program holds; `committed(marker)` says whether its
// command committed. The places kept because they were written after the break are added to `keptNewer`. When
// `wanted` is given, a staged file is placed only where it says yes (a place the rows still name).
// Never throws: a switch that cannot be finished is Failed and left as it is.
SwitchOutcome RecoverSwitch(const std::filesystem::path& root, const std::string& workName,
                            const std::function<bool(const std::string& marker)>& committed,
                            std::vector<std::filesystem::path>* keptNewer = nullptr,
                            const std::function<bool(const std::string& place)>& wanted = {});

// Renames `from` to `to` only when nothing is at `to`; false (and `from` stays) when something is.
// Throws std::system_error on any other failure.
bool RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// A point of a command's work where a test may break it off (a kill); nothing happens unless a test set it.
void BreakPoint(const char* where);
void SetBreakPointHook(std::function<void(const char* where)> hook);

}  // namespace suite
