/*
 * Turns a comparison result into two HTML statistics pages and a page plan for its printout. Both
 * pages are built as one string, with names, remedies and summaries escaped on the way in. The
 * plan draws nothing: PlanComparePrint moves a single page and line position down through the
 * remedy list, the heads and the wrapped rows, and notes where each part goes. The text width it
 * wraps to depends on the number of slot names, since more remedy columns leave less room for
 * text.
 */
#include "suite/extraction/CompareStatistics.h"

#include <algorithm>

#include "suite/extraction/CompareGrid.h"
#include "platform/base/Html.h"

namespace suite {
namespace {

constexpr const char* kTableHead = "<table border=1 cellpadding=1 cellspacing=2bordercolor= black width=100%height=64>";
constexpr const char* kPageTail = "</table> </body> </html>";
constexpr const char* kTopCell = "<td width= 43% height= 16 valign= top ><font color= #800040>";
constexpr const char* kCentredCell = "<td width= 43% height= 16 valign= top nowrap align= center><font color= #800040>";
constexpr const char* kZeroPercentCell =
    "<td width= 43% height= 16 valign= top nowrap align= center ><font color= #800040>";
constexpr const char* kCellEnd = "</font> </td>";
constexpr int kFirstRemedyLine = 8;
constexpr int kContinuedFirstRow = 5;

std::string PageHead(const char* title) {
  return std::string(
             "<html><head>"
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
             "<title>") +
         title + "</title></head><body>" + kTableHead;
}

}  // namespace

// "Mind:Fear:Dogs" has two colons and becomes "3 Mind: Fear: Dogs". A path without a colon, or
// with more than six, gets no number.
std::string StatSymptomName(const CRepExtractor& result, int row) {
  const std::string path = ComparePathText(result, row);
  std::string name;
  int colons = 0;
  for (char c : path) {
    name += c;
    if (c == ':') {
      name += ' ';
      ++colons;
    }
  }
  if (colons >= 1 && colons <= 6) name = std::to_string(colons + 1) + " " + name;
  return name;
}

int PresentRemedies(const CRepExtractor& result, int row) {
  // Without cells there is nothing to read, so the count is 0 before Cell is called.
  if (!result.HasCells()) return 0;
  int present = 0;
  for (int slot = 0; slot < result.SlotCount(); ++slot)
    if (result.Cell(row, slot).grade > 0) ++present;
  return present;
}

std::string SymptomStatPage(const CRepExtractor& result) {
  std::string page = PageHead("Symptom Name") +
                     "<tr><td width= 43% align= center bgcolor=#C0C0C0 height= 7><b>Symptom Name</b></td>"
                     "<td width= 33% align= center  bgcolor= #C0C0C0  height= 7 ><b>Remedies</b></td>"
                     "<td width= 11% align= center bgcolor=#C0C0C0 height=7><b>Percent</b></td>"
                     "<td width=16% align=center bgcolor=#C0C0C0 height=7><b>Count/Total</b></td></tr>";
  for (int row = 0; row < result.RowCount(); ++row) {
    const int present = PresentRemedies(result, row);
    // Besides dropping empty rows, this guards the Cell calls below: a count above 0 means that
    // the result has cells.
    if (present == 0) continue;
    std::string remedies;
    for (int slot = 0; slot < result.SlotCount(); ++slot)
      if (result.Cell(row, slot).grade > 0) remedies += result.CellText(row, slot) + " ";
    const int total = result.Rows()[std::size_t(row)].remedyCount;
    // Integer division rounds down: 3 of 8 gives 37, and 1 of 250 gives 0, which is then written
    // as 1. A total of 0 also ends as 0 instead of dividing by it.
    const int percent = total > 0 ? present * 100 / total : 0;
    page += std::string("<tr>") + kTopCell + platform::EscapeHtml(StatSymptomName(result, row)) + kCellEnd;
    page += kTopCell + platform::EscapeHtml(remedies) + kCellEnd;
    page += percent == 0 ? std::string(kZeroPercentCell) + "1" : kCentredCell + std::to_string(percent);
    page += kCellEnd;
    page += kCentredCell + std::to_string(present) + " / " + std::to_string(total) + kCellEnd + "</tr>";
  }
  return page + kPageTail;
}

std::string RemedyStatPage(const CRepExtractor& result, const std::vector<std::string>& remedyNames,
                           const std::function<std::string(const std::string&)>& fullName) {
  std::string page = PageHead("Symptom Name") +
                     "<tr><td width= 25% align= left bgcolor=#C0C0C0 height= 7><b>Remedy</b></td>"
                     "<td width= 50% align= left  bgcolor= #C0C0C0  height= 7 ><b>Remedy FullName</b></td>"
                     "<td width= 11% align= center bgcolor=#C0C0C0 height=7><b>Symptoms/Weightage</b></td></tr>";
  const std::vector<std::string>& slotNames = result.SlotRemedyNames();
  const std::vector<std::string>& summaries = result.Summaries();
  for (std::size_t i = 0; i < remedyNames.size(); ++i) {
    const std::string& name = remedyNames[i];
    page += "<tr><td width= 33% height= 16 valign= top ><font color= #800040>" + platform::EscapeHtml(name) + kCellEnd +
            "<td width= 50% height= 16 valign= top><font color= #800040>" + platform::EscapeHtml(fullName(name)) +
            kCellEnd + kCentredCell;
    // Names and slots are paired by index, so `remedyNames` must be in slot order for a summary to
    // stand beside its own remedy. A name beyond the slots keeps an empty cell.
    if (i < slotNames.size() && i < summaries.size()) page += platform::EscapeHtml(summaries[i]);
    page += kCellEnd;
  }
  return page + kPageTail;
}

int PrintTextWidth(int remedyNames) {
  if (remedyNames <= 1) return 55;
  // Every remedy after the first takes 5 characters from the text: 2 names leave 50, 5 names leave
  // 35.
  if (remedyNames <= 5) return 55 - 5 * (remedyNames - 1);
  if (remedyNames <= 10) return 30;
  return 20;
}

std::vector<std::string> WrapText(const std::string& text, int width) {
  // A step of 0 would never reach the end of the text, so the width is at least 1. The cut ignores
  // word limits: 70 characters at width 30 give pieces of 30, 30 and 10.
  const std::size_t step = std::size_t(std::max(width, 1));
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size(); at += step) pieces.push_back(text.substr(at, step));
  // The empty piece gives a row without text a position of its own, on which its cells can go.
  if (pieces.empty()) pieces.emplace_back();
  return pieces;
}

