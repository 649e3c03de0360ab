/*
 * Resolves a relative name under the folder, in bare mode keeping only what follows the last slash
 * or backslash.
 */
#include "platform/base/FileLocator.h"

#include "platform/base/DataPath.h"

namespace platform {

std::filesystem::path FileLocator::Locate(std::string_view relative) const {
  if (bare_) {
    const std::size_t separator = relative.find_last_of("\\/");
    if (separator != std::string_view::npos) relative.remove_prefix(separator + 1);
  }
  return ResolveDataPath(folder_, relative);
}

}  // namespace platform
