/*
 * Runs a materia medica query against the engine. Words and operators become terms, the pairwise
 * combinations are planned once, and each book is then read window by window: the terms' postings
 * are loaded into their rows, and the plan reduces those rows to the work row, whose content is
 * added to the hits. The rows and hits live in the engine, so the calls must keep this order.
 * RunMmRequest does the whole job from a request and resets earlier results first, which
 * RunMmSearch does not do itself.
 */
#include "suite/materiamedica/MmSearchTerms.h"

#include <numeric>

#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kTopicWindows = 10;
// PlanCombination walks this array from front to back, so its order decides which terms join
// first. Apply needs a branch for each entry: it returns 0 for a name it does not know, and
// CombineTerms takes 0 as an empty result.
const char* const kPrecedence[] = {"adj", "wd2", "wd4", "wd6", "ln", "st", "pr", "rem"};

int Apply(CMatSrCls& engine, const MmCombineStep& step) {
  const std::string& op = step.op;
  if (op == "adj") return engine.AdjacentRows(step.left, step.right, 0, step.dest);
  if (op == "wd2") return engine.WithinWordsRows(step.left, step.right, 0, step.dest, 2);
  if (op == "wd4") return engine.WithinWordsRows(step.left, step.right, 0, step.dest, 4);
  if (op == "wd6") return engine.WithinWordsRows(step.left, step.right, 0, step.dest, 6);
  if (op == "ln") return engine.SameLineRows(step.left, step.right, 0, step.dest);
  if (op == "st") return engine.SameSectionRows(step.left, step.right, 0, step.dest);
  if (op == "pr") return engine.SameParaRows(step.left, step.right, 0, step.dest);
  if (op == "rem") return engine.SameRemedyRows(step.left, step.right, 0, step.dest);
  return 0;
}

// Combines the rows of one topic window into the work row; true when it holds postings to add.
bool CombineTerms(CMatSrCls& engine, std::size_t termCount, const std::vector<MmCombineStep>& plan) {
  // A lone term has no operator, so no step would fill the work row; its own row 0 is copied there
  // instead.
  if (termCount == 1) return engine.CopyToWorkRow(0, 0) > 0;
  // Joining n terms takes n - 1 steps. A shorter plan means that an operator was not recognised,
  // and the query then gives no hits.
  if (plan.size() + 1 != termCount) return false;
  // The last step is the one that writes the work row, so stopping at an empty step must return
  // false to keep the caller from adding that row.
  for (const MmCombineStep& step : plan)
    if (Apply(engine, step) == 0) return false;
  return true;
}

}  // namespace

// For the words fever, chill, thirst with the operators "or", "Adj", the first two share term 0,
// thirst becomes term 1, and the only operator kept is "adj".
MmTerms BuildMmTerms(const std::vector<std::string>& words, const std::vector<std::string>& operators,
                     const std::vector<std::vector<std::string>>& expansions) {
  MmTerms terms;
  bool joinNext = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!joinNext || terms.words.empty()) terms.words.emplace_back();
    std::vector<std::string>& row = terms.words.back();
    if (words[i].find('*') != std::string::npos) {
      // Without expansions the row stays empty, but the term still exists, so the operators keep
      // matching their neighbours.
      if (i < expansions.size()) row.insert(row.end(), expansions[i].begin(), expansions[i].end());
    } else {
      row.push_back(words[i]);
    }
    const std::string op = i < operators.size() ? operators[i] : std::string();
    joinNext = platform::EqualsNoCase(op, "or");
    // Whatever follows the last word is dropped, which keeps the operators one fewer than the
    // terms. A missing operator between two words is stored as an empty string and makes the plan
    // come out short.
    if (!joinNext && i + 1 < words.size()) terms.operators.push_back(platform::AsciiLowerCopy(op));
  }
  return terms;
}

// Works as a union-find over the terms: group leads to a joined term's leftmost member, and
// groupRow tells which row holds that group's current result. For {"ln", "adj"}, adj comes first
// and joins rows 1 and 2 into row 25; ln then joins row 0 with row 25 into the work row.
std::vector<MmCombineStep> PlanCombination(const std::vector<std::string>& operators) {
  // The row that stands for each term: its own, until a combination joins it.
  std::vector<int> group(operators.size() + 1);
  std::iota(group.begin(), group.end(), 0);
  std::vector<int> groupRow = group;
  auto find = [&group](int t) {
    while (group[std::size_t(t)] != t) t = group[std::size_t(t)];
    return t;
  };
  // Counted beforehand so that the loop can tell which step is the last and direct it to the work
  // row.
  std::size_t known = 0;
  for (const std::string& op : operators)
    for (const char* kind : kPrecedence) known += platform::EqualsNoCase(op, kind) ? 1 : 0;

  std::vector<MmCombineStep> plan;
  for (const char* kind : kPrecedence)
    for (std::size_t i = 0; i < operators.size(); ++i) {
      if (!platform::EqualsNoCase(operators[i], kind)) continue;
      const int left = find(int(i)), right = find(int(i + 1));
      const bool last = plan.size() + 1 == known;
      const int dest = last ? CMatSrCls::kWorkRow : kFirstCombinationRow + int(plan.size());
      plan.push_back({kind, groupRow[std::size_t(left)], groupRow[std::size_t(right)], dest});
      // The left group takes over the right one, so a later operator touching either side finds
      // the combined row instead of a term's original row.
      group[std::size_t(right)] = left;
      groupRow[std::size_t(left)] = dest;
    }
  return plan;
}

