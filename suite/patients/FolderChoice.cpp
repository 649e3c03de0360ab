/*
 * Picks the typed path or the shown one and judges it by its separators alone, without looking at
 * the disk.
 */
#include "suite/patients/FolderChoice.h"

namespace suite {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

FolderCheck CheckPackageFolder(std::string_view typed, std::string_view current) {
  std::string_view path = typed.empty() ? current : typed;
  FolderCheck check;
  if (path.empty()) return check;
  for (std::size_t i = 1; i < path.size(); ++i)
    if (IsSeparator(path[i]) && IsSeparator(path[i - 1])) return check;
  // The size test keeps a lone "/" whole.
  if (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  check.valid = true;
  check.path = path;
  return check;
}

}  // namespace suite
