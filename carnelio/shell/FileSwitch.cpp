/*
 * Replaces a set of files under a root folder so that a broken-off run can be finished or undone
 * later. New files gather under numbers in a work folder, Ready writes a journal with the caller's
 * marker and each file's place, and Finish renames them there and removes the folder.
 * RecoverSwitch takes up a folder left behind: it finishes the renames when the caller's
 * `committed` accepts the journal's marker, and otherwise drops the folder. The existence of the
 * folder and the lock on it keep two writers apart.
 */
#include "carnelio/shell/FileSwitch.h"

#include <sys/stat.h>

#include <optional>
#include <sstream>

#include "carnelio/shell/BackupFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace carnelio {
namespace {

constexpr const char* kJournalName = "journal";

std::function<void(const char*)>& Hook() {
  static std::function<void(const char*)> hook;
  return hook;
}

struct Journal {
  std::string marker;
  std::vector<std::pair<std::string, std::string>> staged;
};

// The marker comes first, then one line per file, such as "0", a tab and its place. Marker and
// names must hold no line break, as ReadJournal cuts there.
std::string JournalText(const Journal& journal) {
  std::string text = journal.marker + "\n";
  for (const auto& [copy, place] : journal.staged) text += copy + "\t" + place + "\n";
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
    if (tab != std::string::npos) journal.staged.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return journal;
}

// Renames the staged copies still in the work folder into their places, in the journal's order.
void PlaceStaged(const std::filesystem::path& root, const std::filesystem::path& work,
                 const std::vector<std::pair<std::string, std::string>>& staged) {
  for (const auto& [copy, place] : staged) {
    std::error_code ec;
    // Makes the placing repeatable: if a run over copies 0, 1 and 2 broke off after 0, the next
    // one passes over 0 and goes on with 1.
    if (!std::filesystem::exists(std::filesystem::symlink_status(work / copy, ec))) continue;  // placed before
    const std::filesystem::path to = platform::ResolveDataPath(root, place);
    MakeOwnerOnlyFolder(to.parent_path());
    if (std::filesystem::is_directory(std::filesystem::symlink_status(to, ec)))  // a folder is never replaced
      throw FileCopyError("Unable to write the file:\n" + to.string());
    ReplaceFile(work / copy, to);
    BreakPoint("placed");
  }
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
  // Making the folder is itself the test: mkdir fails when it exists, so only one of two programs
  // gets through. A folder left by a broken-off run also refuses until it is removed.
  if (::mkdir(m_work.c_str(), 0700) != 0)
    throw FileCopyError("Another program is writing in this folder; please try again later:\n" + m_root.string());
  m_lock = std::make_unique<platform::FolderLock>(m_work, platform::FolderLock::Mode::Exclusive);
  BreakPoint("work folder made");
}

FileSwitch::~FileSwitch() {
  // Once m_committed is set, folder and journal stay behind for RecoverSwitch to finish.
  if (!m_finished && !m_committed) RemoveWork(m_work);
}

bool FileSwitch::Stage(const std::filesystem::path& source, const std::string& name) {
  std::filesystem::path from;
  try {
    from = platform::WrittenFileOf(source);  // a link another account planted among the files is not followed
  } catch (const platform::IoError& e) {
    throw FileCopyError("Unable to copy the file:\n" + std::string(e.what()));
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  for (const auto& entry : m_staged)
    if (entry.second == name) return true;  // a name listed twice (a media file two patients share) goes once
  const std::string copy = std::to_string(m_next++);
  try {
    platform::CopyToNewFile(from, m_work / copy, 0600);
  } catch (const platform::IoError&) {
    throw FileCopyError("Unable to copy the file:\n" + source.string());
  }
  // Listed only after the copy succeeded, so the journal names no half-made copy.
  m_staged.emplace_back(copy, name);
  BreakPoint("staged");
  return true;
}

std::filesystem::path FileSwitch::StagedPath(const std::string& name) {
  const std::string copy = std::to_string(m_next++);
  // Listed before the caller has written the file; it must be there by Finish, since PlaceStaged
  // passes over a missing copy.
  m_staged.emplace_back(copy, name);
  return m_work / copy;
}

void FileSwitch::Ready(const std::string& marker) {
  // Folders in the way are looked for while nothing has been replaced yet; found only during the
  // placing, one would stop it halfway.
  for (const auto& entry : m_staged) {
    const std::filesystem::path place = platform::ResolveDataPath(m_root, entry.second);
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(place, ec)))
      throw FileCopyError("Unable to write the file:\n" + place.string());
  }
  try {
    platform::AtomicWriteFile(m_work / kJournalName, JournalText({marker, m_staged}), 0600);
  } catch (const platform::IoError& e) {
    throw FileCopyError(e.what());
  }
  BreakPoint("journal written");
}

void FileSwitch::Finish() {
  // The folder goes last, because its journal is the only lasting record of what is still to be
  // placed.
  PlaceStaged(m_root, m_work, m_staged);
  RemoveWork(m_work);
  m_finished = true;
  BreakPoint("finished");
}

SwitchOutcome RecoverSwitch(const std::filesystem::path& root, const std::string& workName,
                            const std::function<bool(const std::string&)>& committed) {
  const std::filesystem::path work = root / workName;
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(work, ec))) return SwitchOutcome::Nothing;
  platform::FolderLock lock(work, platform::FolderLock::Mode::ExclusiveIfFree);
  if (!lock.Held()) return SwitchOutcome::Busy;
  try {
    const std::optional<Journal> journal = ReadJournal(work);
    // Dropping the folder brings back no replaced file, so Finish must not run before `committed`
    // would accept the marker.
    if (journal && committed(journal->marker)) {
      PlaceStaged(root, work, journal->staged);
      RemoveWork(work);
      return SwitchOutcome::Finished;
    }
    RemoveWork(work);
    // RemoveWork ignores a failed removal, so the folder is looked for again.
    return std::filesystem::exists(work, ec) ? SwitchOutcome::Failed : SwitchOutcome::Undone;
  } catch (const std::exception&) {
    // An error while reading, asking or placing leaves the work folder, and a later call can try
    // again.
    return SwitchOutcome::Failed;
  }
}

}  // namespace carnelio