int RunMmSearch(CMatSrCls& engine, const MmTerms& terms, const std::vector<MmBookRef>& books, int filterMode,
                const std::function<void(int book)>& bookStarted) {
  engine.ClearWordLists();
  for (std::size_t t = 0; t < terms.words.size(); ++t)
    for (const std::string& word : terms.words[t]) engine.LookupWord(int(t), word);
  const std::vector<MmCombineStep> plan = PlanCombination(terms.operators);
  const std::size_t termCount = terms.words.size();
  // Without terms no book is opened, and the count returned is the one the engine already has.
  if (termCount == 0) return engine.HitCount();

  for (std::size_t b = 0; b < books.size(); ++b) {
    if (bookStarted) bookStarted(int(b));
    const MmBookRef& book = books[b];
    for (std::size_t window = 0; window < kTopicWindows; ++window) {
      if (window > 0) engine.NextTopicWindow();
      bool missing = false;
      for (std::size_t t = 0; t < termCount; ++t) {
        const int row = int(t);
        if (window == 0) {
          const std::string word = terms.words[t].empty() ? std::string() : terms.words[t].front();
          int count = 0;
          // The two reads report in opposite ways: here nonzero counts as missing, in later
          // windows 0 does. The |= has no short circuit, so each term is still read after one is
          // missing and the rows stay on the same window.
          missing |= engine.FindWordPostings(word, filterMode, row, count, book.postingFile, book.column) != 0;
        } else {
          missing |= engine.ReadPostingsNextWindow(row, filterMode, book.postingFile, book.column) == 0;
        }
      }
      // A missing term skips only this window; the remaining windows of the book are still tried.
      if (!missing && CombineTerms(engine, termCount, plan)) engine.AddResults(CMatSrCls::kWorkRow);
    }
  }
  return engine.HitCount();
}

std::vector<MmBookRef> AllMmBooks(CMatSrCls& engine) {
  std::vector<std::string> names;
  std::vector<int> lastTopics;
  const int count = engine.SearchMat(names, lastTopics);
  std::vector<MmBookRef> books;
  for (int b = 0; b < count; ++b) books.push_back({names[std::size_t(b)] + ".idx", b});
  return books;
}

std::vector<std::string> MmHighlightWords(const MmSearchRequest& request) {
  std::vector<std::string> words;
  for (const std::string& word : request.words)
    if (word.find('*') == std::string::npos && words.size() < kMaxHighlightWords) words.push_back(word);
  for (const auto& expansions : request.expansions)
    for (const std::string& word : expansions)
      if (words.size() < kMaxHighlightWords) words.push_back(word);
  return words;
}

MmTerms MmRequestTerms(const MmSearchRequest& request) {
  if (request.grade.empty() || platform::EqualsNoCase(request.grade, "All"))
    return BuildMmTerms(request.words, request.operators, request.expansions);
  std::vector<std::string> words = request.words, operators = request.operators;
  if (!words.empty()) {
    // Cuts off anything after the last query word so that "Ln" lands right before the grade: two
    // words with {"adj", ""} give {"adj", "Ln"}.
    operators.resize(words.size() - 1);
    operators.push_back("Ln");
  }
  // Appended last so that the indexes of the query words still match their expansions.
  words.push_back(request.grade);
  return BuildMmTerms(words, operators, request.expansions);
}

std::vector<MmBookRef> MmRequestBooks(CMatSrCls& engine, const MmSearchRequest& request) {
  if (request.bookFiles.empty()) return AllMmBooks(engine);
  std::vector<MmBookRef> books;
  // A file without a number of its own takes its position in the list as its column.
  for (std::size_t b = 0; b < request.bookFiles.size(); ++b)
    books.push_back({request.bookFiles[b], b < request.bookNumbers.size() ? request.bookNumbers[b] : int(b)});
  return books;
}

int RunMmRequest(CMatSrCls& engine, const MmSearchRequest& request, const std::function<void(int book)>& bookStarted) {
  engine.ResetResults();
  return RunMmSearch(engine, MmRequestTerms(request), MmRequestBooks(engine, request), request.filterMode, bookStarted);
}

}  // namespace suite
