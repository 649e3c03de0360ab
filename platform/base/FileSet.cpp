#include "platform/base/FileSet.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

fs::path Beside(const fs::path& file, const std::string& name) { return FolderOf(file) / name; }

fs::path JournalTemporaryOf(const fs::path& file) {
  return Beside(file, "." + file.filename().string() + ".journal.tmp");
}

bool Exists(const fs::path& path) { return ::access(path.c_str(), F_OK) == 0; }

// A file of a set as the system finds it: a link followed to the file it leads to, in its folder's real path,
// so that every spelling of one folder (through a link, "x/.." after a link) gives one path, and "x/.." is
// the parent of where x leads, never x's own parent.
fs::path Member(const fs::path& file) {
  const fs::path written = WrittenFileOf(fs::absolute(file));
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(FolderOf(written), ec);
  return (ec ? FolderOf(written) : folder) / written.filename();
}

// The named files (an empty path names none) as members of a set.
std::vector<fs::path> Members(std::span<const fs::path> files) {
  std::vector<fs::path> out;
  for (const auto& file : files)
    if (!file.empty()) out.push_back(Member(file));
  return out;
}

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A journal names every file of its set relative to the journal's own folder, each followed by a NUL, so that a
// reader who reaches the folder by another path (a link, a share mounted elsewhere, a moved root) finds the set.
// The set's paths are real paths (Member), so a "../" in the text climbs out of the folder itself, as the
// system takes it from any path that reaches the folder.
std::string JournalText(const std::vector<fs::path>& set, const fs::path& folder) {
  std::string text;
  for (const auto& file : set) text.append(file.lexically_relative(folder).string()).push_back('\0');
  return text;
}

// The set named by `named`, a journal beside `file`, as paths from `file`'s folder. An older writer named the
// files by absolute path in its own spelling: they are taken relative to the folder of the one named like
// `file` (the journal lies beside it), whatever path led there.
std::vector<fs::path> Followed(const std::vector<fs::path>& named, const fs::path& file) {
  fs::path writersFolder;
  if (std::any_of(named.begin(), named.end(), [](const fs::path& name) { return name.is_absolute(); })) {
    auto own = std::find(named.begin(), named.end(), file);
    if (own == named.end())
      own = std::find_if(named.begin(), named.end(), [&](const fs::path& name) {
        return name.is_absolute() && name.filename() == file.filename();
      });
    if (own == named.end()) return {};
    writersFolder = FolderOf(*own);
  }
  std::vector<fs::path> set;
  for (const auto& name : named) {
    const fs::path relative = name.is_absolute() ? name.lexically_relative(writersFolder) : name;
    if (relative.empty()) return {};
    set.push_back(Member(FolderOf(file) / relative));
  }
  return set;
}

// The files named by `file`'s journal as written; empty when there is none.
std::vector<fs::path> ReadJournalNames(const fs::path& file) {
  std::string text;
  try {
    text = ReadFileText(FileSetJournalOf(file));
  } catch (const IoError&) {
    return {};
  }
  std::vector<fs::path> named;
  for (std::size_t at = 0, nul; (nul = text.find('\0', at)) != std::string::npos; at = nul + 1)
    named.emplace_back(text.substr(at, nul - at));
  return named;
}

// Whether a file named by a journal is there to complete: the file itself or its temporary. A name that leads
// nowhere (a writer who spelled the folders otherwise) is not followed.
bool Reached(const fs::path& file) { return Exists(file) || Exists(FileSetTemporaryOf(file)); }

// The set that `file`'s journal names, its members found by following the journal's text; empty when there is
// no journal, it does not name `file`, or one of its files cannot be reached that way.
std::vector<fs::path> ReadJournal(const fs::path& file) {
  std::vector<fs::path> set = Followed(ReadJournalNames(file), file);
  if (std::find(set.begin(), set.end(), file) == set.end()) return {};
  if (!std::all_of(set.begin(), set.end(), Reached)) return {};
  return set;
}

