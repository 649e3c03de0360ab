#pragma once
// The printout and the text file of a list of recorded symptoms, as the symptom-list dialogs print and save
// them: where each line of the printout goes, and the text file's contents. No drawing here: the dialogs
// draw the plan on their printer.
#include <string>
#include <vector>

namespace lumetra {

// The heading of a printed symptom list.
struct SymptomListHeading {
  std::string patientName;
  std::string regno;
  std::string physician;
  std::string date;       // first page: today's date
  std::string laterDate;  // later pages: the case's visit date
};

// One text of the printout, in character cells: `column` is the x position in character widths, `line` the y
// position in line heights, on page `page` (0 first).
struct PrintedText {
  int page = 0;
  int line = 0;
  int column = 0;
  std::string text;
  bool title = false;  // "Recorded Symptoms", in the larger italic underlined font
};

// Symptom texts longer than this are printed in pieces of this many characters, one piece per line.
constexpr std::size_t kPrintedPieceLength = 70;

// The texts of the printout of `symptoms` (numbered from 1) on pages of `linesPerPage` lines.
std::vector<PrintedText> PlanSymptomListPages(const SymptomListHeading& heading,
                                              const std::vector<std::string>& symptoms, int linesPerPage);
int PageCount(const std::vector<PrintedText>& plan);

// The text file: the product heading, patient and visit date, physician, an empty line, then one symptom a
// line; lines end with CR LF.
std::string SymptomListText(const std::string& patientName, const std::string& visitDate, const std::string& physician,
                            const std::vector<std::string>& symptoms);

}  // namespace lumetra
