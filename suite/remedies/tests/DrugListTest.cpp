// The drug list: reading the hand-over texts, the orders, the item texts, type-ahead and the view position.
#include <gtest/gtest.h>

#include "suite/remedies/DrugList.h"
#include "suite/repertorisation/RepResult.h"

namespace suite {
namespace {

int NumberOf(const std::string& name) {
  static const char* names[] = {"", "Acon", "Ars", "Bell", "Calc", "Arn"};
  for (int i = 1; i < 6; ++i)
    if (name == names[i]) return i;
  return 0;
}

std::vector<std::string> Items(const std::vector<DrugListEntry>& entries) {
  std::vector<std::string> items;
  for (const DrugListEntry& e : entries) items.push_back(DrugListItemText(e));
  return items;
}

// The view's order: by totality.
const std::vector<std::string> kNames = {"Calc:12:5:", "Bell:9:4:", "Arn:9:4:", "Ars:7:3:", "Acon:2:1:"};

TEST(DrugList, HandOverTextsAreTheResultInViewOrder) {
  RepResult a, b;
  a.name = "Calc", a.score = 12, a.count = 5;
  b.name = "Bell", b.score = 9, b.count = 4;
  EXPECT_EQ(DrugListNamesOf({&a, &b}), (std::vector<std::string>{"Calc:12:5:", "Bell:9:4:"}));
}

TEST(DrugList, OrdersAndItemTexts) {
  std::vector<DrugListEntry> entries = ParseDrugListNames(kNames, NumberOf);
  SortDrugList(entries, DrugListOrder::ByTotality);
  EXPECT_EQ(Items(entries),
            (std::vector<std::string>{"Calc  12/5         ", "Arn  9/4         ", "Bell  9/4         ",
                                      "Ars  7/3         ", "Acon  2/1         "}));  // equal score and count: by name
  SortDrugList(entries, DrugListOrder::ByRemedy);
  EXPECT_EQ(entries.front().name, "Acon");
  EXPECT_EQ(entries.back().name, "Calc");
  // Unknown names share remedy number 0: the later replaces the earlier.
  EXPECT_EQ(ParseDrugListNames({"Xx:1:1:", "Yy:2:1:", ""}, NumberOf).size(), 1u);
  EXPECT_TRUE(ParseDrugListNames({}, NumberOf).empty());
}

TEST(DrugList, TypeAheadAndViewPosition) {
  std::vector<DrugListEntry> entries = ParseDrugListNames(kNames, NumberOf);
  SortDrugList(entries, DrugListOrder::ByRemedy);  // Acon Arn Ars Bell Calc
  const std::vector<std::string> items = Items(entries);
  struct Case {
    const char* typed;
    int item;
  };
  for (const Case& c : {Case{"ars", 2}, Case{"ARS", 2}, Case{"", 0}, Case{"b", 3}, Case{"z", -1},
                        Case{"Calc  12/5 and more", 4}, Case{"Calc  12/6", 4}})
    EXPECT_EQ(FindDrugListItem(items, c.typed), c.item) << c.typed;
  EXPECT_EQ(FindDrugListItem({}, "a"), -1);
}

// The views are scrolled to the remedy chosen, found by name in their own order, whichever order the dialog and
// the views show (the view's Sorted table lists by name, the dialog by totality).
TEST(DrugList, ViewPositionIsTheRemedysPlaceInTheViewsOrder) {
  const std::vector<std::string> byName = {"Acon:2:1:", "Arn:9:4:", "Ars:7:3:", "Bell:9:4:", "Calc:12:5:"};
  for (const std::vector<std::string>* view : {&kNames, &byName}) {
    for (DrugListOrder order : {DrugListOrder::ByTotality, DrugListOrder::ByRemedy}) {
      std::vector<DrugListEntry> entries = ParseDrugListNames(*view, NumberOf);
      SortDrugList(entries, order);
      for (std::size_t item = 0; item < entries.size(); ++item) {
        const int position = DrugListViewPosition(*view, entries[item].name);
        ASSERT_GE(position, 0);
        EXPECT_EQ((*view)[std::size_t(position)].substr(0, entries[item].name.size() + 1), entries[item].name + ":")
            << "item " << item << " order " << int(order);
      }
    }
  }
  EXPECT_EQ(DrugListViewPosition(kNames, "ARS"), 3);
  EXPECT_EQ(DrugListViewPosition(kNames, "Nux"), -1);
  EXPECT_EQ(DrugListViewPosition(kNames, "Ar"), -1);
}

}  // namespace
}  // namespace suite
