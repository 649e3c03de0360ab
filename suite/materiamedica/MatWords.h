#pragma once
// How materia medica text is cut into words, for the index builder and for the excerpts of the search engine.
// Delimiters close a word: NUL, tab, line feed, carriage return, blank and ! " ' ( ) * , - . : ; < = > ? [ ] _.
// ASCII letters are added to the open word while it has fewer than 24; every other character is passed over
// (it neither closes the word nor joins it: "#Mind" is "Mind", "2nd" is "nd").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMatWordChars = 24;

bool IsMatWordDelimiter(char c);

// The words of `text`, at most `maxWords`. With `closeAtEnd` false a word still open at the end of the text is
// not taken (the text may have been cut inside it).
std::vector<std::string> SplitMatWords(std::string_view text, std::size_t maxWords, bool closeAtEnd);

}  // namespace suite
