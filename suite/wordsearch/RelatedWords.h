#pragma once
// Related words of the "symwords" set, read for the searches that widen a word. Each item line of an entry
// names one related word: a line with "!" a Vital word, one with "~" an Essential word (a line with both is a
// word of both classes), any other a word of the Rest. One star "*" marks a word that is not in the repertory word
// index but occurs in the materia medica, two stars a word that occurs in neither.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"

namespace suite {

inline constexpr const char* kRelatedWordSet = "symwords";

enum RelatedClass : unsigned {
  kVitalWords = 1,
  kEssentialWords = 2,
  kRestWords = 4,
  kAllRelatedWords = kVitalWords | kEssentialWords | kRestWords,
};

struct RelatedWord {
  std::string word;               // without marks and surrounding blanks
  unsigned classes = kRestWords;  // RelatedClass bits
  int stars = 0;                  // 0, 1 or 2

  bool operator==(const RelatedWord&) const = default;
};

RelatedWord ParseRelatedLine(std::string_view line);

// An entry line as the word lists show it: leading white space, then leading "!", then leading "~" removed,
// and every "*" removed.
std::string StripWordMarks(std::string_view line);

// The related words of `entry` of the set whose classes are in `mask`, in entry order.
std::vector<RelatedWord> ReadRelatedWords(const DictionarySet& set, const CWordEntry& entry, unsigned mask);

// The related words of one search word: the first "symwords" entry the word finds (see CCrossRefFile) and
// its words of the classes in `mask`. `entry` is nothing when the word has no entry. Throws LookupError.
struct RelatedWordsResult {
  std::vector<RelatedWord> words;
  std::optional<CWordEntry> entry;
};
RelatedWordsResult RelatedWordsOf(const std::filesystem::path& dataRoot, std::string_view word, unsigned mask);

// The Vital related words of the "symwords" set that widen a word of the Select Words run (no word that is in
// neither word index).
MmRelatedWords VitalRelatedWords(const std::filesystem::path& dataRoot, const std::string& word);

// Every line of a word's "symwords" entry, or nothing when the word has none; throws ReportedError
// ("Error opening File") when the set cannot be read.
std::optional<std::vector<std::string>> RelatedEntryLines(const std::filesystem::path& dataRoot,
                                                          const std::string& word);

}  // namespace suite