ComparePrintPlan PlanComparePrint(const CRepExtractor& result, int linesPerPage) {
  linesPerPage = std::max(linesPerPage, kContinuedFirstRow + 1);
  ComparePrintPlan plan;
  plan.width = PrintTextWidth(int(result.SlotRemedyNames().size()));
  PrintPosition at{0, kFirstRemedyLine};
  for (std::size_t i = 0; i < result.SlotRemedyNames().size(); ++i) {
    plan.remedies.push_back(at);
    if (++at.line > linesPerPage) at = {at.page + 1, 1};
  }
  at.line += 2;
  plan.firstRule = at;
  at.line += 1;
  plan.columnHeads = at;
  at.line += 2;
  plan.secondRule = at;
  at.line += 1;
  // Past the page's last line the rows go on on a new page, below a rule, the column heads and a rule.
  auto advance = [&] {
    if (++at.line <= linesPerPage) return;
    at = {at.page + 1, kContinuedFirstRow};
    plan.continuedPages.push_back(at.page);
  };
  if (at.line > linesPerPage) {
    // Takes back the step that `advance` makes first. As the line is already past the end,
    // `advance` then surely turns the page and enters it as continued.
    --at.line;
    advance();
  }
  for (int row = 0; row < result.RowCount(); ++row) {
    PrintedRow printed;
    printed.row = row;
    printed.texts = WrapText(result.Rows()[std::size_t(row)].text, plan.width);
    for (std::size_t piece = 0; piece < printed.texts.size(); ++piece) {
      // The first piece uses the line where the previous row left the position, so only further
      // pieces move down.
      if (piece > 0) advance();
      printed.pieces.push_back(at);
    }
    advance();
    plan.rows.push_back(std::move(printed));
  }
  // The last `advance` has already moved below the rows, possibly to a new page, which then counts
  // for the rule alone.
  plan.lastRule = at;
  plan.pageCount = at.page + 1;
  return plan;
}

}  // namespace suite
