#pragma once
// The repertory query language: a one-line query of words joined by And, Or and Not, parsed into words,
// operators and, per word, the alternatives it is searched by; then grouped into the engine's word rows
// (OR binds tighter than AND and NOT: "a or b and c not d" is ((a | b) & c) \ d).
#include <string>
#include <string_view>
#include <vector>

namespace suite {

class WordWidener;

inline constexpr std::size_t kMaxQueryTokens = 10;
inline constexpr std::size_t kMaxTokenChars = 24;  // a longer letter run is cut
inline constexpr std::size_t kMaxTypedQueryChars = 155;

inline constexpr const char* kEmptyQueryText = "Please enter query string to search for";
inline constexpr const char* kOperatorsText = "Please Select Search operators";

// A posting file to search: "<book folder in lower case>.idx" and its column in the word index.
struct PostingFileRef {
  std::string name;
  int column = 0;
};

struct ParsedQuery {
  std::vector<std::string> strWord;  // the words, lower case; a widened word ends with "*"
  std::vector<std::string> Opr;      // "AND", "OR" or "NOT"; Opr[i] joins strWord[i] and strWord[i + 1]
  // Per word: the alternatives it is searched by when it ends with "*" (entry 0 is the word itself).
  std::vector<std::vector<std::string>> strParWords;
  std::vector<PostingFileRef> postingFiles;  // empty: every repertory of the index
  bool allChapters = true;                   // false: only the chapters selected in the engine
  int wideningMode = 0;                      // 0 none, 1 the synonym list, 2 the similar-word list
  std::string title;                         // the query as typed, blanks collapsed
};

// How the words are widened: Exact wins over everything; else Normal gives the word forms; else the checked
// related-word classes.
struct QueryOptions {
  bool exact = false;
  bool normal = true;
  bool vital = false;
  bool essential = false;
  bool rest = false;

  unsigned RelatedMask() const;
};

// Every run of blanks becomes one blank.
std::string CollapseBlanks(std::string_view text);

// The tokens of a query, lower case: runs of two or more letters (a to z), at most 10, each cut to 24
// letters. Any other character ends a token; a one-letter run is dropped.
std::vector<std::string> SplitQueryWords(std::string_view text);

// The operator a token names ("and", "or", "not" in any case), or empty.
std::string OperatorOfToken(std::string_view token);

struct ParseOutcome {
  bool ok = false;
  std::string message;  // why the query was refused
  std::string caption;  // the message box caption, when the message has one
  ParsedQuery query;
};

// Parses a typed query: each token is an operator or a word, the operators must number one less than the
// words (where they stand is not checked), and each word is widened from its own token. A failure to read
// the related words refuses the query with the reader's message.
ParseOutcome ParseRepQuery(std::string_view typed, const QueryOptions& options, const WordWidener& widener);

// The title the results show: every "*" removed and the operators between words in upper case.
std::string QueryTitle(std::string_view query);

struct WordRowSpec {
  std::vector<std::string> words;  // looked up into the same row (their postings are OR-ed)
  std::string closing;             // the operator after the row: "AND", "NOT", or empty after the last
};

// The word rows of a query: a word joined to the next by OR shares its row.
std::vector<WordRowSpec> GroupRows(const ParsedQuery& query);

}  // namespace suite
