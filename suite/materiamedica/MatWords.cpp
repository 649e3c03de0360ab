/*
 * Splits book text into the plain ASCII letter words by which hits are counted and shown.
 */
#include "suite/materiamedica/MatWords.h"

namespace suite {

bool IsMatWordDelimiter(char c) {
  return std::string_view("\t\n\r !\"'()*,-.:;<=>?[]_", 22).find(c) != std::string_view::npos || c == '\0';
}

std::vector<std::string> SplitMatWords(std::string_view text, std::size_t maxWords, bool closeAtEnd) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (words.size() >= maxWords) return words;
    if (IsMatWordDelimiter(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before reuse.
      word.clear();
    } else if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && word.size() < kMatWordChars) {
      // Characters that are neither letters nor delimiters vanish without ending the word: "ab1c"
      // gives "abc".
      word += c;
    }
  }
  if (closeAtEnd && !word.empty() && words.size() < maxWords) words.push_back(std::move(word));
  return words;
}

}  // namespace suite
