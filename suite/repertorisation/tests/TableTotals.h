#pragma once
// What a repertorisation table shows of each remedy, in its order, and the same of a table opened afresh on the
// same case: a new engine with lists of its own, started as a view starts it. A table just opened (or reset to
// Normal) shows exactly the fresh totals, whatever earlier tables of the case did.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "suite/repertorisation/RepEngine.h"

namespace suite::testing {

struct TableTotal {
  std::string name;
  int score = 0;
  int count = 0;
  bool operator==(const TableTotal&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const TableTotal& t) {
    return out << t.name << " " << t.score << "/" << t.count;
  }
};

inline std::vector<TableTotal> TableTotals(const RepEngine& table) {
  std::vector<TableTotal> totals;
  for (const RepResult* r : table.Sorted()) totals.push_back({r->name, r->score, r->count});
  return totals;
}

// The Normal table of `table`'s case, scored by the real engine from nothing kept anywhere.
inline std::vector<TableTotal> FreshTotals(const RepEngine& table) {
  RepWorkingLists lists;
  RepEngine fresh(table.WorkingSet().Case(), lists, table.Remedies());
  fresh.Start();
  return TableTotals(fresh);
}

}  // namespace suite::testing
