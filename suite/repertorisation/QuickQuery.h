#pragma once
// The query language of quick repertorisation: the typed text becomes a few cleaned words, each word is looked
// for with its English forms, and a recorded rubric takes its kind from its chapter file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The words of a query: runs of the letters A-Z and a-z of two letters or more that are not stop words
// ("a", "an", "the", "is", "are", "on", "and", "in", "of", "for", any case), joined by one blank.
std::string CleanQueryWords(std::string_view text);

// A word and those of its forms that `found` knows, in the order of the form rules (at most 18).
std::vector<std::string> QueryWordForms(const std::string& word, const std::function<bool(const std::string&)>& found);

// The kind a rubric of chapter file `fileNumber` is recorded with: 'M' for file 0, 'G' for 15, 24 and 25,
// 'F' for the others.
char KindOfChapterFile(int fileNumber);

}  // namespace suite
