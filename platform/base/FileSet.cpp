#include "platform/base/FileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path Beside(const fs::path& file, const std::string& name) { return FolderOf(file) / name; }

bool Exists(const fs::path& path) { return ::access(path.c_str(), F_OK) == 0; }

// A file of a set as the system finds it: a link followed to the file it leads to, in its folder's real path,
// so that every spelling of one folder (through a link, "x/.." after a link) gives one path, and "x/.." is
// the parent of where x leads, never x's own parent. A writer follows only the links WrittenFileOf allows.
fs::path Member(const fs::path& file, bool forWriting) {
  const fs::path absolute = fs::absolute(file);
  const fs::path written = forWriting ? WrittenFileOf(absolute) : LinkedFileOf(absolute);
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(FolderOf(written), ec);
  return (ec ? FolderOf(written) : folder) / written.filename();
}

// The named files (an empty path names none) as members of a set.
std::vector<fs::path> Members(std::span<const fs::path> files, bool forWriting = false) {
  std::vector<fs::path> out;
  for (const auto& file : files)
    if (!file.empty()) out.push_back(Member(file, forWriting));
  return out;
}

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The new content of `file` in a write whose temporaries carry `token`; an older writer's has none.
fs::path TemporaryOf(const fs::path& file, const std::string& token) {
  return token.empty() ? FileSetTemporaryOf(file) : Beside(file, "." + file.filename().string() + ".tmp-" + token);
}

// Whether `entry`, a name in the folder of `file`, is a temporary of a write of `file`'s set (a new content or a
// journal's), by today's writer or an older one.
bool IsTemporaryName(const std::string& entry, const fs::path& file) {
  const std::string hidden = "." + file.filename().string();
  return entry == hidden + ".tmp" || entry.starts_with(hidden + ".tmp-") || entry.starts_with(hidden + ".journal.tmp");
}

// The temporaries of writes of `whole` that lie beside its files, found from the set's own names.
std::vector<fs::path> TemporariesOf(const std::vector<fs::path>& whole) {
  std::vector<fs::path> found, folders;
  for (const auto& file : whole) {
    const fs::path folder = FolderOf(file);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = it->path().filename().string();
      if (std::any_of(whole.begin(), whole.end(), [&](const fs::path& member) {
            return FolderOf(member) == folder && IsTemporaryName(entry, member);
          }))
        found.push_back(it->path());
    }
  }
  return found;
}

// A journal as written: the token of its write's temporaries and the files of the set.
struct Journal {
  std::string token;
  std::vector<fs::path> files;
};

// Today's journal starts with an empty name and the token of the write's temporaries, so that a reader finds
// them by the journal and no one can guess them; then every file of the set relative to the journal's own folder,
// each followed by a NUL, so that a reader who reaches the folder by another path (a link, a share mounted
// elsewhere, a moved root) finds the set. The set's paths are real paths (Member), so a "../" in the text climbs
// out of the folder itself, as the system takes it from any path that reaches the folder.
std::string JournalText(const std::string& token, const std::vector<fs::path>& set, const fs::path& folder) {
  std::string text(1, '\0');
  text.append(token).push_back('\0');
  for (const auto& file : set) text.append(file.lexically_relative(folder).string()).push_back('\0');
  return text;
}

bool IsToken(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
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
    set.push_back(Member(FolderOf(file) / relative, false));
  }
  return set;
}

// `file`'s journal as written; no files when there is none or it cannot be read.
Journal ReadJournalNames(const fs::path& file) {
  std::string text;
  try {
    text = ReadFileText(FileSetJournalOf(file));
  } catch (const IoError&) {
    return {};
  }
  std::vector<std::string> names;
  for (std::size_t at = 0, nul; (nul = text.find('\0', at)) != std::string::npos; at = nul + 1)
    names.push_back(text.substr(at, nul - at));
  Journal journal;
  if (!names.empty() && names.front().empty()) {
    if (names.size() < 2 || !IsToken(names[1])) return {};
    journal.token = names[1];
    names.erase(names.begin(), names.begin() + 2);
  }
  journal.files.assign(names.begin(), names.end());
  return journal;
}

