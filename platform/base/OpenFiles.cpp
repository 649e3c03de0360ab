/*
 * Looks up and opens files under one mutex, so threads asking for the same name share one reader,
 * which this object owns.
 */
#include "platform/base/OpenFiles.h"

#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace platform {

const FileReader* OpenFiles::Get(std::string_view name) const {
  if (!IsPlainFileName(name)) return nullptr;
  std::lock_guard lock(mutex_);
  std::string key = AsciiLowerCopy(name);
  auto it = files_.find(key);
  if (it != files_.end()) return it->second.get();
  try {
    auto reader = std::make_unique<FileReader>(ResolveDataPath(folder_, name));
    return files_.emplace(key, std::move(reader)).first->second.get();
  } catch (const std::exception&) {
    // Nothing was stored, so a later call tries again.
    return nullptr;
  }
}

}  // namespace platform
