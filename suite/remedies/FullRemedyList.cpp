/*
 * Condenses a symptom's packed remedy entries into one record per remedy, then sorts, searches and
 * writes those records as plain text or a print page. Both writers keep the order they are given,
 * so any sorting must come first. The entry count is passed to them separately because it includes
 * repeated remedies, which the records merge. Abbreviations are fetched once, when a record is
 * made; full names are fetched each time a text is written.
 */
#include "suite/remedies/FullRemedyList.h"

#include <algorithm>
#include <map>

#include "suite/repertory/RemedyEntry.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace suite {

std::vector<FullRemedyRecord> BuildFullRemedyRecords(std::string_view remedyBytes,
                                                     const std::function<std::string(int)>& abbreviation) {
  std::vector<FullRemedyRecord> records;
  std::map<int, std::size_t> byNumber;
  for (const RemedyEntry& entry : DecodeRemedyEntries(remedyBytes)) {
    // The map holds positions, not pointers, since the vector may move its records as it grows.
    // records.size() is the position a new remedy is about to take; for a known one try_emplace
    // leaves the stored position alone.
    auto [at, added] = byNumber.try_emplace(entry.remedy, records.size());
    if (added) {
      records.push_back({abbreviation(entry.remedy), entry.remedy, entry.grade, 1});
    } else {
      FullRemedyRecord& r = records[at->second];
      r.mark = entry.grade;
      ++r.occurrences;
    }
  }
  return records;
}

int FullRemedyEntryCount(std::string_view remedyBytes) { return int(remedyBytes.size() / kRemedyEntrySize); }

void SortFullRemedyRecords(std::vector<FullRemedyRecord>& records, FullRemedyOrder order) {
  const auto byName = [](const FullRemedyRecord& a, const FullRemedyRecord& b) {
    return platform::CompareNoCase(a.abbreviation, b.abbreviation) < 0;
  };
  if (order == FullRemedyOrder::ByRemedy) {
    std::stable_sort(records.begin(), records.end(), byName);
    return;
  }
  std::stable_sort(records.begin(), records.end(), [&byName](const FullRemedyRecord& a, const FullRemedyRecord& b) {
    // One grade weighs as much as 60 entries, and a negative weight puts `a` first. Mark 3 with 1
    // entry against mark 2 with 5 gives 60 * (2 - 3) + (5 - 1) = -56, so mark 3 leads.
    const int weight = 60 * (b.mark - a.mark) + (b.occurrences - a.occurrences);
    return weight != 0 ? weight < 0 : byName(a, b);
  });
}

std::string FullRemedyItemText(const FullRemedyRecord& record) {
  return std::to_string(record.mark) + ": " + record.abbreviation;
}

int FindFullRemedy(const std::vector<FullRemedyRecord>& records, std::string_view prefix, int previous) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (platform::StartsWithNoCase(records[i].abbreviation, prefix)) return int(i);
  // Without a match the caller's own position comes back unchecked, so a failed search can leave
  // the selection where it was.
  return previous;
}

std::string FullRemedyListText(std::string_view symptomText, int entryCount,
                               const std::vector<FullRemedyRecord>& records, const FullNameOf& fullName) {
  std::string text = std::string(symptomText) + "\nTotal Drugs\t:" + std::to_string(entryCount) + "\n\n";
  for (const FullRemedyRecord& r : records) {
    std::string name = r.abbreviation;
    // Only pads: "Ars" gets seven blanks, while a longer abbreviation stays whole. The full name
    // is looked up by the unpadded abbreviation.
    if (name.size() < 10) name.resize(10, ' ');
    text += std::to_string(r.mark) + " " + name + ":" + fullName(r.abbreviation) + "\n";
  }
  return text;
}

namespace {

constexpr const char* kSpacerRow =
    "<tr><td width= '100%' colspan='3' align = center><font size='4'><b></b>&nbsp;</font></td></tr>";

// The cell of one value in the mark's tag and colour.
std::string MarkedCell(const char* open, int mark, const std::string& text) {
  // Mark 2 is italic blue, 3 and 5 bold red, 4 bold but black, other marks plain black. `open`
  // goes in unescaped and must open the td that is closed here.
  const char* tag = mark == 2 ? "i" : (mark == 3 || mark == 4 || mark == 5) ? "b" : "";
  const char* colour = mark == 2 ? "blue" : (mark == 3 || mark == 5) ? "red" : "black";
  std::string cell = open;
  if (*tag) cell += std::string("<") + tag + ">";
  cell += std::string("<font size='2' color='") + colour + "'>" + platform::EscapeHtml(text) + "</font>";
  if (*tag) cell += std::string("</") + tag + ">";
  return cell + "</td>";
}

}  // namespace

std::string FullRemedyListHtml(std::string_view symptomText, int entryCount,
                               const std::vector<FullRemedyRecord>& records, const FullNameOf& fullName) {
  // The page declares windows-1252, so the inserted texts must be in that encoding to show
  // correctly.
  std::string page =
      "<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Kestrom Lumetra 8.0</title></head><body><table border = 0 cellpadding= 0  cellspacing= "
      "0bordercolor= '#111111' width='100%'>";
  page += "<tr><td width= '100%' colspan='3' align = center><font size='4'><b>" + platform::EscapeHtml(symptomText) +
          "</b></font></td></tr>";
  page += kSpacerRow;
  page +=
      "<tr><td width='100%' colspan='3' align='center' bgcolor='#FFFFFF'><font color='#CC00CC' size='3'>Total "
      "Drugs   : " +
      std::to_string(entryCount) + "</font></td></tr>";
  page += kSpacerRow;
  page +=
      "<tr><td width='20%' align='center'><b>Drug Mark</b></td><td width='20%' align='left'><b>Remedy "
      "</b></td><td width='60%' align='left'><b>Remedy Full Name</b></td></tr>";
  page += kSpacerRow;
  for (const FullRemedyRecord& r : records) {
    page += "<tr>" + MarkedCell("<td width='20%' align='center'>", r.mark, std::to_string(r.mark));
    page += MarkedCell("<td width='20%' align='left'>", r.mark, r.abbreviation);
    page += MarkedCell("<td width='60%' align='left'>", r.mark, fullName(r.abbreviation)) + "</tr>";
  }
  return page + "</table> </body> </html>";
}

}  // namespace suite
