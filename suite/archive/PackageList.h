#pragma once
// What a case package holds, as the package writer gathers it and the extractor recognises it in a folder: the
// patient list "PatDet.txt", the files of each patient it lists ("<regno>.cas", ".rsy", ".flw"), the remedy and
// kingdom tables and the viewer "Bundora.exe".
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr const char* kPatDetFile = "PatDet.txt";
inline constexpr const char* kPackViewerName = "Bundora.exe";

// The tables every package carries, in the order they are copied, relative to the data root.
const std::vector<std::string>& PackageTables();

struct PatDetList {
  std::string physician;
  std::vector<std::string> lines;
};
// Reads a list; takes CR LF before each patient line and also after it, or a plain line feed (a list edited or
// copied on another system).
PatDetList ParsePatDet(std::string_view text);

// The names of a package's own files, given its patient list: the list, the tables, the viewer and the files of
// every patient it lists (a registration number that is no plain file name names none).
std::set<std::string> PackageOwnFiles(std::string_view patDetText);

}  // namespace suite
