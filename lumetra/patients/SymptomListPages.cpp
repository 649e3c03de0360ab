/*
 * Lays out a symptom list as positioned texts and builds its text-file form. PlanSymptomListPages
 * walks the symptoms with a page and a line counter, calling AddHeading at the start of each page.
 * PageCount reads its answer from the last text of that plan.
 */
#include "lumetra/patients/SymptomListPages.h"

#include <cstdio>

namespace lumetra {
namespace {

constexpr int kFirstBodyLine = 9;
constexpr int kLaterBodyLine = 4;

void AddHeading(std::vector<PrintedText>& plan, const SymptomListHeading& h, int page) {
  const std::string& date = page == 0 ? h.date : h.laterDate;
  const PrintedText texts[] = {{page, 1, 4, "Patient Name:"}, {page, 1, 17, h.patientName},
                               {page, 1, 58, "Reg_No.:"},     {page, 1, 66, h.regno},
                               {page, 3, 4, "Phy. Name:"},    {page, 3, 17, h.physician},
                               {page, 3, 58, "Rep_Date:"},    {page, 3, 66, date.substr(0, 10)}};
  plan.insert(plan.end(), std::begin(texts), std::end(texts));
  if (page == 0) plan.push_back({0, 6, 30, "Recorded Symptoms", true});
}

}  // namespace

std::vector<PrintedText> PlanSymptomListPages(const SymptomListHeading& heading,
                                              const std::vector<std::string>& symptoms, int linesPerPage) {
  std::vector<PrintedText> plan;
  int page = 0;
  int line = kFirstBodyLine;
  AddHeading(plan, heading, page);
  for (std::size_t i = 0; i < symptoms.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d)", int(i + 1));
    plan.push_back({page, line, 4, number});
    const std::string& text = symptoms[i];
    std::size_t start = 0;
    // The body runs at least once, so an empty symptom still takes a line beside its number.
    do {
      plan.push_back({page, line++, 8, text.substr(start, kPrintedPieceLength)});
      start += kPrintedPieceLength;
    } while (start < text.size());
    ++line;
    if (line > linesPerPage && i + 1 < symptoms.size()) {
      AddHeading(plan, heading, ++page);
      line = kLaterBodyLine;
    }
  }
  return plan;
}

// Relies on the plan being in page order, as PlanSymptomListPages builds it.
int PageCount(const std::vector<PrintedText>& plan) { return plan.empty() ? 0 : plan.back().page + 1; }

std::string SymptomListText(const std::string& patientName, const std::string& visitDate, const std::string& physician,
                            const std::vector<std::string>& symptoms) {
  std::string text = "       KESTROM LUMETRA 8.0\r\n       ------------------- \r\n";
  text += "Patient Name :" + patientName + "  Date: " + visitDate + "\r\n";
  text += "Physician Name: " + physician + "\r\n\r\n";
  for (const std::string& s : symptoms) text += s + "\r\n";
  return text;
}

}  // namespace lumetra
