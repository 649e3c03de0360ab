/*
 * Carries a symptom text through to a search in three stages: SymptomTextWords extracts the
 * candidate words, AcceptWordChoice gathers the related words of the chosen ones, and
 * ApplySelectedWords writes the outcome into a request. AcceptWordChoice returns either the words
 * or a message, and it leaves the request untouched.
 */
#include "suite/materiamedica/MmSelectWords.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kMaxListWords = 50;
constexpr std::size_t kListWordChars = 49;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsSymptomStopWord(std::string_view word) {
  static const char* const kStopWords[] = {"a",   "an",  "the", "is", "are", "on",  "and", "in",
                                           "his", "her", "of",  "he", "she", "for", "See", "of"};
  return std::any_of(std::begin(kStopWords), std::end(kStopWords),
                     [word](const char* stop) { return platform::EqualsNoCase(word, stop); });
}

std::string WithoutParenthesis(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return std::string(text);
  std::string before(text.substr(0, open));
  while (!before.empty() && (before.back() == ' ' || before.back() == '\t')) before.pop_back();
  // An unclosed part runs to the end; a blank keeps the words on either side apart.
  const std::size_t close = text.find(')', open);
  return close == std::string_view::npos ? before : before + " " + std::string(text.substr(close + 1));
}

std::vector<std::string> SymptomTextWords(std::string_view symptomText) {
  const std::string text = WithoutParenthesis(symptomText);
  std::vector<std::string> words;
  std::string word;
  // Runs at each character that is not a letter, so it often sees an empty word, which the length
  // test drops. "Pain in the Head, pain" gives Pain and Head: "in" and "the" are stop words, and
  // the second pain is already listed.
  auto take = [&words, &word] {
    const bool listed = std::any_of(words.begin(), words.end(),
                                    [&word](const std::string& w) { return platform::EqualsNoCase(w, word); });
    if (word.size() >= 2 && !IsSymptomStopWord(word) && !listed) words.push_back(word);
    word.clear();
  };
  for (char c : text) {
    if (!IsLetter(c)) {
      take();
    } else if (word.size() < kMmSymptomWordLetters) {
      word += c;
    }
  }
  // A text that ends in a letter has no separator after it, so its last word is taken here.
  take();
  return words;
}

MmSelectWordsResult AcceptWordChoice(const MmWordChoice& choice, const std::vector<std::string>& remedyNames,
                                     const std::string& selectedRemedy, const MmRelatedWordSource& related) {
  MmSelectedWords out;
  // Assigned as a whole string: assigning the literal draws a false maybe-uninitialized from GCC 12 at -O3.
  out.searchType = std::string(choice.sameLine ? "Ln" : "Pr");
  if (choice.forAllDrugs)
    out.remedyNames = remedyNames;
  else if (!selectedRemedy.empty())
    out.remedyNames = {selectedRemedy};
  if (choice.words.empty()) return {std::nullopt, EngineMessage{kMmNoWordChosen, {}}};

  for (const std::string& word : choice.words) {
    out.symptomWords += word + ":";
    // The star makes BuildMmTerms use the list in place of the word, which is why the list must
    // start with the word itself.
    out.words.push_back(word + "*");
    std::vector<std::string>& list = out.lists.emplace_back(1, word);
    if (!related) continue;
    MmRelatedWords found = related(word);
    // One failed lookup discards the whole choice, including the lists already built.
    if (found.error) return {std::nullopt, found.error};
    for (std::string& r : found.words) {
      // The chosen word takes one of the 50 places, leaving 49 for related words.
      if (list.size() == kMaxListWords) break;
      list.push_back(r.substr(0, kListWordChars));
    }
  }
  return {std::move(out), std::nullopt};
}

// Replaces only the fields set below; others, such as the grade and the columns, keep what the
// request held.
void ApplySelectedWords(const MmSelectedWords& selected, MmSearchRequest& request) {
  request.words = selected.words;
  request.expansions = selected.lists;
  request.operators.assign(selected.words.size(), selected.searchType);
  // No word follows the last one. Three words joined by "Pr" give "Pr", "Pr" and an empty
  // operator.
  if (!request.operators.empty()) request.operators.back().clear();
  request.remedyNames = selected.remedyNames;
  request.query = selected.symptomWords;
  request.bookFiles.clear();
  request.bookNumbers.clear();
  request.filterMode = 1;
  request.quick = false;
}

}  // namespace suite
