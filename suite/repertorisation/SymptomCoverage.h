#pragma once
// Which working symptoms of a repertorisation name one remedy: the split the Symptom Covered dialog shows and
// prints, and the line plan of its printout.
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordedSymptom.h"

namespace suite {

// The two-letter code of a book (0..21) shown before a symptom; a blank for any other code.
std::string_view CoverageBookCode(int book);

struct CoverageLine {
  std::string text;  // "[" book code, then the stored text from its first "]"; covered lines end in " (grade)"
  int style = 0;     // the symptom's display style
};

struct CoverageSplit {
  std::vector<CoverageLine> covered;
  std::vector<CoverageLine> notCovered;
};

// Splits `symptoms` (working order) by whether a remedy entry names `remedyNumber`; a covered line shows the
// grade of the first such entry. Symptoms whose text has no "]" are in neither list.
CoverageSplit SplitCoverage(const std::vector<SymptomPtr>& symptoms, int remedyNumber);

// One printed line of a list: the number ("%2d.", empty on continuation lines) and the text piece.
struct CoveragePrintLine {
  int page = 0;  // 0-based
  int line = 0;  // line on the page, in line heights from the top
  std::string number;
  std::string text;
};

// Where the printout stands: page and next line.
struct CoveragePrintCursor {
  int page = 0;
  int line = 0;
};

inline constexpr std::size_t kCoveragePrintWidth = 70;  // characters of a text per printed line

// Lays out `texts` numbered from 1 at `cursor`: each text in pieces of 70 characters on following lines, in
// full; once the line passes `linesPerPage` a new page starts at line 1. Moves the cursor past the list.
std::vector<CoveragePrintLine> PlanCoveragePrint(const std::vector<std::string>& texts, CoveragePrintCursor& cursor,
                                                 int linesPerPage);

}  // namespace suite
