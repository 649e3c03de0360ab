#pragma once
// The page plan of the symptoms covered printout: the head, the remedy list from line 8, three lines down a
// rule, the column heads (the remedy numbers) and a second rule, then every covered symptom with its number,
// its text in pieces of the text width (each further piece indented by the symptom's level more than the one
// before) and its grades on the last piece's line, and a closing rule on the second line after the last row.
// Past the last line of a page printing goes on at line 1 of the next page.
#include <string>
#include <vector>

#include "suite/extraction/CompareStatistics.h"

namespace suite {

// The text width in characters by the number of chosen remedies: 60 up to 5, 45 from 6 to 10, 30 beyond.
int CoveragePrintWidth(int remedies);
// The column (in character widths) of remedy column `slot` for text width `width`.
inline int CoverageGradeColumn(int width, int slot) { return width + 5 + 3 * slot; }

struct CoveragePrintPlan {
  int width = 0;
  std::vector<PrintPosition> remedies;  // one line per chosen remedy
  PrintPosition firstRule, columnHeads, secondRule;
  std::vector<PrintedRow> rows;  // a piece k of a row of level L starts at 8 + k * L character widths
  PrintPosition lastRule;
  int pageCount = 1;
};

// Plans `rowTexts` (the covered symptoms in order) under a list of `remedies` names on pages of `linesPerPage`.
CoveragePrintPlan PlanCoveragePrint(int remedies, const std::vector<std::string>& rowTexts, int linesPerPage);

}  // namespace suite
