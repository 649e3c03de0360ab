#pragma once
// The callers' query protocol over one or two looked-up words, shared by the search tests and the search
// benchmark: every repertory of the index in its two file-number windows, the rows combined by the operator
// and added to the results.
#include <cstddef>
#include <string>
#include <vector>

#include "lumetra/repertory/RepSrCls.h"

namespace lumetra::testing {

enum class Op { Word, Or, And, Not };

// Expects the caller to have cleared the engine and looked word `a` up into row 0 (and `b` into row 1 unless
// `op` is Word). Returns the number of postings read into the rows.
inline std::size_t ReadAndCombine(CRepSrCls& engine, Op op, const std::string& a, const std::string& b) {
  std::vector<std::string> names;
  std::vector<int> ends;
  const int repertories = engine.GetRepertoryFiles(names, ends);
  const int rows = op == Op::Word ? 1 : 2;
  std::size_t postings = 0;
  for (int i = 0; i < repertories; ++i) {
    const std::string file = names[std::size_t(i)] + ".idx";
    for (int window = 0; window < 2; ++window) {
      for (int row = 0; row < rows; ++row) {
        int pos = 0;
        if (window == 0)
          engine.FindWordPostings(row ? b : a, 1, row, pos, file, i);
        else
          engine.ReadPostingsByFile(row, 1, file, i);
        postings += engine.Row(row).size();
      }
      switch (op) {
        case Op::Word: engine.AddResults(0); break;
        case Op::Or: engine.OrRow(1, engine.OrRow(0, 0)), engine.AddResults(49); break;
        case Op::And: engine.AndRows(0, 1, 0, 25), engine.AddResults(25); break;
        case Op::Not: engine.NotRows(0, 1, 0, 25), engine.AddResults(25); break;
      }
      if (window == 0) engine.NextFileWindow();
    }
  }
  return postings;
}

}  // namespace lumetra::testing
