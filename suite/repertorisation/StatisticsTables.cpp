/*
 * Builds the dialog's two tables as plain strings, ready to show. The hit matrix walks the
 * repertories once and gathers row, column and grand totals on the way. The symptom table passes
 * over the symptoms once per group, which keeps case order inside a group without sorting.
 */
#include "suite/repertorisation/StatisticsTables.h"

#include "suite/repertorisation/AnalysisGraphs.h"

namespace suite {

StatisticsTable HitMatrixTable(const std::vector<std::string>& words, const std::vector<std::vector<int>>& hits,
                               const std::vector<std::string>& repertories) {
  StatisticsTable table;
  table.columns.push_back("Repertories");
  std::vector<std::size_t> used;  // the words shown: the non-empty ones
  for (std::size_t k = 0; k < words.size(); ++k)
    if (!words[k].empty()) {
      // Keeps the original index, since hits is numbered by the full word list: for "a", "", "b"
      // the second word column reads hits[2].
      used.push_back(k);
      table.columns.push_back(words[k]);
    }
  table.columns.push_back("Total");
  // A missing row or a row that is too short counts as 0, so hits need not be filled for all words
  // and repertories.
  const auto hit = [&hits](std::size_t k, std::size_t j) {
    return k < hits.size() && j < hits[k].size() ? hits[k][j] : 0;
  };
  std::vector<int> columnTotals(used.size(), 0);
  int grandTotal = 0;
  for (std::size_t j = 0; j < repertories.size(); ++j) {
    // Without a "." find returns npos and substr takes the whole name.
    StatisticsRow row{repertories[j].substr(0, repertories[j].find('.'))};
    int rowTotal = 0;
    for (std::size_t u = 0; u < used.size(); ++u) {
      const int h = hit(used[u], j);
      row.push_back(std::to_string(h));
      rowTotal += h;
      columnTotals[u] += h;
    }
    row.push_back(std::to_string(rowTotal));
    grandTotal += rowTotal;
    table.rows.push_back(std::move(row));
  }
  // Has one blank cell per column, so the row is as wide as the others.
  table.rows.push_back(StatisticsRow(table.columns.size()));
  StatisticsRow all{"All"};
  for (int total : columnTotals) all.push_back(std::to_string(total));
  // Equals the sum of the column totals too, as both add up the same hits.
  all.push_back(std::to_string(grandTotal));
  table.rows.push_back(std::move(all));
  return table;
}

StatisticsTable RecordedSymptomTable(const std::vector<SymptomPtr>& symptoms, const std::vector<std::string>& titles,
                                     SymptomGrouping grouping) {
  StatisticsTable table{{"Symptom Name", "Type", "Miasm"}, {}};
  const auto add = [&table, &titles](const RecordedSymptom& s) {
    // Checked before indexing, because the case-order and miasm groupings also pass symptoms whose
    // type has no title.
    const bool titled = s.symptomType >= 0 && s.symptomType < int(titles.size());
    table.rows.push_back(
        {s.text, titled ? titles[std::size_t(s.symptomType)] : std::string(), std::string(MiasmName(s.miasm))});
  };
  const auto addWhere = [&symptoms, &add](auto keep) {
    // Null entries are skipped here, so the filters can take a reference.
    for (const SymptomPtr& s : symptoms)
      if (s && keep(*s)) add(*s);
  };
  switch (grouping) {
    case SymptomGrouping::CaseOrder: addWhere([](const RecordedSymptom&) { return true; }); break;
    case SymptomGrouping::ByType:
      for (int t = 0; t < int(titles.size()); ++t)
        addWhere([t](const RecordedSymptom& s) { return s.symptomType == t; });
      break;
    case SymptomGrouping::ByMiasm:
      for (int m = 0; m < kMiasmCount; ++m) addWhere([m](const RecordedSymptom& s) { return s.miasm == m; });
      // The numbered passes start at 0 and miss the symptoms without a miasm, so these get a last
      // pass.
      addWhere([](const RecordedSymptom& s) { return s.miasm == kNoMiasm; });
      break;
  }
  return table;
}

}  // namespace suite
