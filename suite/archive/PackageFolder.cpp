/*
 * Extracts a package so that a crash leaves either the old files or a journal from which the rest
 * can be done. The calls go in order: the constructor locks the folder and makes the staging area,
 * Add fills it, and Commit writes the journal and hands it to Apply. FinishInterruptedExtraction
 * hands journals found later to the same Apply, which therefore has to accept steps already taken.
 * Until Commit succeeds, work_ marks the staging area as the destructor's to delete.
 */
#include "suite/archive/PackageFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "suite/archive/PackageList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/SharedFiles.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

// IsWorkingFolder knows leftovers by this prefix alone, so after a change here the folders of
// earlier runs would no longer be found.
constexpr const char* kWorkPrefix = ".Pack.new.";
constexpr const char* kJournalName = "journal";
// Package files get a subfolder of their own, so one that is itself called "journal" cannot
// collide with the journal.
constexpr const char* kFilesName = "files";

std::string Why(int error) { return std::strerror(error); }

// Writes a new file of ours whole with the permissions `mode` from its first byte, and flushes it; false with
// errno telling why.
bool WriteNewFile(const fs::path& path, std::string_view bytes, mode_t mode) {
  // O_EXCL makes a second file of the same name fail with EEXIST instead of overwriting the first.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The umask may take bits from the mode given to open: 0750 under umask 077 would become 0700.
  bool ok = ::fchmod(fd, mode) == 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close may change errno, which the caller still reads for its message.
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

struct Journal {
  std::vector<std::string> put, removed;
};

// Putting a.cas and removing b.cas gives "put a.cas", "remove b.cas" and "end", one to a line. The
// last line shows ReadJournal that nothing was cut off.
std::string JournalText(const Journal& journal) {
  std::string text;
  for (const std::string& name : journal.put) text += "put " + name + "\n";
  for (const std::string& name : journal.removed) text += "remove " + name + "\n";
  return text + "end\n";
}

// The journal of a working folder; none when it was never completed (or is not ours to read).
std::optional<Journal> ReadJournal(const fs::path& work) {
  const std::optional<std::string> text = platform::ReadSharedFile(work / kJournalName);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  Journal journal;
  for (std::string line; std::getline(in, line);) {
    if (line == "end") return journal;
    // Only the first blank separates, so "put a b.txt" names the file "a b.txt".
    const std::size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank), name = blank == std::string::npos ? "" : line.substr(blank + 1);
    // The names are joined to the package folder's path, so one bad line rejects the whole journal
    // before anything is moved.
    if (!platform::IsPlainFileName(name) || (verb != "put" && verb != "remove")) return std::nullopt;
    (verb == "put" ? journal.put : journal.removed).push_back(name);
  }
  return std::nullopt;
}

// Step 3 of the journal of `work`: every step may have been taken before (the files put in place are no longer in
// the working folder). The reason a file could not be put in place, else empty; the working folder goes only
// when nothing failed.
std::string Apply(const fs::path& folder, const fs::path& work, const Journal& journal,
                  const ExtractionObserver& observe) {
  const auto heard = [&](ExtractionStep step, const std::string& name) {
    if (observe) observe(step, name);
  };
  for (const std::string& name : journal.put) {
    // ENOENT is taken to mean that an earlier run moved the file already. Any other error returns
    // at once, before the removals, and leaves the working folder for another try.
    if (::rename((work / kFilesName / name).c_str(), (folder / name).c_str()) == 0)
      heard(ExtractionStep::FilePutInPlace, name);
    else if (errno != ENOENT)
      return name + ": " + Why(errno);
  }
  // Synced here so that the new files are in place on disk before old ones go, and again below
  // before the journal that could repeat the removals is deleted.
  platform::SyncFolderOf(folder / kPatDetFile);
  for (const std::string& name : journal.removed)
    if (::unlink((folder / name).c_str()) == 0) heard(ExtractionStep::FileRemoved, name);
  platform::SyncFolderOf(folder / kPatDetFile);
  std::error_code ec;
  fs::remove_all(work, ec);
  heard(ExtractionStep::Finished, "");
  return {};
}

// A working folder of an extraction: a real folder of ours whose name begins with the prefix.
bool IsWorkingFolder(const fs::directory_entry& entry) {
  return entry.path().filename().string().starts_with(kWorkPrefix) && platform::NotOwnFolderReason(entry.path()).empty();
}

}  // namespace

void FinishInterruptedExtraction(const fs::path& folder, const ExtractionObserver& observe) {
  std::error_code ec;
  std::vector<fs::path> works;
  // The paths are collected first because Apply and remove_all change the very folder being
  // listed.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsWorkingFolder(*it)) works.push_back(it->path());
  for (const fs::path& work : works) {
    // A failure reported by Apply is dropped here; the journal stays and the next call tries
    // again.
    if (std::optional<Journal> journal = ReadJournal(work))
      Apply(folder, work, *journal, observe);
    else
      fs::remove_all(work, ec);
  }
}

