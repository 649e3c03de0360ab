/*
 * Keeps the list of chapters picked for a search and answers which positions it covers. Repertory
 * ranges are derived from a table of end positions, and HeldPositions narrows a range to what the
 * chapter table really has. Those positions are stored with each entry, and their union is worked
 * out afresh on request, so removal needs no counting.
 */
#include "suite/repertory/ChosenChapters.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {

namespace {
constexpr std::size_t kSearchChars = 7;
}

std::vector<RepertoryChapters> RepertoryChapterRanges(const std::vector<std::string>& names,
                                                      const std::vector<int>& rangeEnds) {
  std::vector<RepertoryChapters> ranges;
  int first = 0;
  for (std::size_t i = 0; i < names.size() && i < rangeEnds.size(); ++i) {
    // Ends of 70 and 95 give [0, 70) and [70, 95). The shorter of the two lists decides how many
    // ranges there are.
    ranges.push_back({names[i], first, rangeEnds[i]});
    first = rangeEnds[i];
  }
  return ranges;
}

const RepertoryChapters* FindRepertory(const std::vector<RepertoryChapters>& ranges, std::string_view name) {
  auto found = std::find_if(ranges.begin(), ranges.end(),
                            [&](const RepertoryChapters& r) { return platform::EqualsNoCase(r.name, name); });
  // The pointer leads into `ranges` and is valid only while that vector lives unchanged.
  return found == ranges.end() ? nullptr : &*found;
}

std::vector<int> HeldPositions(const std::map<int, ChapterEntry>& table, const RepertoryChapters& range) {
  std::vector<int> positions;
  for (auto it = table.lower_bound(range.first); it != table.end() && it->first < range.end; ++it)
    positions.push_back(it->first);
  return positions;
}

int FindByPrefix(const std::vector<std::string>& items, std::string_view typed) {
  typed = typed.substr(0, std::min(typed.size(), kSearchChars));
  // An empty prefix would match the first item.
  if (typed.empty()) return -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (platform::StartsWithNoCase(items[i], typed)) return int(i);
  return -1;
}

int ChosenChapters::Find(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].text == text) return int(i);
  return -1;
}

int ChosenChapters::AddChapter(const std::string& repertory, const std::string& chapter,
                               const std::vector<int>& positions) {
  const std::string text = repertory + kChoiceSeparator + chapter;
  // The comparison is exact, letter case included, and the existing entry keeps its old positions.
  if (int existing = Find(text); existing >= 0) return existing;
  entries_.push_back({text, repertory, false, positions});
  return int(entries_.size()) - 1;
}

int ChosenChapters::AddAllChapters(const std::string& repertory, const std::vector<int>& positions) {
  if (int existing = FindAllChapters(repertory); existing >= 0) return existing;
  entries_.push_back({repertory + kChoiceSeparator + kAllChaptersText, repertory, true, positions});
  return int(entries_.size()) - 1;
}

int ChosenChapters::FindAllChapters(std::string_view repertory) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].allChapters && platform::EqualsNoCase(entries_[i].repertory, repertory)) return int(i);
  return -1;
}

void ChosenChapters::Remove(int index) {
  // An index outside the list, such as -1, is ignored. Later entries move down by one, so indexes
  // returned earlier for them no longer hold.
  if (index >= 0 && std::size_t(index) < entries_.size()) entries_.erase(entries_.begin() + index);
}

std::vector<int> ChosenChapters::ChosenPositions() const {
  std::vector<int> chosen;
  for (const Entry& entry : entries_)
    for (int position : entry.positions)
      if (std::find(chosen.begin(), chosen.end(), position) == chosen.end()) chosen.push_back(position);
  return chosen;
}

}  // namespace suite