// The set that `file`'s journal names, its members found by following the journal's text; no files when there
// is no journal, it does not name `file`, or one of its files cannot be reached that way (neither the file nor
// its new content is there: a writer who spelled the folders otherwise).
Journal ReadJournal(const fs::path& file) {
  Journal journal = ReadJournalNames(file);
  journal.files = Followed(journal.files, file);
  const auto reached = [&](const fs::path& member) {
    return Exists(member) || Exists(TemporaryOf(member, journal.token));
  };
  if (std::find(journal.files.begin(), journal.files.end(), file) == journal.files.end() ||
      !std::all_of(journal.files.begin(), journal.files.end(), reached))
    return {};
  return journal;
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

void Remove(const fs::path& path) { UnlinkAtPoint(path); }

// Renames the temporaries of the journal's set that are left over their files. Throws IoError when one cannot
// be, or is not a file this account wrote.
void RollForward(const Journal& journal) {
  for (const auto& file : journal.files) {
    const fs::path tmp = TemporaryOf(file, journal.token);
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      throw IoError("cannot complete the replacement of " + file.string() + ": " + tmp.string() +
                    " is not a file of this account");
    if (RenameAtPoint(tmp, file) != 0)
      throw IoError("cannot complete the replacement of " + file.string() + ": " + std::strerror(errno));
  }
  SyncFolders(journal.files);
  // A journal that outlives a power loss here only repeats the renames done.
  for (const auto& file : journal.files) Remove(FileSetJournalOf(file));
}

// The set whose journal lies beside any file of `whole`, the set a reader knows (every writer names it in the
// same order): `whole` itself when the journal names its files, else the set the journal's text leads to; no
// files when there is no journal or none can be followed.
Journal FindJournal(const std::vector<fs::path>& whole) {
  for (const auto& file : whole) {
    if (!Exists(FileSetJournalOf(file))) continue;
    if (Journal named = ReadJournalNames(file); NamesTheSet(named.files, whole)) return {named.token, whole};
    if (Journal journal = ReadJournal(file); !journal.files.empty()) return journal;
  }
  return {};
}

bool AnyJournal(const std::vector<fs::path>& whole) {
  return std::any_of(whole.begin(), whole.end(), [](const fs::path& file) { return Exists(FileSetJournalOf(file)); });
}

// Under the set's exclusive lock: completes a write whose journal is left, then removes every temporary of
// `whole` (the whole set, so a journal of it would have been found). While a journal is left that could not be
// followed, the temporaries stay: they may be the committed new set that journal names.
void RecoverLocked(const std::vector<fs::path>& whole) {
  if (Journal journal = FindJournal(whole); !journal.files.empty()) RollForward(journal);
  if (AnyJournal(whole)) return;
  for (const auto& tmp : TemporariesOf(whole)) Remove(tmp);
}

bool NeedsRecovery(const std::vector<fs::path>& whole) { return AnyJournal(whole) || !TemporariesOf(whole).empty(); }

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

// Makes the set's temporaries and journals; after this the new set is committed. Every temporary is a new file
// of this write, named by a token no one can guess and that only the journal tells; the token is returned.
std::string Prepare(std::span<const FileContent> files, const std::vector<fs::path>& set, unsigned mode) {
  for (const auto& file : set) {
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
      throw IoError("cannot replace " + file.string() + ": it is not a file");
  }
  const std::string token = UnguessableName();
  std::vector<fs::path> made;
  try {
    for (std::size_t i = 0; i < set.size(); ++i) {
      WriteNewFile(TemporaryOf(set[i], token), files[i].data, mode, set[i]);
      made.push_back(TemporaryOf(set[i], token));
    }
    for (const auto& file : JournalHolders(set)) {
      made.push_back(WriteTemporaryOf(FileSetJournalOf(file), AsBytes(JournalText(token, set, FolderOf(file))), mode));
      if (RenameAtPoint(made.back(), FileSetJournalOf(file)) != 0)
        throw IoError("cannot write the journal of " + file.string() + ": " + std::strerror(errno));
    }
  } catch (...) {
    for (const auto& file : set) Remove(FileSetJournalOf(file));
    for (const auto& tmp : made) Remove(tmp);
    throw;
  }
  SyncFolders(set);
  return token;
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
  return Members(paths, true);
}

// Under the set's exclusive lock.
void ReplaceLocked(std::span<const FileContent> files, const std::vector<fs::path>& set, unsigned mode) {
  RecoverLocked(set);
  RollForward({Prepare(files, set, mode), set});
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
  const fs::path member = Member(file, false);
  if (!Exists(FileSetJournalOf(member))) return;
  const Journal journal = ReadJournal(member);
  if (journal.files.empty()) return;
  const fs::path locked = FolderOf(journal.files.front());
  FolderLock lock(locked, FolderLock::Mode::ExclusiveIfFree);
  if (!lock.Held()) {
    // A writer at work, whose journal goes when it is done, or a reading of the whole set (perhaps this
    // program's own), which completed what it could: the file is read once the writer is done.
    FolderLock writerDone(locked, FolderLock::Mode::Shared);
    return;
  }
  try {
    if (Journal current = ReadJournal(member); !current.files.empty()) RollForward(current);
  } catch (const IoError&) {  // the file is read as it is; the next writer tries again
  }
}

}  // namespace platform
