#pragma once
// The orders in which a result is shown. Score and count are folded into one key so that a much larger count
// can outweigh a slightly lower score; only remedies that tie on the key are ordered by name.
#include <vector>

#include "suite/repertorisation/RepResult.h"

namespace suite {

enum class ResultOrder : int {
  Score = 0,    // "Totality"
  Count = 1,    // "Symptom Covered"
  Name = 2,     // "Remedy Name", A To Z
  Product = 3,  // Drug Intensity: score x count
};

// Each returns < 0 when a goes before b, 0 on a tie, > 0 when a goes after b.
int CompareByScore(const RepResult& a, const RepResult& b);
int CompareByCount(const RepResult& a, const RepResult& b);
int CompareByProduct(const RepResult& a, const RepResult& b);
int CompareByName(const RepResult& a, const RepResult& b);

// The results in display order. The pointers stay valid until the list next changes its structure.
std::vector<const RepResult*> SortResults(const RepResultList& results, ResultOrder order);

}  // namespace suite
