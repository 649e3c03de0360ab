#pragma once
// The query model of the Repertory Search dialog: the word and operator slots of a composed query, the
// checks before a search, the look-up of a typed prefix in the index words, the partial-word list, the
// marking and widening of the words for the results view, and the query as a materia medica search.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/wordsearch/QueryEditing.h"
#include "suite/wordsearch/RepQuery.h"

namespace suite {

class WordWidener;

inline constexpr std::size_t kMaxQueryChars = 498;  // one limit for every text the dialog reads
inline constexpr int kMaxWordSlots = 50;
inline constexpr int kComparedSlots = 5;  // duplicates are looked for among the first five words
inline constexpr std::size_t kPartialPrefixChars = 4;
inline constexpr int kMaxPartialPicks = 10;

inline constexpr const char* kSameWordText = "Same Word...";
inline constexpr const char* kWordMissingText = "Word missing...";
inline constexpr const char* kNoMatchText = "Oh No Match...";
inline constexpr const char* kEmptySearchText = "Please select the word(s) to search";
inline constexpr const char* kNotSuccessful = "Not successful";  // the word counts of Statistics failed

struct QuerySlots {
  std::vector<std::string> words;      // as typed
  std::vector<std::string> operators;  // operators[i] follows words[i]
};

// Splits a query at blanks into alternating word and operator tokens (at most 50 words).
QuerySlots SplitQuerySlots(std::string_view query);

// "Same Word..." when two of the first five words are equal ignoring case; "Word missing..." when the words
// do not number one more than the operators; empty when the query may be searched.
std::string CheckQuerySlots(const QuerySlots& slots);

// The index of the first word (of the index words, sorted ignoring case) that begins with `prefix` ignoring
// case; nothing when none does or the prefix does not begin with a letter.
std::optional<std::size_t> FindPrefix(const std::vector<std::string>& sortedWords, std::string_view prefix);

// The index words that share the first four letters of the search word, in index order and as stored.
std::vector<std::string> PartialWords(const std::vector<std::string>& sortedWords, std::string_view searchWord);

// The query with every word marked for widening: lower case, each word followed by "*", the operators
// "and", "or", "not" bare; a one-word query keeps its case.
std::string MarkQueryWords(std::string_view query);

// A composed query ready for the results view: the words of the slots (lower case), the operators in upper
// case, and each word's alternatives by the options (Exact: none; Normal: word forms; else related words of
// the checked kinds); a word with a typed "*" is searched through `picked` (its partial-list picks).
// Throws LookupError when the related words cannot be read.
ParsedQuery ComposedQuery(std::string_view query, const QueryOptions& options, const WordWidener& widener,
                          const std::vector<std::vector<std::string>>& picked = {});

// The query as a materia medica search: "*" removed, And becomes "Ln", "not X" dropped, then each word
// marked with "*" ("Pain And Burning Not Night Or Heat" -> "Pain* Ln Burning* Or Heat*").
std::string MatmedQuery(std::string_view query);

}  // namespace suite
