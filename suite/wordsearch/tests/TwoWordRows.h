#pragma once
// The word rows of a query of one word, or of two words joined by one operator, as the query dialogs group
// them: OR shares one row, AND and NOT close the first row.
#include <string>
#include <vector>

#include "suite/wordsearch/RepQuery.h"

namespace suite::testing {

enum class Op { Word, Or, And, Not };

inline std::vector<WordRowSpec> TwoWordRows(Op op, const std::string& a, const std::string& b) {
  switch (op) {
    case Op::Word: return {{{a}, ""}};
    case Op::Or: return {{{a, b}, ""}};
    case Op::And: return {{{a}, "AND"}, {{b}, ""}};
    case Op::Not: return {{{a}, "NOT"}, {{b}, ""}};
  }
  return {};
}

}  // namespace suite::testing
