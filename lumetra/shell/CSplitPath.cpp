/*
 * Splits a path once, in the constructor.
 */
#include "lumetra/shell/CSplitPath.h"

namespace lumetra {

CSplitPath::CSplitPath(const std::filesystem::path& path)
    : drive_(path.root_name().string()), fname_(path.stem().string()), ext_(path.extension().string()) {
  if (!path.has_filename()) fname_.clear();
  std::filesystem::path dir = path.has_filename() ? path.parent_path() : path;
  dir_ = dir.relative_path().string();
  // relative_path() drops the root, so it is put back: "/data/tips.txt" gives "data", then
  // "/data", and the next step makes it "/data/".
  if (dir.has_root_directory()) dir_ = dir.root_directory().string() + dir_;
  if (!dir_.empty() && dir_.back() != std::filesystem::path::preferred_separator) dir_ += '/';
}

}  // namespace lumetra
