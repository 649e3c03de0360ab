#pragma once
// The materia medica query as the search dialog builds it: the query line composed from index words and
// operator buttons, the partial forms of a word, and the prepared search (words, operators and each word's
// expansions) that the results view runs. Messages are the texts the dialog shows; empty means accepted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/WordList.h"

namespace suite {

inline constexpr int kMmMaxWords = 10;       // in a query line typed by hand
inline constexpr int kMmButtonWords = 7;     // in a query line built with the operator buttons
inline constexpr int kMmMaxExpansions = 50;  // per word, the size the search takes
inline constexpr int kMmMaxPartialForms = 10;

inline constexpr const char* kMmNoMatch = "Oh No Match...";
inline constexpr const char* kMmSameWord = "Same Word...";
inline constexpr const char* kMmNotAllowed = "Not allowed...";
inline constexpr const char* kMmWordMissing = "Word missing...";
inline constexpr const char* kMmSelectQuery = "Select the Query";
inline constexpr const char* kMmTenForms = "Only 10 words are allowed";

// Whether `token` is one of the operators Or, Ln, Wd2, Wd4, Wd6, Adj, Pr, St, Rem (any case).
bool IsMmOperator(std::string_view token);

// The query line of the dialog: words with an operator after all but the last.
class MmQueryLine {
 public:
  const std::string& Text() const { return text_; }
  // The line as typed by hand.
  void SetText(std::string text) { text_ = std::move(text); }
  void Clear() { text_.clear(); }

  // The prefix finder: the first index word beginning with `prefix` becomes the current word. Returns the
  // record found, nothing (kMmNoMatch) when no word begins with it or it does not begin with a letter; the
  // current word is then `prefix` as typed, or none when the index has no word of its first letter. `prefix`
  // holds no blank.
  std::optional<std::size_t> FindPrefix(const WordList& index, std::string_view prefix);
  // A word chosen in the word list: kMmSameWord when another word of the line equals it.
  std::string ChooseWord(std::string_view word);
  // An operator button ("Or", "Ln", ...): written after the last word, replacing one written there.
  // kMmNotAllowed after the seventh word, kMmSameWord when two words are equal.
  std::string AddOperator(std::string_view op);

 private:
  struct Tokens {
    std::vector<std::string> words, operators;  // operators[i] follows words[i]
  };
  Tokens Parse() const;
  void Join(const Tokens& t);
  void SetCurrentWord(std::string_view word);

  std::string text_;
};

// How the words are widened.
struct MmWordClasses {
  bool normal = true;  // word forms
  bool exact = false;
  bool vital = false, essential = false, rest = false;  // related words

  bool operator==(const MmWordClasses&) const = default;
};

// The check boxes of the classes, and what a click on one of them makes of the choice: a class unchecks Normal
// and Exact (Normal comes back when no class is left); Normal unchecks the rest and cannot be unchecked alone;
// Exact unchecks Normal and the classes.
enum class MmClassBox { Normal, Exact, Vital, Essential, Rest };
MmWordClasses ClickWordClass(MmWordClasses classes, MmClassBox box);

// Where the widening reads: the word-form candidates of a word in their order, and the lines of the word's
// entry of the related-word set (nothing when the set does not hold the word).
struct MmWordSources {
  std::function<std::vector<std::string>(const std::string& word)> wordForms;
  std::function<std::optional<std::vector<std::string>>(const std::string& word)> relatedLines;
};

struct MmPreparedQuery {
  std::string queryLine;   // the line as the user wrote it, runs of blanks made one
  std::string searchText;  // what the search parses: "fever* ln chill*"
  std::vector<std::string> words;
  std::vector<std::string> operators;
  std::vector<std::vector<std::string>> expansions;  // per word; entry 0 is the word unless it is partial
};

struct MmPrepareResult {
  std::optional<MmPreparedQuery> query;
  std::string message;  // when no query
};

// How a program's search reads a query line: how many words it takes, and whether "art" is an operator
// (it then gets no "*" mark).
struct MmPrepareOptions {
  int maxWords = kMmMaxWords;
  bool artOperator = false;
};

// The Search button. `partialForms` holds the forms chosen for each partial word ("*") of the line, by word.
MmPrepareResult PrepareMmSearch(std::string_view line, const MmWordClasses& classes, const WordList& index,
                                const MmWordSources& sources,
                                const std::vector<std::vector<std::string>>& partialForms = {},
                                const MmPrepareOptions& options = {});

// Search refuses a query with a word the index lacks, none of its expansions there either (a partial word
// without picks aside): the message naming the first such word; empty when every word can be found.
std::string MmWordNotInIndex(const MmPreparedQuery& query, const WordList& index);

// The related words a class choice takes from one entry's lines; a line taken for two classes counts twice.
std::vector<std::string> RelatedExpansions(const std::vector<std::string>& lines, const MmWordClasses& classes);

// Partial search: the pattern of a word (lower case, its first four letters when longer than three) and the
// index words that begin with it.
std::string MmPartialPattern(std::string_view word);
std::vector<std::string> MmPartialForms(const WordList& index, std::string_view pattern);
// The message for a partial-list selection of `selected` forms: kMmTenForms above ten.
std::string CheckPartialPick(int selected);

// The first record of the word list page after a move (`delta` records; the page holds 45 words): a move
// before record 0 or past the last page keeps `first`.
int MovePage(int first, int delta, int records);
int LastPage(int records);

// The query text of the More Search Options path: every word of `line` ends with "*", operators lower case.
std::string MoreOptionsSearchText(std::string_view line);

// The remedy filter popup: Plant, Animal, Mineral and More Filters enabled for the kingdom filter applied
// (0 none, 1 plant, 2 animal, 3 mineral).
std::vector<bool> MmFilterMenuEnabled(int filterKind);
// The remedy names the search is restricted to: the selected remedies with "Add Drugs" checked, else none.
std::vector<std::string> MmSearchRemedyNames(bool addDrugs, const std::vector<std::string>& selected);

}  // namespace suite
