#pragma once
// The two pages of the advisor's printout: the recommendation with the patient and remedy answers, then the
// disease, similarity and response answers. Positions are in lines (one character height each) and in
// character widths, so the printer's font decides the size. A row whose answer is empty is left out.
#include <string>
#include <vector>

#include "suite/repertorisation/Similimum.h"

namespace suite {

enum class ReportFont { Title, Result, Label, Value };

struct ReportItem {
  int line = 0;
  int x = 0;        // in character widths
  int ruleEnd = 0;  // a rule from x to ruleEnd when not 0; else the text
  ReportFont font = ReportFont::Value;
  std::string text;
};

using ReportPage = std::vector<ReportItem>;

std::vector<ReportPage> SimilimumReport(const SimilimumAnswers& answers);

}  // namespace suite
