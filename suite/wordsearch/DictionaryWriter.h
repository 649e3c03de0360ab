#pragma once
// Writes dictionary sets (see DictionarySet.h) for the sample data root.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct DictionaryEntry {
  std::string slot;                // the headword of the ".src" slot ("Pain"), at most 12 characters
  std::string headword;            // the entry's first line
  std::vector<std::string> lines;  // its item lines, written as given
};

// Writes "<name>.src", "<name>.ndx" and the scrambled "<name>.xrf" in `folder`; with `plainCopy`, also the
// same entries unscrambled as "<name>.dat" (the word-meaning dictionary). Entries are written in the given
// order, which must be the order of their slots. Throws std::invalid_argument for a slot that is empty, longer
// than 12 characters or not capitalised, platform::IoError when a file cannot be written.
void WriteDictionarySet(const std::filesystem::path& folder, std::string_view name,
                        const std::vector<DictionaryEntry>& entries, bool plainCopy = false);

}  // namespace suite
