#include "suite/records/PendingDeletion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "suite/records/FileSwitch.h"
#include "platform/base/AppendedLines.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFolders.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournal = "journal";

// Appends `line` to the journal and flushes it, so that the move it names is known before it is made.
bool AppendSynced(const fs::path& journal, const std::string& line) { return platform::AppendLines(journal, line, 0600); }

// A file that could not be set aside, in the user's words, with the system's reason: a full disk is said as such.
std::runtime_error NotSetAside(const std::string& failure, int error) {
  if (error == ENOSPC || error == EDQUOT) return std::runtime_error("The disk is full: nothing was deleted.");
  return std::runtime_error(error == 0 ? failure : failure + "\n(" + std::strerror(error) + ")");
}

// Where the files set aside that could not go back are kept: a folder of their own beside the places,
// "Patdata/Kept <date> <time>", each under its name relative to Patdata.
fs::path KeptFolder(const fs::path& patdata) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
  return patdata / (std::string("Kept ") + stamp);
}

// Keeps the set-aside `copy` of `place` in the kept folder; returns where it went. Throws on failure.
fs::path KeepBeside(const fs::path& patdata, const fs::path& place, const fs::path& copy, fs::path& keptFolder) {
  if (keptFolder.empty()) keptFolder = KeptFolder(patdata);
  fs::path relative = place.lexically_relative(patdata);
  if (relative.empty() || *relative.begin() == "..") relative = place.filename();
  fs::path to = keptFolder / relative;
  platform::MakeOwnerOnlyFolder(keptFolder);
  if (to.parent_path() != keptFolder) platform::MakeOwnerOnlyFolder(to.parent_path());
  for (int n = 2; !RenameIfFree(copy, to); ++n)
    to = keptFolder / relative.parent_path() / (relative.filename().string() + " (" + std::to_string(n) + ")");
  return to;
}

// Moves the files set aside back to their places. Where a file was written meanwhile (a save after the file was
// set aside) that newer file stays, the set-aside one is kept in a folder beside (KeepBeside), and both are
// returned. `failed` tells of a file that could not be moved.
void PutBack(const fs::path& patdata, const std::vector<std::pair<fs::path, fs::path>>& moved, bool& failed,
             std::vector<fs::path>* keptNewer = nullptr, std::vector<fs::path>* keptAside = nullptr) {
  failed = false;
  std::error_code ec;
  fs::path keptFolder;
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    if (!fs::exists(fs::symlink_status(it->second, ec))) continue;
    try {
      if (RenameIfFree(it->second, it->first)) continue;
      const fs::path aside = KeepBeside(patdata, it->first, it->second, keptFolder);
      if (keptNewer) keptNewer->push_back(it->first);
      if (keptAside) keptAside->push_back(aside);
    } catch (const std::exception&) {  // left in the deletion's folder, which stays for the next start
      failed = true;
    }
  }
}

// The journal goes last: while any file set aside is left, the next start still reads what the deletion was.
void RemoveOwn(const fs::path& own) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(own, ec))
    if (entry.path().filename() != kJournal) files.push_back(entry.path());
  for (const fs::path& file : files) {
    fs::remove_all(file, ec);
    BreakPoint("set-aside file removed");
  }
  platform::SyncFolderOf(own / kJournal);
  fs::remove(own / kJournal, ec);
  fs::remove(own, ec);
  fs::remove(own.parent_path(), ec);  // only when empty
}

}  // namespace

PendingDeletion::PendingDeletion(fs::path folder, std::string marker)
    : m_folder(std::move(folder)), m_marker(std::move(marker)) {}

void PendingDeletion::Open(const std::string& failure) {
  try {
    platform::MakeOwnerOnlyFolder(m_folder);  // it holds the patient's files until the deletion is done
    m_own = m_folder / platform::UnguessableName();
    if (::mkdir(m_own.c_str(), 0700) != 0) throw NotSetAside(failure, errno);
    m_lock = std::make_unique<platform::FolderLock>(m_own, platform::FolderLock::Mode::Exclusive);
  } catch (const platform::IoError&) {
    throw std::runtime_error(failure);
  }
  if (!AppendSynced(m_own / kJournal, m_marker + "\n")) throw NotSetAside(failure, errno);
}

void PendingDeletion::Remove(const fs::path& file, const std::string& failure) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  if (m_own.empty()) Open(failure);
  const std::string name = std::to_string(m_moved.size()) + "-" + file.filename().string();
  if (!AppendSynced(m_own / kJournal, name + "\t" + file.string() + "\n")) throw NotSetAside(failure, errno);
  fs::rename(file, m_own / name, ec);
  if (ec) throw NotSetAside(failure, ec.value());
  m_moved.emplace_back(file, m_own / name);
  BreakPoint("file set aside");
}

void PendingDeletion::Commit() {
  m_committed = true;
  BreakPoint("deletion committed");
  if (!m_own.empty()) RemoveOwn(m_own);
}

PendingDeletion::~PendingDeletion() {
  if (m_committed || m_own.empty()) return;
  bool failed = false;
  PutBack(m_folder.parent_path(), m_moved, failed);
  if (!failed) RemoveOwn(m_own);
}

std::vector<DeletionOutcome> RecoverPendingDeletions(const fs::path& folder,
                                                     const std::function<bool(const std::string&)>& deleted) {
  std::vector<DeletionOutcome> outcomes;
  std::error_code ec;
  std::vector<fs::path> owns;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) owns.push_back(entry.path());
  for (const fs::path& own : owns) {
    const platform::FolderLock lock(own, platform::FolderLock::Mode::ExclusiveIfFree);
    if (!lock.Held()) continue;  // a deletion under way
    std::ifstream journal(own / kJournal);
    std::string marker;
    if (!std::getline(journal, marker) || marker.empty()) {  // the journal comes before any move: nothing was moved
      RemoveOwn(own);
      continue;
    }
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (std::string line; std::getline(journal, line);)
      if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
        moved.emplace_back(line.substr(tab + 1), own / line.substr(0, tab));
    try {
      const bool gone = !marker.empty() && deleted(marker);
      std::vector<fs::path> kept, aside;
      bool failed = false;
      if (!gone) PutBack(folder.parent_path(), moved, failed, &kept, &aside);
      if (failed) continue;  // what is still set aside waits for the next start
      RemoveOwn(own);
      DeletionOutcome& outcome = outcomes.emplace_back();
      outcome.finished = gone;
      outcome.keptNewer = std::move(kept);
      outcome.keptAside = std::move(aside);
      for (const auto& [from, unused] : moved) outcome.files.push_back(from);
    } catch (const std::exception&) {  // the database cannot say: left for the next start
    }
  }
  return outcomes;
}

}  // namespace suite
