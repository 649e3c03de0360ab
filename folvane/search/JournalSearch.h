#pragma once
// The query of Folvane's search over the books of one kind, from the composed line to what the results view
// runs: the line read as the search reads it, its words widened (word forms, related words of the chosen
// classes, the picks of a partial word or of More Options), checked (no word twice, an operator between every
// two words, at most seven words) and handed over with the books, the list mode and the grade word.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/MmBookChoice.h"
#include "suite/materiamedica/MmQueryBuilder.h"
#include "suite/materiamedica/MmSearchRequest.h"

namespace folvane {

inline constexpr int kJournalWords = suite::kMmButtonWords;
inline constexpr std::size_t kMaxQueryChars = 499;
inline constexpr std::size_t kMaxBookFileChars = 20;  // of a book's name in its posting file's name

// The grade drop-down: the item shown and the word the search filters by.
struct GradeChoice {
  const char* item;
  const char* word;
};
inline constexpr std::array<GradeChoice, 8> kGrades{{{"All", "All"},
                                                     {"First Degree", "Onemark"},
                                                     {"Second Degree", "Twomark"},
                                                     {"Third Degree", "Threemark"},
                                                     {"Fourth Degree", "Fourmark"},
                                                     {"Pathological State", "Pathstate"},
                                                     {"Special Observations", "Spobsv"},
                                                     {"Observed in Sick", "Obsvinsick"}}};

// The grade word of drop-down item `index`: empty for no choice and for "All".
std::string GradeWord(int index);

// What the dialog holds when Search is pressed.
struct JournalQuery {
  JournalQuery(std::string line_, std::string typedLine_ = {}, suite::MmWordClasses classes_ = {},
               std::vector<std::vector<std::string>> picks_ = {})
      : line(std::move(line_)), typedLine(std::move(typedLine_)), classes(classes_), picks(std::move(picks_)) {}

  std::string line;       // what the search parses: the query edit, or the More Options text
  std::string typedLine;  // the line the user wrote when it differs from `line` (More Options); else empty
  suite::MmWordClasses classes;
  std::vector<std::vector<std::string>> picks;  // per word marked "*", in order: the words it stands for
};

// The query line as the search reads it: its first 499 characters, runs of blanks made one, no blank at
// either end.
std::string ReadQueryLine(std::string_view text);

// The Search button: the line widened by word forms (Normal), by the related words of the checked classes
// (`sources`), or taken as it is with the picks of its "*" words (Exact, a partial word, More Options).
suite::MmPrepareResult PrepareJournalSearch(const JournalQuery& query, const suite::WordList& index,
                                              const suite::MmWordSources& sources);

// The results view's request: the prepared query over `books` (a name's first 20 characters name its
// posting file), Quick or Adv, with the grade word.
suite::MmSearchRequest MakeJournalRequest(const suite::MmPreparedQuery& query,
                                            const suite::MmBookListResult& books, bool quick, std::string grade);

// Whether typed text can begin an index word: its first character is a letter a..z of either case.
bool BeginsWithIndexLetter(std::string_view typed);

// The word list shows 45 index words from a first record. The keys and scroll moves that page it:
enum class WordPageMove {
  LineBack,     // scroll bar arrow, and Left or Up at the top rows of the list
  LineForward,  // scroll bar arrow, and Right or Down at the bottom rows of the list
  PageBack,     // scroll bar page, Page Up
  PageForward,  // scroll bar page, Page Down
  Home,
  End,
};
inline constexpr int kWordPage = 45;
inline constexpr int kWordLine = 15;

// The first record after `move` over an index of `records` words: a line moves 15 records, a page 45; a move
// back stops at 0, a move forward stops at the last page and does nothing from there.
int MoveWordPage(WordPageMove move, int first, int records);
// The keys of the word list, and the move each makes with list item `selected` (-1: none) current: Left at
// items 2..16 and Up at items 0..1 go a line back, Right at items 30..44 and Down at item 44 a line forward,
// Page Down at items up to 29 or from 44 a page forward. Nothing: the list moves its own selection.
enum class WordListKey { Left, Up, Right, Down, PageUp, PageDown, Home, End };
std::optional<WordPageMove> KeyPageMove(WordListKey key, int selected);

}  // namespace folvane
