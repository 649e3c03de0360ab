#pragma once
// The results view's query protocol over one term or two terms joined by an operator (a term being one or more
// Or-ed words), shared by the search tests and the search benchmark: every book of the engine in its ten topic
// windows, the rows combined into the work row and added to the hits.
#include <string>
#include <utility>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"

namespace suite::testing {

enum class MatOp { None, Adj, Wd2, Wd4, Wd6, Ln, Pr, St, Rem };

struct MatQuery {
  MatQuery(std::vector<std::string> l, MatOp o = MatOp::None, std::vector<std::string> r = {})
      : left(std::move(l)), op(o), right(std::move(r)) {}
  std::vector<std::string> left;  // Or-ed words
  MatOp op;
  std::vector<std::string> right;
};

inline int CombineTerms(CMatSrCls& engine, MatOp op) {
  const int work = CMatSrCls::kWorkRow;
  switch (op) {
    case MatOp::None: return engine.CopyToWorkRow(0, 0);
    case MatOp::Adj: return engine.AdjacentRows(0, 1, 0, work);
    case MatOp::Wd2: return engine.WithinWordsRows(0, 1, 0, work, 2);
    case MatOp::Wd4: return engine.WithinWordsRows(0, 1, 0, work, 4);
    case MatOp::Wd6: return engine.WithinWordsRows(0, 1, 0, work, 6);
    case MatOp::Ln: return engine.SameLineRows(0, 1, 0, work);
    case MatOp::Pr: return engine.SameParaRows(0, 1, 0, work);
    case MatOp::St: return engine.SameSectionRows(0, 1, 0, work);
    case MatOp::Rem: return engine.SameRemedyRows(0, 1, 0, work);
  }
  return 0;
}

// Runs `query` over every book with filter flag `filter`; returns the hit count.
inline int RunMatQuery(CMatSrCls& engine, const MatQuery& query, int filter = 1) {
  engine.ResetResults();
  engine.ClearWordLists();
  const int terms = query.op == MatOp::None ? 1 : 2;
  for (const std::string& w : query.left) engine.LookupWord(0, w);
  if (terms == 2)
    for (const std::string& w : query.right) engine.LookupWord(1, w);
  std::vector<std::string> names;
  std::vector<int> lastTopics;
  const int books = engine.SearchMat(names, lastTopics);
  for (int b = 0; b < books; ++b) {
    const std::string file = names[std::size_t(b)] + ".idx";
    for (int window = 0; window < 10; ++window) {
      if (window > 0) engine.NextTopicWindow();
      bool missing = false;
      for (int t = 0; t < terms; ++t) {
        const std::string& word = (t == 0 ? query.left : query.right).front();
        int count = 0;
        if (window == 0)
          missing |= engine.FindWordPostings(word, filter, t, count, file, b) != 0;
        else
          missing |= engine.ReadPostingsNextWindow(t, filter, file, b) == 0;
      }
      if (!missing && CombineTerms(engine, query.op) > 0) engine.AddResults(CMatSrCls::kWorkRow);
    }
  }
  return engine.HitCount();
}

}  // namespace suite::testing
