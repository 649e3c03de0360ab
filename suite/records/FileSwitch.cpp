#include "suite/records/FileSwitch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <optional>
#include <sstream>

#include "suite/records/BackupFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr const char* kJournalName = "journal";

std::function<void(const char*)>& Hook() {
  static std::function<void(const char*)> hook;
  return hook;
}

struct Journal {
  std::string marker;
  std::vector<SwitchEntry> staged;
};

// What a place holds, so that a later look sees whether anyone wrote it meanwhile: its file's identity, time and
// size, or "-" when there is none.
std::string PlaceStamp(const std::filesystem::path& place) {
  struct stat st {};
  if (::lstat(place.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_size);
}

std::string JournalText(const Journal& journal) {
  std::string text = journal.marker + "\n";
  for (const SwitchEntry& e : journal.staged) text += e.copy + "\t" + e.place + "\t" + e.found + "\n";
  return text;
}

std::optional<Journal> ReadJournal(const std::filesystem::path& work) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(work / kJournalName, ec)) return std::nullopt;
  std::istringstream in(platform::ReadFileText(work / kJournalName));
  Journal journal;
  std::getline(in, journal.marker);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::size_t second = line.find('\t', tab + 1);
    journal.staged.push_back({line.substr(0, tab), line.substr(tab + 1, second - tab - 1),
                              second == std::string::npos ? "" : line.substr(second + 1)});
  }
  return journal;
}

// Renames the staged copies still in the work folder into their places, in the journal's order, and removes the
// dropped places. A place that changed since the journal was written is left as it is and returned; a file that
// went meanwhile is no newer file. A place `wanted` refuses (no one's any more) is not written.
std::vector<std::filesystem::path> PlaceStaged(const std::filesystem::path& root, const std::filesystem::path& work,
                                               const std::vector<SwitchEntry>& staged,
                                               const std::function<bool(const std::string&)>& wanted = {}) {
  std::vector<std::filesystem::path> kept;
  for (const SwitchEntry& e : staged) {
    std::error_code ec;
    const std::filesystem::path to = platform::ResolveDataPath(root, e.place);
    const std::string now = PlaceStamp(to);
    const bool changed = !e.found.empty() && now != e.found && now != "-";
    if (e.copy.empty()) {
      if (!changed && !std::filesystem::is_directory(std::filesystem::symlink_status(to, ec)))
        std::filesystem::remove(to, ec);
      continue;
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(work / e.copy, ec))) continue;  // placed before
    if (wanted && !wanted(e.place)) {  // its patient went after the commit: the file would be no one's
      std::filesystem::remove(work / e.copy, ec);
      continue;
    }
    if (changed) {  // written after the break: the newer file stays
      std::filesystem::remove(work / e.copy, ec);
      kept.push_back(to);
      continue;
    }
    MakeOwnerOnlyFolder(to.parent_path());
    if (std::filesystem::is_directory(std::filesystem::symlink_status(to, ec)))  // a folder is never replaced
      throw FileCopyError("Unable to write the file:\n" + to.string());
    ReplaceFile(work / e.copy, to);
    BreakPoint("placed");
  }
  return kept;
}

void RemoveWork(const std::filesystem::path& work) {
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  platform::SyncFolderOf(work);
}

}  // namespace

void BreakPoint(const char* where) {
  if (Hook()) Hook()(where);
}
void SetBreakPointHook(std::function<void(const char*)> hook) { Hook() = std::move(hook); }

FileSwitch::FileSwitch(std::filesystem::path root, const std::string& workName)
    : m_root(std::move(root)), m_work(m_root / workName) {
  MakeOwnerOnlyFolder(m_root);
  if (::mkdir(m_work.c_str(), 0700) != 0) {
    // Only a work folder already there is someone else's command; any other failure is the folder's own.
    if (errno == EEXIST)
      throw FileCopyError("Another program is writing in this folder; please try again later:\n" + m_root.string());
    const int error = errno;
    throw StagingWriteError("Unable to write in the folder:\n" + m_root.string() + "\n" + std::strerror(error), error);
  }
  m_lock = std::make_unique<platform::FolderLock>(m_work, platform::FolderLock::Mode::Exclusive);
  BreakPoint("work folder made");
}

