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
  // Sorted by name, "Ars" is item 2 but position 3 in the view's order; sorted by totality the item is the position.
  EXPECT_EQ(DrugListViewPosition(kNames, items[2], 2, DrugListOrder::ByRemedy), 3);
  EXPECT_EQ(DrugListViewPosition(kNames, items[2], 2, DrugListOrder::ByTotality), 2);
  EXPECT_EQ(DrugListViewPosition(kNames, "Nux  1/1", 1, DrugListOrder::ByRemedy), 1);
}

}  // namespace
}  // namespace suite
