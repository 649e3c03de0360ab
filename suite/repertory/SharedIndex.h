#pragma once
// Read-only indexes loaded once per folder and record size and shared by every engine that uses them; loaded
// again when one of the index's files changed on disk (its size or time).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace suite {

// Size and time of each of a list of files (a missing file has neither).
struct FilesStamp {
  std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  bool operator==(const FilesStamp&) const = default;

  explicit FilesStamp(const std::vector<std::filesystem::path>& paths) {
    for (const auto& path : paths) {
      std::error_code ec;
      auto size = std::filesystem::file_size(path, ec);
      files.emplace_back(ec ? 0 : size, std::filesystem::last_write_time(path, ec));
    }
  }
};

// The index of `folder` and `recordSize` that is held by someone and whose files have not changed since it was
// loaded, else a new one made by `Index(folder, recordSize)` (whose exceptions pass through).
template <class Index>
std::shared_ptr<const Index> LoadSharedIndex(const std::filesystem::path& folder, int recordSize,
                                             const std::vector<std::filesystem::path>& files) {
  struct Cached {
    std::weak_ptr<const Index> index;
    FilesStamp stamp{{}};
  };
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, Cached> cache;

  FilesStamp stamp(files);
  // The folder as the system finds it: "link/.." is the link target's parent, not the folder holding the link.
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
  if (ec) key = std::filesystem::absolute(folder);
  std::lock_guard lock(mutex);
  Cached& slot = cache[{key.string(), recordSize}];
  if (auto held = slot.index.lock(); held && slot.stamp == stamp) return held;
  auto loaded = std::make_shared<const Index>(folder, recordSize);
  slot = Cached{loaded, stamp};
  return loaded;
}

}  // namespace suite
