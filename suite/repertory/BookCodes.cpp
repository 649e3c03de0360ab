/*
 * Translates between book folder names and book codes in both directions through one ordered
 * table.
 */
#include "suite/repertory/BookCodes.h"

#include <array>

#include "platform/base/Text.h"

namespace suite {
namespace {

// A folder's code is its position here plus one, so reordering the names changes the codes:
// "GRISEN" at index 2 has code 3.
constexpr std::array<std::string_view, kMaxBookCode> kFolders = {
    "MERVALE", "YARLOW",   "GRISEN",    "HAVERELL", "ERSKELL", "NOLVEY",  "THERAP", "FEVER",  "SPECIAL",
    "RARE",    "COMPLETE", "FENWRIGHT", "ZORELL",   "IVESHAM", "JASSELS", "OSTLEY", "RIMBOLD"};

}  // namespace

int BookCodeFromFolder(std::string_view folder) {
  for (std::size_t i = 0; i < kFolders.size(); ++i)
    if (platform::EqualsNoCase(folder, kFolders[i])) return int(i) + 1;
  return 0;
}

std::string_view BookFolderOfCode(int code) {
  if (code < 1 || code > kMaxBookCode) return {};
  return kFolders[std::size_t(code - 1)];
}

}  // namespace suite
