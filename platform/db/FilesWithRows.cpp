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
};

// The files staged on one connection, and where each open transaction's own files begin.
struct Staging {
  std::vector<StagedFile> files;
  std::vector<std::size_t> marks;
};

// Kept beside the connections rather than in them: a connection is used by one thread at a time, the map by all.
std::mutex g_lock;
std::map<sqlite3*, Staging> g_staging;

void RemoveFrom(std::vector<StagedFile>& files, std::size_t from) {
  for (std::size_t i = from; i < files.size(); ++i) ::unlink(files[i].temporary.c_str());
  files.resize(from);
}

}  // namespace

void WriteFileWithRows(Database* db, const std::filesystem::path& path, std::string_view data, unsigned mode) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  if (!db || sqlite3_get_autocommit(db->Handle()) != 0) return AtomicWriteFile(path, bytes, mode);
  const std::filesystem::path place = WrittenFileOf(path);
  const std::filesystem::path temporary = WriteTemporaryOf(place, bytes, mode);
  std::lock_guard<std::mutex> hold(g_lock);
  g_staging[db->Handle()].files.push_back({temporary, place});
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
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(files[i].temporary.c_str(), files[i].place.c_str()) == 0) {
      SyncFolderOf(files[i].place);
      continue;
    }
    const std::string why = std::strerror(errno);
    const std::filesystem::path place = files[i].place;
    RemoveFrom(files, i);
    throw IoError("The record was saved, but its file could not be put in its place:\n" + place.string(), why);
  }
}

}  // namespace staging
}  // namespace platform::db
