/*
 * Sorts a case's symptoms by whether one remedy covers them, and lays lists of texts out in
 * numbered print lines. The two steps are separate: the split gives the lines, and the print plan
 * takes plain texts and a cursor that carries the position from one call to the next.
 */
#include "suite/repertorisation/SymptomCoverage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace suite {

// An unknown number gets the same blank code as book 0. The view stays valid because it points to
// a literal.
std::string_view CoverageBookCode(int book) {
  static constexpr std::array<std::string_view, 22> kCodes = {" ",  "MV", "YL", "GT", "HV", "ES", "NV", "TH",
                                                              "FR", "SP", "RA", "C",  "FW", "ZR", "IV", "JS",
                                                              "OS", "RM", "CO", "MM", "CU", "UR"};
  return book >= 0 && book < int(kCodes.size()) ? kCodes[std::size_t(book)] : kCodes[0];
}

CoverageSplit SplitCoverage(const std::vector<SymptomPtr>& symptoms, int remedyNumber) {
  CoverageSplit split;
  for (const SymptomPtr& symptom : symptoms) {
    if (!symptom) continue;
    const std::size_t bracket = symptom->text.find(']');
    if (bracket == std::string::npos) continue;
    // Replaces what precedes the first "]" with the book code: "[x] Fear" of book 1 becomes "[MV]
    // Fear". A text without a bracket is in neither list.
    CoverageLine line{"[" + std::string(CoverageBookCode(symptom->book)) + symptom->text.substr(bracket),
                      symptom->style};
    const std::vector<RemedyEntry>& entries = symptom->Remedies();
    // If the remedy is entered more than once, the first entry gives the grade.
    auto first = std::find_if(entries.begin(), entries.end(),
                              [remedyNumber](const RemedyEntry& e) { return e.remedy == remedyNumber; });
    if (first == entries.end()) {
      split.notCovered.push_back(std::move(line));
    } else {
      line.text += " (" + std::to_string(first->grade) + ")";
      split.covered.push_back(std::move(line));
    }
  }
  return split;
}

std::vector<CoveragePrintLine> PlanCoveragePrint(const std::vector<std::string>& texts, CoveragePrintCursor& cursor,
                                                 int linesPerPage) {
  std::vector<CoveragePrintLine> plan;
  const auto advance = [&cursor, linesPerPage] {
    if (++cursor.line > linesPerPage) {
      ++cursor.page;
      cursor.line = 1;
    }
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d.", int(i + 1));
    const std::string& text = texts[i];
    std::size_t from = 0;
    // The body runs at least once, so an empty text still gets its number. Longer texts are cut at
    // the fixed width, not at words, and only the first piece is numbered; a text of exactly that
    // width takes one line.
    do {
      plan.push_back({cursor.page, cursor.line, from == 0 ? number : "", text.substr(from, kCoveragePrintWidth)});
      advance();
      from += kCoveragePrintWidth;
    } while (from < text.size());
  }
  return plan;
}

}  // namespace suite
