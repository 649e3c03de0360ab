#pragma once
// What the comparison view writes about its result: the symptom and remedy statistics pages (HTML, shown in
// the HTML view) and the plan of the printout (which text goes on which page and line).
#include <functional>
#include <string>
#include <vector>

#include "suite/extraction/RepExtractor.h"

namespace suite {

inline constexpr const char* kStatisticsPage = "MetMad\\Compare\\SymStat.html";

// A row's path with every ":" written ": " and, for k colons (1 to 6), the prefix "<k + 1> ".
std::string StatSymptomName(const CRepExtractor& result, int row);
// The number of slots whose remedy the row holds with a wanted grade.
int PresentRemedies(const CRepExtractor& result, int row);

// One line per row that holds a present remedy; its percent (present × 100 / remedy count) 0 is written 1.
std::string SymptomStatPage(const CRepExtractor& result);
// One line per selected remedy name, with its full name and, when the result has that slot, its summary.
std::string RemedyStatPage(const CRepExtractor& result, const std::vector<std::string>& remedyNames,
                           const std::function<std::string(const std::string&)>& fullName);

// The printout's width of a rubric text in characters by the number of remedy names.
int PrintTextWidth(int remedyNames);
// A text cut into pieces of `width` characters (one empty piece for an empty text).
std::vector<std::string> WrapText(const std::string& text, int width);

// Lines are 1-based within a page; pages 0-based.
struct PrintPosition {
  int page = 0;
  int line = 0;
};
struct PrintedRow {
  int row = 0;
  std::vector<PrintPosition> pieces;  // where each piece of its text goes; the cells go on the last one
  std::vector<std::string> texts;
};
struct ComparePrintPlan {
  int width = 0;                        // text width in characters
  std::vector<PrintPosition> remedies;  // one line per slot name
  PrintPosition firstRule, columnHeads, secondRule;
  std::vector<int> continuedPages;  // pages that begin with the column heads (rule 1, heads 2, rule 4)
  std::vector<PrintedRow> rows;
  PrintPosition lastRule;
  int pageCount = 1;
};
// Lays the printout out on pages of `linesPerPage` lines: the head, the remedy list from line 8, the column
// heads, then every row (its number, its text in pieces, its cells on the last piece's line).
ComparePrintPlan PlanComparePrint(const CRepExtractor& result, int linesPerPage);

}  // namespace suite