// Whether `named`, a journal's names, are the set `whole` a reader knows: the same files in the same order.
// The reader's own paths are then the set's, whatever paths the writer took to its folders.
bool NamesTheSet(const std::vector<fs::path>& named, const std::vector<fs::path>& whole) {
  return named.size() == whole.size() && std::equal(named.begin(), named.end(), whole.begin(),
                                                    [](const fs::path& name, const fs::path& member) {
                                                      return name.filename() == member.filename();
                                                    });
}

void SyncFolders(const std::vector<fs::path>& files) {
  std::vector<fs::path> done;
  for (const auto& file : files) {
    const fs::path folder = FolderOf(file);
    if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
    done.push_back(folder);
    SyncFolderOf(file);
  }
}

void Remove(const fs::path& path) { ::unlink(path.c_str()); }

// Renames the temporaries of `set` that are left over their files. Throws IoError when one cannot be.
void RollForward(const std::vector<fs::path>& set) {
  for (const auto& file : set) {
    const fs::path tmp = FileSetTemporaryOf(file);
    if (Exists(tmp) && ::rename(tmp.c_str(), file.c_str()) != 0)
      throw IoError("cannot complete the replacement of " + file.string() + ": " + std::strerror(errno));
  }
  SyncFolders(set);
  // A journal that outlives a power loss here only repeats the renames done.
  for (const auto& file : set) Remove(FileSetJournalOf(file));
}

// The set whose journal lies beside any file of `whole`, the set a reader knows (every writer names it in the
// same order): `whole` itself when the journal names its files, else the set the journal's text leads to; empty
// when there is no journal or none can be followed.
std::vector<fs::path> FindJournal(const std::vector<fs::path>& whole) {
  for (const auto& file : whole) {
    if (!Exists(FileSetJournalOf(file))) continue;
    if (NamesTheSet(ReadJournalNames(file), whole)) return whole;
    if (auto set = ReadJournal(file); !set.empty()) return set;
  }
  return {};
}

// Under the set's exclusive lock: completes a write whose journal is left, then removes every temporary of
// `whole` (the whole set, so a journal of it would have been found). While a journal is left that could not be
// followed, the temporaries stay: they may be the committed new set that journal names.
void RecoverLocked(const std::vector<fs::path>& whole) {
  if (auto set = FindJournal(whole); !set.empty()) RollForward(set);
  if (std::any_of(whole.begin(), whole.end(), [](const fs::path& file) { return Exists(FileSetJournalOf(file)); }))
    return;
  for (const auto& file : whole) {
    Remove(FileSetTemporaryOf(file));
    Remove(JournalTemporaryOf(file));
  }
}

bool NeedsRecovery(const std::vector<fs::path>& whole) {
  return std::any_of(whole.begin(), whole.end(), [](const fs::path& file) {
    return Exists(FileSetJournalOf(file)) || Exists(FileSetTemporaryOf(file)) || Exists(JournalTemporaryOf(file));
  });
}

// The files whose journal names the set: the first of the set in each folder.
std::vector<fs::path> JournalHolders(const std::vector<fs::path>& set) {
  std::vector<fs::path> holders, folders;
  for (const auto& file : set)
    if (std::find(folders.begin(), folders.end(), FolderOf(file)) == folders.end()) {
      folders.push_back(FolderOf(file));
      holders.push_back(file);
    }
  return holders;
}

// Makes the set's temporaries and journals; after this the new set is committed.
void Prepare(std::span<const FileContent> files, const std::vector<fs::path>& set, unsigned mode) {
  for (const auto& file : set) {
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
      throw IoError("cannot replace " + file.string() + ": it is not a file");
  }
  try {
    for (std::size_t i = 0; i < set.size(); ++i) WriteFileSynced(FileSetTemporaryOf(set[i]), files[i].data, mode);
    for (const auto& file : JournalHolders(set)) {
      WriteFileSynced(JournalTemporaryOf(file), AsBytes(JournalText(set, FolderOf(file))), mode);
      if (::rename(JournalTemporaryOf(file).c_str(), FileSetJournalOf(file).c_str()) != 0)
        throw IoError("cannot write the journal of " + file.string() + ": " + std::strerror(errno));
    }
  } catch (...) {
    for (const auto& file : set) {
      Remove(FileSetJournalOf(file));
      Remove(JournalTemporaryOf(file));
      Remove(FileSetTemporaryOf(file));
    }
    throw;
  }
  SyncFolders(set);
}

}  // namespace

