#pragma once
// The related words of a search word, as Folvane reads them from the cross-reference set "symwords" under the
// data root: the word (three characters or more, not one of Folvane's stop words) finds the first slot whose
// headword begins with it, slot 0 included; its entry gives the head line and the item lines.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/wordsearch/WordEntry.h"

namespace folvane {

inline constexpr const char* kCrossRefSet = "symwords";
inline constexpr const char* kThemeNotFound = "Theme Symptom not found";

// Where a word's entry lies in the set's ".xrf" (begin, end) and its head line.
using CrossRefHit = suite::CWordEntry;

struct CrossRefEntry {
  CrossRefHit hit;
  std::vector<std::string> lines;  // the item lines, without their line ends
  bool emptyLine = false;          // an empty line ended them
};

// The entry of the first word of `text`; nothing when the text has no word to look up or the set has no
// headword beginning with it. Throws suite::LookupError ("Error opening File" with the file's path as
// caption, "Error reading sym file" for an empty word file).
std::optional<CrossRefEntry> ReadCrossRefEntry(const std::filesystem::path& dataRoot, std::string_view text);

}  // namespace folvane