void FinishInterruptedExtractionIfFree(const fs::path& folder) {
  platform::FolderLock lock(folder, platform::FolderLock::Mode::ExclusiveIfFree);
  if (lock.Held()) FinishInterruptedExtraction(folder);
}

std::unique_ptr<platform::FolderLock> HoldPackageFolder(const fs::path& folder) {
  auto lock = std::make_unique<platform::FolderLock>(folder, platform::FolderLock::Mode::Shared);
  // Several viewers may hold the shared lock and work through one journal at once; a file the
  // other has already moved shows up in Apply as ENOENT.
  FinishInterruptedExtraction(folder);
  return lock;
}

// shown_ falls back on folder_, not on the moved-from parameter, which relies on folder_ being
// declared first.
PackageFolderUpdate::PackageFolderUpdate(fs::path folder, ExtractionObserver observe, fs::path shown)
    : folder_(std::move(folder)), shown_(shown.empty() ? folder_ : std::move(shown)), observe_(std::move(observe)) {
  const std::string named = shown_.string();
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw ExtractionError("Could not open the folder " + named + ": " + Why(errno) + "; nothing was extracted.");
  ::close(fd);
  lock_ = std::make_unique<platform::FolderLock>(folder_, platform::FolderLock::Mode::ExclusiveIfFree);
  if (!lock_->Held())
    throw ExtractionError("Bundora is open on the package in " + named +
                          ", or a package is being extracted there. Close Bundora, then extract the package again; "
                          "nothing was extracted.");
  // Has to come before mkdtemp: the new working folder has no journal yet and would be cleared
  // away as a leftover.
  FinishInterruptedExtraction(folder_);
  std::string work = (folder_ / (std::string(kWorkPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(work.data()))
    throw ExtractionError("Could not write in the folder " + named + ": " + Why(errno) + "; nothing was extracted.");
  work_ = work;
  if (::mkdir((work_ / kFilesName).c_str(), 0700) != 0)
    throw ExtractionError("Could not write in the folder " + named + ": " + Why(errno) + "; nothing was extracted.");
}

// The lock is a member and is released after this body, so the clearing still happens under it.
PackageFolderUpdate::~PackageFolderUpdate() {
  std::error_code ignored;
  if (!work_.empty()) fs::remove_all(work_, ignored);
}

std::set<std::string> PackageFolderUpdate::EarlierPackageFiles() const {
  std::set<std::string> files;
  std::error_code ec;
  const std::optional<std::string> list = platform::ReadSharedFile(folder_ / kPatDetFile);
  if (!list) return files;
  for (const std::string& name : PackageOwnFiles(*list)) {
    // symlink_status does not follow links, so a dangling link counts as a package file too.
    const fs::file_status status = fs::symlink_status(folder_ / name, ec);
    if (fs::is_regular_file(status) || fs::is_symlink(status)) files.insert(name);
  }
  return files;
}

void PackageFolderUpdate::Add(const std::string& name, std::string_view bytes, bool program) {
  if (!WriteNewFile(work_ / kFilesName / name, bytes, program ? 0750 : 0600))
    throw ExtractionError("Could not write " + (shown_ / name).string() + ": " + Why(errno) + "; " +
                          shown_.string() + " was left as it was.");
  added_.insert(name);
  put_.push_back(name);
  if (observe_) observe_(ExtractionStep::FileWritten, name);
}

void PackageFolderUpdate::Commit(const std::set<std::string>& removed) {
  Journal journal{put_, {}};
  // Apply removes after it puts, so a name in both sets would lose its new file. With 7.cas added
  // and 4.cas and 7.cas to remove, only 4.cas is journalled.
  for (const std::string& name : removed)
    if (!added_.contains(name)) journal.removed.push_back(name);
  const auto notWritten = [this](const std::string& why) {
    return ExtractionError("Could not write in the folder " + shown_.string() + ": " + why + "; " +
                           shown_.string() + " was left as it was.");
  };
  const std::string text = JournalText(journal);
  fs::path part;
  try {
    part = platform::WriteTemporaryOf(work_ / kJournalName,
                                      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0600);
  } catch (const platform::IoError& e) {
    throw notWritten(e.what());
  }
  // This rename is the point of decision: before it the destructor drops everything, after it the
  // journal can be carried out by any later run.
  if (::rename(part.c_str(), (work_ / kJournalName).c_str()) != 0) throw notWritten(Why(errno));
  platform::SyncFolderOf(work_ / kJournalName);
  if (observe_) observe_(ExtractionStep::JournalWritten, "");
  // The failure is kept until work_ is cleared; thrown sooner, it would let the destructor delete
  // the journal and the files still waiting.
  const std::string failed = Apply(folder_, work_, journal, observe_);
  work_.clear();  // from here on the journal finishes the extraction
  if (!failed.empty())
    throw ExtractionError("Could not put the package's files in place in " + shown_.string() + " (" + failed +
                          "); the rest of the package is put in place the next time Pack.exe, UnPack or Bundora "
                          "runs there.");
}

}  // namespace suite
