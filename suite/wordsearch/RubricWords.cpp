/*
 * Cuts rubric text into words worth looking up and puts single words into the fixed forms of the
 * dictionaries.
 */
#include "suite/wordsearch/RubricWords.h"

#include "suite/dataroot/AppLookups.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

bool Separates(char c) {
  static constexpr std::string_view kSeparators = "\t\n !\"&()*,.:;<=>?[\\]";
  return kSeparators.find(c) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitRubricWords(std::string_view text, StopWordTest isStopWord) {
  if (!isStopWord) isStopWord = [](std::string_view word) { return IsStopWord(word); };
  // Searching from the end passes over all bracketed prefixes at once.
  if (auto bracket = text.rfind(']'); bracket != std::string_view::npos) text.remove_prefix(bracket + 1);
  std::vector<std::string> words;
  std::string word;
  auto finish = [&] {
    // Length and stop-word tests see the whole word; the cut to 49 characters comes after them.
    if (word.size() > 2 && !isStopWord(word)) words.push_back(word.substr(0, kMaxRubricWordChars));
    word.clear();
  };
  for (char c : text) {
    if (c == '\0' || c == '\xFF') break;
    if (Separates(c))
      finish();
    else
      word += c;
  }
  // The last word has no separator behind it, so it is finished here, also after an end byte.
  finish();
  return words;
}

std::string MakeWordKey(std::string_view word) {
  std::string key(word.substr(0, kWordKeyChars));
  for (char& c : key)
    if (c == '\r') c = ' ';
  // "pain" becomes "pain" and eight blanks.
  key.resize(kWordKeyChars, ' ');
  return key;
}

std::string SlotWord(std::string_view word) {
  std::string out = platform::AsciiLowerCopy(word.substr(0, kWordKeyChars));
  if (!out.empty()) out[0] = platform::AsciiUpper(out[0]);
  return out;
}

}  // namespace suite
