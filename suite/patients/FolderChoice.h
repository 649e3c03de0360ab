#pragma once
// The checks of the folder a case package goes to: the path typed (or the folder the dialog shows), refused
// when it has an empty component (two separators in a row, a network prefix); one trailing separator is
// dropped; the chosen folder always ends with one separator.
#include <string>
#include <string_view>

namespace suite {

struct FolderCheck {
  bool valid = false;
  std::string path;  // without a trailing separator: the folder to test and create
  std::string folder() const { return path.ends_with('/') ? path : path + "/"; }
};

// `typed` is the edit's text; when it is empty, `current` (the folder the dialog shows) is taken.
FolderCheck CheckPackageFolder(std::string_view typed, std::string_view current);

}  // namespace suite
