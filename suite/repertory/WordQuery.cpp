/*
 * Runs a one- or two-word query through the engine, repertory by repertory. Each word has its own
 * row: row 0 for the first word, row 1 for the second. For each of the two file windows the rows
 * are filled, then combined by the operator into results, so hits build up in the engine as the
 * loop goes on.
 */
#include "suite/repertory/WordQuery.h"

#include <vector>

namespace suite {
namespace {

constexpr int kCombinedRow = 25;  // where AND and NOT put their rows

// Combines the rows read for one window and adds the hits to the results.
void CombineAndAdd(CRepSrCls& engine, QueryOperator op) {
  switch (op) {
    case QueryOperator::Word: engine.AddResults(0); break;
    case QueryOperator::Or:
      engine.OrRow(1, engine.OrRow(0, 0));
      engine.AddResults(CRepSrCls::kOrRow);
      break;
    case QueryOperator::And: engine.AndRowsToResults(0, 1, kCombinedRow); break;
    case QueryOperator::Not:
      engine.NotRows(0, 1, 0, kCombinedRow);
      engine.AddResults(kCombinedRow);
      break;
  }
}

}  // namespace

WordQueryOutcome RunWordQuery(CRepSrCls& engine, const WordQuery& query, const QueryProgress& progress) {
  const int rows = query.op == QueryOperator::Word ? 1 : 2;
  const std::string* words[2] = {&query.first, &query.second};
  const int allChapters = query.allChapters ? 1 : 0;
  WordQueryOutcome outcome;
  engine.ClearWordLists();
  engine.ResetResults();
  outcome.wordsFound = true;
  // A missing word is only noted and the query still runs, so OR can return hits of the other
  // word.
  for (int row = 0; row < rows; ++row)
    if (!engine.LookupWord(row, *words[row])) outcome.wordsFound = false;

  std::vector<std::string> names;
  std::vector<int> ends;
  const int repertories = engine.GetRepertoryFiles(names, ends);
  for (int i = 0; i < repertories; ++i) {
    const std::string file = names[std::size_t(i)] + ".idx";
    for (int window = 0; window < 2; ++window) {
      for (int row = 0; row < rows; ++row) {
        int position = 0;
        if (window == 0)
          engine.FindWordPostings(*words[row], allChapters, row, position, file, i);
        else
          engine.ReadPostingsByFile(row, allChapters, file, i);
        outcome.postingsRead += engine.Row(row).size();
      }
      CombineAndAdd(engine, query.op);
      // The engine moves on only after the first window's rows are combined; the second window
      // then reads on without looking the word up again.
      if (window == 0) engine.NextFileWindow();
    }
    // With three repertories this reports 33, 66 and 100. The division is reached only when there
    // is at least one.
    if (progress) progress((i + 1) * 100 / repertories);
  }
  outcome.results = engine.ResultCount();
  return outcome;
}

}  // namespace suite
