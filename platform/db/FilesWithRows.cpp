#include "platform/db/FilesWithRows.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/base/BinaryIO.h"

namespace platform::db {
namespace {

struct StagedFile {
  std::filesystem::path temporary, place;
  bool removed = false;  // set aside by a removal: it goes back, or goes
};

// The files staged on one connection, and where each open transaction's own files begin.
struct Staging {
  std::vector<StagedFile> files;
  std::vector<std::size_t> marks;
};

// Kept beside the connections rather than in them: a connection is used by one thread at a time, the map by all.
std::mutex g_lock;
std::map<sqlite3*, Staging> g_staging;

// Takes back what the files from `from` on did: a file written goes, a file removed comes back.
void RemoveFrom(std::vector<StagedFile>& files, std::size_t from) {
  for (std::size_t i = from; i < files.size(); ++i) {
    if (files[i].removed)
      ::rename(files[i].temporary.c_str(), files[i].place.c_str());
    else
      ::unlink(files[i].temporary.c_str());
  }
  files.resize(from);
}

void Stage(Database& db, StagedFile file) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_staging[db.Handle()].files.push_back(std::move(file));
}

}  // namespace

void WriteFileWithRows(Database* db, const std::filesystem::path& path, std::string_view data, unsigned mode) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  if (!db || sqlite3_get_autocommit(db->Handle()) != 0) return AtomicWriteFile(path, bytes, mode);
  const std::filesystem::path place = WrittenFileOf(path);
  Stage(*db, {WriteTemporaryOf(place, bytes, mode), place});
}

void RemoveFileWithRows(Database& db, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::filesystem::path aside = path;
  // Not a temporary's name: a cleaning of a write's leftovers must never take a file set aside.
  aside.replace_filename("." + path.filename().string() + ".removing" + UnguessableName());
  if (::rename(path.c_str(), aside.c_str()) != 0)
    throw IoError("Cannot delete " + path.string() + ": " + std::strerror(errno));
  if (sqlite3_get_autocommit(db.Handle()) != 0) {
    ::unlink(aside.c_str());
    return;
  }
  Stage(db, {aside, path, true});
}

namespace staging {

void Begin(sqlite3* connection) {
  std::lock_guard<std::mutex> hold(g_lock);
  Staging& staging = g_staging[connection];
  staging.marks.push_back(staging.files.size());
}

void Release(sqlite3* connection) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_staging.find(connection);
  if (it == g_staging.end() || it->second.marks.empty()) return;
  it->second.marks.pop_back();
  if (it->second.marks.empty() && it->second.files.empty()) g_staging.erase(it);
}

void Discard(sqlite3* connection) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_staging.find(connection);
  if (it == g_staging.end()) return;
  Staging& staging = it->second;
  RemoveFrom(staging.files, staging.marks.empty() ? 0 : staging.marks.back());
  if (!staging.marks.empty()) staging.marks.pop_back();
  if (staging.marks.empty()) g_staging.erase(it);
}

void Place(sqlite3* connection) {
  std::vector<StagedFile> files;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_staging.find(connection);
    if (it == g_staging.end()) return;
    files = std::move(it->second.files);
    g_staging.erase(it);
  }
  std::string failed, why;
  for (const StagedFile& file : files) {
    if (!file.removed && failed.empty() && ::rename(file.temporary.c_str(), file.place.c_str()) == 0) {
      SyncFolderOf(file.place);
      continue;
    }
    if (!file.removed && failed.empty()) {
      why = std::strerror(errno);
      failed = file.place.string();
    }
    ::unlink(file.temporary.c_str());  // committed: a file set aside goes; after a failure, the rest too
  }
  if (!failed.empty())
    throw IoError("The record was saved, but its file could not be put in its place:\n" + failed, why);
}

}  // namespace staging
}  // namespace platform::db
