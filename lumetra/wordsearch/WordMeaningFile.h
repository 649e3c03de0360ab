#pragma once
// The word-meaning dictionary in "crosref": "wordmean.src" and "wordmean.ndx" laid out like a dictionary
// set, and "wordmean.dat", the entries in plain text (a headword line, then the meaning lines, CR LF each).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lumetra/wordsearch/CrossRefFile.h"
#include "lumetra/wordsearch/DictionarySet.h"
#include "lumetra/wordsearch/WordEntry.h"

namespace lumetra {

inline constexpr const char* kWordMeaningSet = "wordmean";

// The meaning entries of the words of a rubric text (split as for every dictionary look-up): for each word,
// the slots whose headword is that word, ignoring case, and whose headword line in "wordmean.dat" contains
// it. Each entry is listed once. Throws LookupError ("Error opening data file", "Error opening index file",
// "Error opening src file", "Error reading sym file").
WordMap LookupWordMeanings(const std::filesystem::path& dataRoot, std::string_view rubricText);

// The word-meaning dictionary as a set whose entries are read from "wordmean.dat"; its ItemLines are the
// meaning lines of an entry. Throws LookupError as above.
DictionarySet OpenWordMeanings(const std::filesystem::path& dataRoot);

}  // namespace lumetra
