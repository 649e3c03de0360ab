#pragma once
// The printout of a comparison result: a head with the physician, the date and the result's title, the
// remedy list with the summaries, then every row with its number, its text cut to the width of the remedy
// count and its cells, on as many pages as it takes (ComparePrintPlan).
#include <string>

#include "suite/extraction/RepExtractor.h"

class QFont;
class QPainter;
class QPrinter;

namespace suite {

// What both result printouts measure of the printer's default font: line height (height and external
// leading), the character width c and the lines per page (printable height / line height - 3). c is the
// font's widest character, but never more than the printable width / 81, so that the rules from 4c to 80c and
// the columns within them stay on the paper whatever the font's widest glyph is.
struct PrintMetrics {
  int h = 1;
  int c = 1;
  int linesPerPage = 1;
};
PrintMetrics MeasurePrinter(QPrinter& printer, const QFont& font);
// Draws `text` with its top on the 1-based `line`.
void PrintAt(QPainter& painter, const PrintMetrics& m, int x, int line, const std::string& text);
// The head of a result printout: physician and date on line 1 (Arial h, weight 500), the title 15 character
// widths in on `titleLine` (Arial h + 15, 600, italic, underlined), "Selected Drug" and `countHeading` on
// line 6 (Arial h + 8, 600, left in that font).
void PrintResultHead(QPainter& painter, const PrintMetrics& m, const std::string& physician, const std::string& today,
                     const std::string& title, int titleLine, const char* countHeading);

// Prints on a printer that is set up; false when the document could not be started.
bool PrintCompareResult(QPrinter& printer, const CRepExtractor& result, const std::string& physician,
                        const std::string& today);

}  // namespace suite
