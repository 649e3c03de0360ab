#pragma once
// The Drug List of a repertorisation result: the texts a repertorisation view hands over (one per remedy in
// the view's order, "name:score:count:"), the dialog's records and orders, its item texts, the type-ahead and
// the position of a remedy in the view's own order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct RepResult;

// The hand-over texts of a result in the view's order.
std::vector<std::string> DrugListNamesOf(const std::vector<const RepResult*>& sorted);

struct DrugListEntry {
  std::string name;
  int remedyNumber = 0;
  int score = 0;  // the totality
  int count = 0;  // symptoms covered
};

// Reads the hand-over texts; `numberOf` gives a name's remedy number (0 when unknown). One record per remedy
// number (a later text replaces an earlier one), in remedy-number order.
std::vector<DrugListEntry> ParseDrugListNames(const std::vector<std::string>& names,
                                              const std::function<int(const std::string&)>& numberOf);

enum class DrugListOrder { ByTotality = 0, ByRemedy = 1 };
void SortDrugList(std::vector<DrugListEntry>& entries, DrugListOrder order);

// "<name>  <score>/<count>         ", the name without trailing blanks.
std::string DrugListItemText(const DrugListEntry& entry);

// The first item beginning (ignoring case) with the first 8 characters of `typed`, an empty text counting as
// "A"; -1 when none does.
int FindDrugListItem(const std::vector<std::string>& itemTexts, std::string_view typed);

// The position to scroll the views to for `remedy`: the first hand-over text whose name equals it (ignoring
// case), whatever order the dialog shows; -1 when none does.
int DrugListViewPosition(const std::vector<std::string>& names, std::string_view remedy);

}  // namespace suite
