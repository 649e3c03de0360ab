/*
 * Lays out a symptom list as pages of positioned text items, without drawing anything.
 * PlanSymptomPages keeps a running line number, places each symptom's number and text there, and
 * has AddHeading start each page.
 */
#include "suite/cases/SymptomListPages.h"

#include <cstdio>

namespace suite {
namespace {

constexpr int kFirstBodyLine = 9;
constexpr int kContinuedBodyLine = 4;
constexpr int kTitleLine = 6;
constexpr std::size_t kPieceLength = 70;

void AddHeading(PrintPage& page, const SymptomPrintHeading& heading, const std::string& date) {
  page.push_back({1, 4, "Patient Name:"});
  page.push_back({1, 17, heading.patientName});
  page.push_back({1, 58, "Reg_No.:"});
  page.push_back({1, 66, heading.regno});
  page.push_back({3, 4, "Phy. Name:"});
  page.push_back({3, 17, heading.physician});
  // Only the first ten characters of the date are printed; a shorter date is used whole.
  page.push_back({3, 58, "Rep_Date:"});
  page.push_back({3, 66, date.substr(0, 10)});
}

std::string Number(std::size_t n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d)", int(n));
  return buffer;
}

}  // namespace

std::vector<PrintPage> PlanSymptomPages(const std::vector<std::string>& symptoms, const SymptomPrintHeading& heading,
                                        int linesPerPage) {
  // Starting with one page means that an empty list still gives a heading and a title.
  std::vector<PrintPage> pages(1);
  AddHeading(pages.back(), heading, heading.today);
  pages.back().push_back({kTitleLine, 30, "Recorded Symptoms", PrintFont::Title});
  int line = kFirstBodyLine;
  for (std::size_t i = 0; i < symptoms.size(); ++i) {
    const std::string& text = symptoms[i];
    // Fetched anew for each symptom, since adding a page may move the vector's elements.
    PrintPage& page = pages.back();
    page.push_back({line, 4, Number(i + 1)});
    if (text.size() <= kPieceLength) {
      page.push_back({line, 8, text});
    } else {
      for (std::size_t from = 0; from < text.size(); from += kPieceLength)
        page.push_back({line++, 8, text.substr(from, kPieceLength)});
    }
    ++line;
    // Tested only between symptoms, so a long one is not split but runs past the limit. The second
    // condition avoids a last page with nothing but a heading.
    if (line > linesPerPage && i + 1 < symptoms.size()) {
      pages.emplace_back();
      AddHeading(pages.back(), heading, heading.visitDate);
      line = kContinuedBodyLine;
    }
  }
  return pages;
}

}  // namespace suite
