/*
 * Turns a search request into the engine's input: highlight words, terms with their operators, and
 * numbered books. Running a search clears the engine's earlier results, then passes terms and
 * books on together.
 */
#include "folvane/search/JournalRun.h"

#include "platform/base/Text.h"

namespace folvane {

std::vector<std::string> JournalHighlightWords(const lumetra::MmSearchRequest& request) {
  std::vector<std::string> words;
  for (const std::string& word : request.words)
    if (!word.empty() && word.find('*') == std::string::npos) words.push_back(word);
  // Expansions pair with words by index; they come after the plain words and take only the room
  // left.
  for (std::size_t i = 0; i < request.words.size() && i < request.expansions.size(); ++i) {
    if (request.words[i].find('*') == std::string::npos) continue;
    for (const std::string& related : request.expansions[i])
      if (words.size() < kMaxHighlightWords) words.push_back(related);
  }
  // The plain words were added without a limit, so the cut is still needed here.
  if (words.size() > kMaxHighlightWords) words.resize(kMaxHighlightWords);
  return words;
}

lumetra::MmTerms JournalTerms(const lumetra::MmSearchRequest& request) {
  std::vector<std::string> words = request.words;
  std::vector<std::string> operators = request.operators;
  if (!request.grade.empty() && !platform::EqualsNoCase(request.grade, "All")) {
    if (!words.empty()) {
      // Leaves one operator between each two words, so Ln lands just before the grade: words a, b
      // with "or" become a, b, Onemark with "or", Ln.
      operators.resize(words.size() - 1);
      operators.push_back("Ln");
    }
    words.push_back(request.grade);
  }
  return lumetra::BuildMmTerms(words, operators, request.expansions);
}

std::vector<lumetra::MmBookRef> JournalBooks(const lumetra::MmSearchRequest& request) {
  std::vector<lumetra::MmBookRef> books;
  // A book without a number of its own gets its position in the list.
  for (std::size_t b = 0; b < request.bookFiles.size(); ++b)
    books.push_back({request.bookFiles[b], b < request.bookNumbers.size() ? request.bookNumbers[b] : int(b)});
  return books;
}

int RunJournalSearch(CSrCls& engine, const lumetra::MmSearchRequest& request,
                     const std::function<void(int book)>& bookStarted) {
  engine.ResetResults();
  return lumetra::RunMmSearch(engine, JournalTerms(request), JournalBooks(request), request.filterMode, bookStarted);
}

}  // namespace folvane
