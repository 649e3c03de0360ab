/*
 * Plans the symptoms covered printout by moving one page and line position down through list,
 * heads and wrapped rows, recording each place.
 */
#include "suite/extraction/CoveragePrint.h"

#include <algorithm>

namespace suite {
namespace {

constexpr int kFirstRemedyLine = 8;
constexpr int kFewestLines = 8;  // a page holds the head at least

}  // namespace

int CoveragePrintWidth(int remedies) {
  if (remedies <= 5) return 60;
  if (remedies <= 10) return 45;
  return 30;
}

CoveragePrintPlan PlanCoveragePrint(int remedies, const std::vector<std::string>& rowTexts, int linesPerPage) {
  linesPerPage = std::max(linesPerPage, kFewestLines);
  CoveragePrintPlan plan;
  plan.width = CoveragePrintWidth(remedies);
  PrintPosition at{0, kFirstRemedyLine};
  auto down = [&](int lines) {
    at.line += lines;
    if (at.line > linesPerPage) at = {at.page + 1, 1};
  };
  for (int i = 0; i < remedies; ++i) {
    plan.remedies.push_back(at);
    down(1);
  }
  down(3);
  plan.firstRule = at;
  down(1);
  plan.columnHeads = at;
  down(2);
  plan.secondRule = at;
  down(1);
  for (std::size_t row = 0; row < rowTexts.size(); ++row) {
    PrintedRow printed;
    printed.row = int(row);
    printed.texts = WrapText(rowTexts[row], plan.width);
    for (std::size_t piece = 0; piece < printed.texts.size(); ++piece) {
      if (piece > 0) down(1);
      printed.pieces.push_back(at);
    }
    down(1);
    plan.rows.push_back(std::move(printed));
  }
  // The position is already one line below the last row, so this leaves a blank line before the
  // closing rule.
  down(1);
  plan.lastRule = at;
  plan.pageCount = at.page + 1;
  return plan;
}

}  // namespace suite