fs::path FileSetJournalOf(const fs::path& file) { return Beside(file, file.filename().string() + ".journal"); }

fs::path FileSetTemporaryOf(const fs::path& file) { return Beside(file, "." + file.filename().string() + ".tmp"); }

namespace {

std::vector<fs::path> SetOf(std::span<const FileContent> files) {
  if (std::any_of(files.begin(), files.end(), [](const FileContent& f) { return f.path.empty(); }))
    throw IoError("cannot replace a file without a name");
  std::vector<fs::path> paths;
  for (const auto& f : files) paths.push_back(f.path);
  return Members(paths);
}

// Under the set's exclusive lock.
void ReplaceLocked(std::span<const FileContent> files, const std::vector<fs::path>& set, unsigned mode) {
  RecoverLocked(set);
  Prepare(files, set, mode);
  RollForward(set);
}

// The folder whose lock guards the set; empty (no lock) for an empty set.
fs::path LockedFolder(std::span<const fs::path> files) {
  const std::vector<fs::path> whole = Members(files);
  return whole.empty() ? fs::path() : FolderOf(whole.front());
}

}  // namespace

void ReplaceFileSet(std::span<const FileContent> files, unsigned mode) {
  if (files.empty()) return;
  const std::vector<fs::path> set = SetOf(files);
  FolderLock lock(FolderOf(set.front()), FolderLock::Mode::Exclusive);
  ReplaceLocked(files, set, mode);
}

FileSetUpdate::FileSetUpdate(std::span<const fs::path> set) : lock_(LockedFolder(set), FolderLock::Mode::Exclusive) {
  try {
    RecoverLocked(Members(set));
  } catch (const IoError&) {  // the set is read as it is; Replace tries again and reports it
  }
}

void FileSetUpdate::Replace(std::span<const FileContent> files, unsigned mode) {
  if (files.empty()) return;
  ReplaceLocked(files, SetOf(files), mode);
}

FileSetReading::FileSetReading(std::span<const fs::path> set) : lock_(LockedFolder(set), FolderLock::Mode::Shared) {
  // Looked for under the shared lock: a writer killed before it was taken leaves its journal or temporaries,
  // which are dealt with under the exclusive lock; then the shared lock is taken again, and another writer may
  // have come in between. What is left after a few rounds (a temporary that cannot be removed) is left.
  const std::vector<fs::path> whole = Members(set);
  for (int round = 0; round < 3 && NeedsRecovery(whole); ++round) {
    lock_.Change(FolderLock::Mode::Exclusive);
    try {
      RecoverLocked(whole);
    } catch (const IoError&) {  // the files are read as they are; the next writer tries again
      lock_.Change(FolderLock::Mode::Shared);
      return;
    }
    lock_.Change(FolderLock::Mode::Shared);
  }
}

void CompleteFileSetOf(const fs::path& file) {
  if (file.empty()) return;
  const fs::path member = Member(file);
  if (!Exists(FileSetJournalOf(member))) return;
  const std::vector<fs::path> set = ReadJournal(member);
  if (set.empty()) return;
  FolderLock lock(FolderOf(set.front()), FolderLock::Mode::ExclusiveIfFree);
  if (!lock.Held()) {
    // A writer at work, whose journal goes when it is done, or a reading of the whole set (perhaps this
    // program's own), which completed what it could: the file is read once the writer is done.
    FolderLock writerDone(FolderOf(set.front()), FolderLock::Mode::Shared);
    return;
  }
  try {
    if (auto current = ReadJournal(member); !current.empty()) RollForward(current);
  } catch (const IoError&) {  // the file is read as it is; the next writer tries again
  }
}

}  // namespace platform
