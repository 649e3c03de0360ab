#pragma once
// The two tables of the Statistics dialog: the hits of each search word in each repertory with the totals, and
// the recorded symptoms with their type and miasm in case order, by type or by miasm.
#include <string>
#include <vector>

#include "suite/cases/RecordedSymptom.h"

namespace suite {

using StatisticsRow = std::vector<std::string>;

struct StatisticsTable {
  std::vector<std::string> columns;
  std::vector<StatisticsRow> rows;
};

// Columns "Repertories", the non-empty words, "Total"; a row per repertory (its name up to the first ".") with
// the hits of each word and their sum, an empty row, and "All" with the column sums and the grand total.
// hits[k][j] is the count of word k in repertory j.
StatisticsTable HitMatrixTable(const std::vector<std::string>& words, const std::vector<std::vector<int>>& hits,
                               const std::vector<std::string>& repertories);

enum class SymptomGrouping { CaseOrder = 0, ByType = 1, ByMiasm = 2 };

// Columns "Symptom Name", "Type", "Miasm". By type: types 0 .. titles - 1 in turn, so symptoms of a type without
// a title are left out; by miasm: miasms 0..7 in turn, then those without a miasm (-1). A type without a title
// shows an empty cell, as does a symptom without a miasm.
StatisticsTable RecordedSymptomTable(const std::vector<SymptomPtr>& symptoms, const std::vector<std::string>& titles,
                                     SymptomGrouping grouping);

}  // namespace suite
