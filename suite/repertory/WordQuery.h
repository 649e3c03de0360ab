#pragma once
// One word-search query run through a search engine: the words looked up, every repertory of the index read in
// its two file-number windows, the rows combined by the operator and the hits added to the engine's results.
// The tests, the benchmarks and the search dialogs all search through RunWordQuery.
#include <cstddef>
#include <functional>
#include <string>

#include "suite/repertory/RepSrCls.h"

namespace suite {

enum class QueryOperator { Word, Or, And, Not };

struct WordQuery {
  QueryOperator op = QueryOperator::Word;
  std::string first;
  std::string second;       // not used by QueryOperator::Word
  bool allChapters = true;  // false: only the chapters selected in the engine's chapter table
};

struct WordQueryOutcome {
  bool wordsFound = false;       // every word of the query is in the index
  std::size_t postingsRead = 0;  // entries read into the word rows over all repertories and windows
  int results = 0;               // the engine's result count afterwards
};

// Called after each repertory with the share of the repertories done, 0 to 100.
using QueryProgress = std::function<void(int percent)>;

// Clears the engine's rows and results and runs `query`; the hits are then the engine's results. Failures
// are left in the engine's messages.
WordQueryOutcome RunWordQuery(CRepSrCls& engine, const WordQuery& query, const QueryProgress& progress = {});

}  // namespace suite
