/*
 * Turns a repertorisation result into "name:score:count:" texts and back into records that can be
 * sorted, shown and searched. The texts carry no remedy number, so parsing asks the caller's
 * callback for it and keys the records by it. Sorting changes only the records; a view position is
 * looked up in the hand-over texts, whose order stays as it was.
 */
#include "suite/remedies/DrugList.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "suite/repertorisation/RepResult.h"
#include "suite/repertorisation/ResultOrder.h"
#include "platform/base/Text.h"

namespace suite {

std::vector<std::string> DrugListNamesOf(const std::vector<const RepResult*>& sorted) {
  std::vector<std::string> names;
  names.reserve(sorted.size());
  for (const RepResult* r : sorted)
    names.push_back(r->name + ":" + std::to_string(r->score) + ":" + std::to_string(r->count) + ":");
  return names;
}

namespace {

// Skips `index` colons and returns the text up to the next one, or the rest when none follows. In
// "Ars:12:5:" index 1 gives "12"; too few colons give an empty view.
std::string_view Field(std::string_view text, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    text.remove_prefix(colon + 1);
  }
  return text.substr(0, text.find(':'));
}

// from_chars skips no leading blanks, hence the trim. `value` stays 0 when the text starts with no
// number or the number overflows.
int Decimal(std::string_view text) {
  text = platform::TrimView(text);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::vector<DrugListEntry> ParseDrugListNames(const std::vector<std::string>& names,
                                              const std::function<int(const std::string&)>& numberOf) {
  std::map<int, DrugListEntry> byNumber;
  for (const std::string& text : names) {
    if (text.empty()) continue;
    DrugListEntry entry{std::string(Field(text, 0)), 0, Decimal(Field(text, 1)), Decimal(Field(text, 2))};
    entry.remedyNumber = numberOf(entry.name);
    // Names for which `numberOf` gives 0 share one slot, so only the last of them stays.
    byNumber[entry.remedyNumber] = std::move(entry);
  }
  std::vector<DrugListEntry> entries;
  for (auto& [number, entry] : byNumber) entries.push_back(std::move(entry));
  return entries;
}

void SortDrugList(std::vector<DrugListEntry>& entries, DrugListOrder order) {
  const auto byName = [](const DrugListEntry& a, const DrugListEntry& b) {
    return platform::CompareNoCase(a.name, b.name) < 0;
  };
  if (order == DrugListOrder::ByRemedy) {
    std::stable_sort(entries.begin(), entries.end(), byName);
    return;
  }
  std::stable_sort(entries.begin(), entries.end(), [](const DrugListEntry& a, const DrugListEntry& b) {
    // Temporary results carry the values so that the comparison written for results can be used
    // here; ties keep their earlier order.
    RepResult ra, rb;
    ra.name = a.name, ra.score = a.score, ra.count = a.count;
    rb.name = b.name, rb.score = b.score, rb.count = b.count;
    return CompareByScore(ra, rb) < 0;
  });
}

std::string DrugListItemText(const DrugListEntry& entry) {
  std::string name = entry.name;
  // For an all-blank name the search gives npos, and npos + 1 is 0, so everything is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name + "  " + std::to_string(entry.score) + "/" + std::to_string(entry.count) + "         ";
}

int FindDrugListItem(const std::vector<std::string>& itemTexts, std::string_view typed) {
  if (typed.empty()) typed = "A";
  typed = typed.substr(0, 8);
  for (std::size_t i = 0; i < itemTexts.size(); ++i)
    if (platform::StartsWithNoCase(itemTexts[i], typed)) return int(i);
  return -1;
}

int DrugListViewPosition(const std::vector<std::string>& names, std::string_view remedy) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::EqualsNoCase(Field(names[i], 0), remedy)) return int(i);
  return -1;
}

}  // namespace suite
