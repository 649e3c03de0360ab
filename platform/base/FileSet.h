#pragma once
// Files that belong together (a chapter's four files, the two remedy property files) replaced as one, so that
// a program killed at any moment leaves either the whole old set or the whole new one.
//
// A write, under an exclusive lock on the folder of the set's first file:
//   1. every new content goes to a new file ".<name>.tmp-<token>" beside its file (made by the write, never a file
//      or link found there; the token is random, one per write) and is flushed to disk;
//   2. a journal "<name>.journal" is written beside the set's first file in each of its folders, naming the
//      token and the whole set (every file's path relative to the journal's folder, first file first), so that
//      the set and its temporaries are found again through any path to its folders;
//   3. the temporaries are renamed over the files and the folders flushed;
//   4. the journals are removed.
// A journal exists only once every new content is on disk, so whoever finds one completes the set by renaming
// the temporaries that are left (roll forward); a temporary without a journal is the remains of a write that
// never reached step 2 and is removed (roll back): it is found by the names of the set's own files. Readers do this through FileSetReading before they open
// files of a set. The files themselves are never changed by any of it, byte for byte.
#include <filesystem>
#include <span>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/FileLock.h"

namespace platform {

// Replaces `files` as one set (see above). The first file's folder holds the lock; every writer of a set must
// name the same file first. A member that is a link is written where it leads only as WrittenFileOf allows. A failure before the journal is written leaves the old set and throws IoError; a
// failure after it throws IoError and leaves the journal, so the next reader completes the new set.
void ReplaceFileSet(std::span<const FileContent> files, unsigned mode = 0644);

// Before opening files of a set: completes an interrupted write of the set `set` (every file of it, the first
// first), rolling it forward when a journal is left and removing stray temporaries otherwise, then holds a
// shared lock on the first file's folder, so no writer replaces the set while the reader opens its files and
// the files opened all come from one generation. Cheap when there is nothing to do: a few file-status look-ups.
// A set that cannot be completed (a rename refused) is read as it is.
class FileSetReading {
 public:
  explicit FileSetReading(std::span<const std::filesystem::path> set);

 private:
  FolderLock lock_;
};

// A read-modify-write of a set: completes an interrupted write as FileSetReading does, then holds the set's
// exclusive lock until it goes, so that no other program changes the set between the read and Replace.
class FileSetUpdate {
 public:
  explicit FileSetUpdate(std::span<const std::filesystem::path> set);

  // Replaces the set as ReplaceFileSet does, under the lock already held; `files` name the same first file.
  void Replace(std::span<const FileContent> files, unsigned mode = 0644);

 private:
  FolderLock lock_;
};

// For a reader that knows only one file of a set, the set's first in its folder: completes the set when that
// file's journal is left. Stray temporaries are left to the readers and writers that know the whole set. Safe
// under a FileSetReading of the set: a reader of several files of it holds one and reads them all under it.
void CompleteFileSetOf(const std::filesystem::path& file);

// The journal of a set member, and the temporary that an older writer, whose journal names no token, left.
std::filesystem::path FileSetJournalOf(const std::filesystem::path& file);
std::filesystem::path FileSetTemporaryOf(const std::filesystem::path& file);

}  // namespace platform