FileSwitch::~FileSwitch() {
  if (!m_finished && !m_committed) RemoveWork(m_work);
}

bool FileSwitch::Stage(const std::filesystem::path& source, const std::string& name) {
  std::filesystem::path from;
  try {
    from = platform::WrittenFileOf(source);  // a link another account planted among the files is not followed
  } catch (const platform::IoError& e) {
    throw UnreadableSource("Unable to copy the file:\n" + std::string(e.what()));
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  for (const SwitchEntry& entry : m_staged)
    // A name listed twice (a media file two patients share, in any letter case) goes once.
    if (platform::EqualsNoCase(entry.place, name)) return true;
  const std::string copy = std::to_string(m_next++);
  try {
    platform::CopyToNewFile(from, m_work / copy, 0600);
  } catch (const platform::FileWriteError& e) {
    throw StagingWriteError("Unable to write the file:\n" + std::string(e.what()), e.Errno());
  } catch (const platform::IoError&) {
    throw UnreadableSource("Unable to copy the file:\n" + source.string());
  }
  m_staged.push_back({copy, name, {}});
  BreakPoint("staged");
  return true;
}

void FileSwitch::Drop(const std::string& name) { m_staged.push_back({{}, name, {}}); }

std::filesystem::path FileSwitch::StagedPath(const std::string& name) {
  const std::string copy = std::to_string(m_next++);
  m_staged.push_back({copy, name, {}});
  return m_work / copy;
}

void FileSwitch::Ready(const std::string& marker) {
  for (SwitchEntry& entry : m_staged) {
    const std::filesystem::path place = platform::ResolveDataPath(m_root, entry.place);
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(place, ec)))
      throw FileCopyError("Unable to write the file:\n" + place.string());
    entry.found = PlaceStamp(place);
  }
  try {
    platform::AtomicWriteFile(m_work / kJournalName, JournalText({marker, m_staged}), 0600);
  } catch (const platform::IoError& e) {
    throw FileCopyError(e.what());
  }
  BreakPoint("journal written");
}

std::vector<std::filesystem::path> FileSwitch::Finish() {
  std::vector<std::filesystem::path> kept = PlaceStaged(m_root, m_work, m_staged);
  RemoveWork(m_work);
  m_finished = true;
  BreakPoint("finished");
  return kept;
}

SwitchOutcome RecoverSwitch(const std::filesystem::path& root, const std::string& workName,
                            const std::function<bool(const std::string&)>& committed,
                            std::vector<std::filesystem::path>* keptNewer,
                            const std::function<bool(const std::string&)>& wanted) {
  const std::filesystem::path work = root / workName;
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(work, ec))) return SwitchOutcome::Nothing;
  platform::FolderLock lock(work, platform::FolderLock::Mode::ExclusiveIfFree);
  if (!lock.Held()) return SwitchOutcome::Busy;
  try {
    const std::optional<Journal> journal = ReadJournal(work);
    if (journal && committed(journal->marker)) {
      std::vector<std::filesystem::path> kept = PlaceStaged(root, work, journal->staged, wanted);
      if (keptNewer) keptNewer->insert(keptNewer->end(), kept.begin(), kept.end());
      RemoveWork(work);
      return SwitchOutcome::Finished;
    }
    RemoveWork(work);
    return std::filesystem::exists(work, ec) ? SwitchOutcome::Failed : SwitchOutcome::Undone;
  } catch (const std::exception&) {
    return SwitchOutcome::Failed;
  }
}

bool RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS)
    throw std::system_error(errno, std::generic_category(), "cannot rename " + from.string());
  // A file system that cannot refuse in the rename itself: look first.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return false;
  std::filesystem::rename(from, to);
  return true;
}

}  // namespace suite
