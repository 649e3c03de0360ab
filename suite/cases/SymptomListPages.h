#pragma once
// The page plan of a printed symptom list: where each heading text, number and symptom piece goes, in lines
// of the body font and widths of its widest character, so that a printer only draws the items.
//
// Page 1 carries the patient heading with today's date and the title "Recorded Symptoms"; the symptoms start
// on line 9, numbered "%2d)", with texts of 71 characters and more cut into 70-character pieces, one a line,
// and one line left after each symptom. When the line passes the lines per page, a new page starts with the
// heading (the visit date in place of today's, no title) and the symptoms go on at line 4.
#include <string>
#include <vector>

namespace suite {

struct SymptomPrintHeading {
  std::string patientName;
  std::string regno;
  std::string physician;
  std::string today;      // page 1
  std::string visitDate;  // the following pages
};

enum class PrintFont { Body, Title };

struct PrintItem {
  int line = 0;    // y = line * line height
  int column = 0;  // x = column * character width
  std::string text;
  PrintFont font = PrintFont::Body;
};

using PrintPage = std::vector<PrintItem>;

// `linesPerPage` = vertical resolution / line height - 3.
std::vector<PrintPage> PlanSymptomPages(const std::vector<std::string>& symptoms, const SymptomPrintHeading& heading,
                                        int linesPerPage);

}  // namespace suite
