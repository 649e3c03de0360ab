#pragma once
// The remedies of one symptom's remedy string for the Full Remedy List: one record per distinct remedy with
// the mark of its last entry and its number of entries, the two orders, the search, and the two texts written
// from the list (the print page and the ".txt" export).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct FullRemedyRecord {
  std::string abbreviation;
  int remedyNumber = 0;
  int mark = 0;         // grade of the remedy's last entry
  int occurrences = 0;  // entries naming the remedy
};

// Records in the order the remedies first appear; `abbreviation` names a remedy number.
std::vector<FullRemedyRecord> BuildFullRemedyRecords(std::string_view remedyBytes,
                                                     const std::function<std::string(int)>& abbreviation);

// Number of whole 3-byte entries, duplicates included.
int FullRemedyEntryCount(std::string_view remedyBytes);

enum class FullRemedyOrder {
  ByMark,    // higher mark first, then more entries, then by abbreviation ignoring case
  ByRemedy,  // by abbreviation ignoring case
};
void SortFullRemedyRecords(std::vector<FullRemedyRecord>& records, FullRemedyOrder order);

// The list item of a record: "3: Ars".
std::string FullRemedyItemText(const FullRemedyRecord& record);

// The first record whose abbreviation begins with `prefix` (ignoring case); `previous` when none does.
int FindFullRemedy(const std::vector<FullRemedyRecord>& records, std::string_view prefix, int previous);

using FullNameOf = std::function<std::string(const std::string& abbreviation)>;

// The ".txt" export: the symptom, "Total Drugs\t:" and the entry count, an empty line, then per record the
// mark, the abbreviation padded to 10 characters, ":" and the full name; each line ends in a line feed.
std::string FullRemedyListText(std::string_view symptomText, int entryCount,
                               const std::vector<FullRemedyRecord>& records, const FullNameOf& fullName);

// The print page (one line of HTML); every inserted text is escaped.
std::string FullRemedyListHtml(std::string_view symptomText, int entryCount,
                               const std::vector<FullRemedyRecord>& records, const FullNameOf& fullName);

}  // namespace suite
