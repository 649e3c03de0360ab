#pragma once
// The printout of a comparison result: a head with the physician, the date and the result's title, the
// remedy list with the summaries, then every row with its number, its text cut to the width of the remedy
// count and its cells, on as many pages as it takes (ComparePrintPlan).
#include <string>

#include "lumetra/extraction/RepExtractor.h"

class QPrinter;

namespace lumetra {

// Prints on a printer that is set up; false when the document could not be started.
bool PrintCompareResult(QPrinter& printer, const CRepExtractor& result, const std::string& physician,
                        const std::string& today);

}  // namespace lumetra
