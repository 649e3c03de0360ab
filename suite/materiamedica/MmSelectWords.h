#pragma once
// The Select Words run: the significant words of a symptom text, and the search made of the words the user
// chooses (each widened by its related words, joined by same line or same paragraph, restricted to the
// remedies the user asked for).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/MmSearchRequest.h"

namespace suite {

inline constexpr int kMmMaxChosenWords = 7;
inline constexpr std::size_t kMmSymptomWordLetters = 24;
inline constexpr const char* kMmTooManyWords = "You can select maximum 7 words.";
inline constexpr const char* kMmNoWordChosen = "Please select Words to search.";

// The sixteen entries of the Select Words stop list ("a", "the", "See", ...), compared without regard to case.
bool IsSymptomStopWord(std::string_view word);

// The text without its parenthesised part: what stands before the first "(" (trailing blanks trimmed), then
// what follows the first ")" after it; without that ")" the part runs to the end of the text.
std::string WithoutParenthesis(std::string_view text);

// The words of the text as the dialog lists them: runs of letters of two or more (a longer run than 24
// letters keeps its first 24), no stop word, each once whatever its case.
std::vector<std::string> SymptomTextWords(std::string_view symptomText);

// What the user chose in the dialog.
struct MmWordChoice {
  std::vector<std::string> words;  // in list order
  bool sameLine = true;            // Line; else Para
  bool forAllDrugs = false;        // For All Drugs; else For Selected
};

// What OK makes of it.
struct MmSelectedWords {
  std::string searchType;                       // "Ln" or "Pr"
  std::vector<std::string> words;               // each chosen word followed by "*"
  std::vector<std::vector<std::string>> lists;  // per word: the word, then its related words (at most 50)
  std::string symptomWords;                     // each chosen word followed by ":"
  std::vector<std::string> remedyNames;         // the restriction
};

struct MmSelectWordsResult {
  std::optional<MmSelectedWords> words;
  std::optional<EngineMessage> message;  // the dialog stays open
};

// OK: `remedyNames` are the remedies the dialog may restrict to, `selectedRemedy` the one it shows.
MmSelectWordsResult AcceptWordChoice(const MmWordChoice& choice, const std::vector<std::string>& remedyNames,
                                     const std::string& selectedRemedy, const MmRelatedWordSource& related);

// The selected words run's search: the chosen words joined by the search type, every topic of every book.
void ApplySelectedWords(const MmSelectedWords& selected, MmSearchRequest& request);

}  // namespace suite
