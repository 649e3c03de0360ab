#pragma once
// The words of a rubric text that the dictionaries are asked about.
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMaxRubricWordChars = 49;  // a longer run of word characters is cut
inline constexpr std::size_t kWordKeyChars = 12;

// The look-up words of a rubric text: only the text after its last "]" (the book and chapter prefix of a
// recorded symptom stand in brackets); blanks, tabs, line feeds and !"&()*,.:;<=>?[\] separate words, a zero
// byte or 0xFF ends the text. Words of one or two characters and stop words are dropped; a repeated word is
// kept each time. Words are cut to 49 characters. `isStopWord` names the stop words; nullptr: the main
// program's.
using StopWordTest = bool (*)(std::string_view word);
std::vector<std::string> SplitRubricWords(std::string_view text, StopWordTest isStopWord = nullptr);

// The twelve-character key of a word: its first twelve characters, a CR among them a blank, blank filled.
std::string MakeWordKey(std::string_view word);

// A word as the ".src" headwords are written: first letter upper case, the rest lower case, at most twelve
// characters.
std::string SlotWord(std::string_view word);

}  // namespace suite
