/*
 * Lays out a search hit as a flat list of positioned texts, without drawing anything. A running
 * line number and page number are carried from the symptom pieces through the remedy rows, so a
 * longer symptom pushes everything below it down. Items are added in page order, and PrintedPages
 * depends on that, as it reads the page count from the last item.
 */
#include "suite/wordsearch/HitPrintPlan.h"

namespace suite {

namespace {
constexpr int kRemediesPerRow = 6;
constexpr int kLastBodyLine = 55;
constexpr int kFirstLineOfNextPage = 3;
constexpr int kPageNumberX = 19;
constexpr int kLastPageNumberLine = 57;

std::string PageNumber(int page) { return "Page No : " + std::to_string(page + 1); }
}  // namespace

std::vector<HitPrintItem> HitPrintPlan(const std::string& repertory, const std::string& chapter,
                                       const std::string& symptom, const std::vector<HitRemedy>& remedies) {
  std::vector<HitPrintItem> plan = {
      {0, 16, 1, kPrintTitle, HitPrintStyle::Title},
      {0, 18, 3, "Search Results "},
      {0, 4, 4, "Repertory  "},
      {0, 11, 4, repertory},
      {0, 4, 5, "Chapter    "},
      {0, 11, 5, chapter},
      {0, 4, 6, "Symptom    "},
  };
  int line = 6;
  for (std::size_t at = 0; at < symptom.size(); at += kSymptomPieceChars)
    plan.push_back({0, 11, line++, symptom.substr(at, kSymptomPieceChars)});
  // An empty symptom still uses its line, so the count does not land beside the "Symptom" label.
  if (symptom.empty()) ++line;
  plan.push_back({0, 4, line, "Drugs [ " + std::to_string(remedies.size()) + " ] :"});
  line += 3;
  int page = 0;
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const int column = int(i % kRemediesPerRow);
    const HitRemedy& r = remedies[i];
    plan.push_back(
        {page, 13 + 9 * column, line, std::to_string(r.grade) + " " + r.abbreviation, HitPrintStyle::Remedy, r.grade});
    const bool rowEnds = column == kRemediesPerRow - 1;
    if (!rowEnds) continue;
    ++line;
    if (line > kLastBodyLine && i + 1 < remedies.size()) {
      plan.push_back({page, kPageNumberX, line, PageNumber(page)});
      ++page;
      line = kFirstLineOfNextPage;
    }
  }
  // Added even when there are no remedies, so the last page always carries its number.
  plan.push_back({page, kPageNumberX, kLastPageNumberLine, PageNumber(page)});
  return plan;
}

}  // namespace suite
