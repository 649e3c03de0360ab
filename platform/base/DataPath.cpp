/*
 * Walks a data name down from the root one part at a time, swapping each part for the folder entry
 * that matches it. Listings sit in one process-wide map behind a mutex and are reread when the
 * folder's time changes; an exact match is answered from the disk without touching the map.
 */
#include "platform/base/DataPath.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Text.h"

namespace platform {
namespace {

struct FolderListing {
  std::filesystem::file_time_type stamp;
  std::vector<std::string> names;
};

std::mutex gMutex;
std::map<std::string, FolderListing> gCache;

// The entry of `dir` whose name equals `part` ignoring case; exact match first. Empty when none.
std::string MatchEntry(const std::filesystem::path& dir, const std::string& part) {
  std::error_code ec;
  if (std::filesystem::exists(dir / part, ec)) return part;
  auto stamp = std::filesystem::last_write_time(dir, ec);
  if (ec) return {};
  std::lock_guard lock(gMutex);
  FolderListing& listing = gCache[dir.string()];
  // A new map entry has no names yet, so it is filled here; an empty folder is likewise read again
  // on each call.
  if (listing.names.empty() || listing.stamp != stamp) {
    listing.stamp = stamp;
    listing.names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      listing.names.push_back(entry.path().filename().string());
  }
  for (const auto& name : listing.names)
    if (EqualsNoCase(name, part)) return name;
  return {};
}

}  // namespace

std::filesystem::path ResolveDataPath(const std::filesystem::path& root, std::string_view relative) {
  std::filesystem::path result = root;
  bool matching = true;
  std::size_t i = 0;
  // For "a/b" i goes 0, 2, 4 and the loop ends; an empty `relative` gives one empty part and
  // returns the root.
  while (i <= relative.size()) {
    std::size_t j = relative.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = relative.size();
    std::string part(relative.substr(i, j - i));
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (matching) {
      std::string found = MatchEntry(result, part);
      if (found.empty())
        matching = false;
      else
        part = found;
    }
    result /= part;
  }
  return result;
}

void ClearDataPathCache() {
  std::lock_guard lock(gMutex);
  gCache.clear();
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Unsigned, so that bytes from 0x80 up (UTF-8 letters) do not count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace platform
