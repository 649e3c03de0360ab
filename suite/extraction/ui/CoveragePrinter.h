#pragma once
// The printout of the symptoms covered view: the head with the physician, the date and the view's title, the
// chosen remedies with their summaries, then every covered symptom with its number, its text cut to the width
// of the remedy count and its grades under the remedy numbers (CoveragePrintPlan).
#include <string>
#include <vector>

#include "suite/extraction/SymptomCoverage.h"

class QPrinter;

namespace suite {

struct CoveragePrintout {
  const CoveredSymptoms* covered = nullptr;
  std::string title;
  std::vector<std::string> summaries;
  std::string physician;
  std::string today;
};

// Prints on a printer that is set up; false when the document could not be started.
bool PrintCoverage(QPrinter& printer, const CoveragePrintout& printout);

}  // namespace suite
