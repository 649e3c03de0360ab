/*
 * Builds the property check boxes in titled groups and converts between their ticks and property
 * numbers. Property n sits at index n - 1 of the array, whatever its place on screen.
 */
#include "suite/remedies/ui/PropertyBoxes.h"

#include <QGridLayout>
#include <QGroupBox>

namespace suite {

namespace {

struct PropertyGroup {
  const char* title;
  std::vector<int> numbers;
};

// Each number from 1 to 31 stands in exactly one group. A number left out would leave a null
// pointer in the array, which TickedProperties dereferences.
const std::vector<PropertyGroup>& Groups() {
  static const std::vector<PropertyGroup> groups = {
      {"Miasm", {1, 2, 3, 4}},
      {"Thermal State", {5, 6, 7}},
      {"Stage", {14, 15, 16}},
      {"Sex", {17, 18, 19}},
      {"Polychrest", {10, 11}},
      {"Side", {12, 13, 24, 25, 26, 27, 28}},
      {"Drug Source", {20, 21, 22, 8, 9, 23, 29, 30, 31}},
  };
  return groups;
}

}  // namespace

PropertyBoxArray AddPropertyBoxes(QWidget& parent, QBoxLayout& layout, bool repCaptions) {
  PropertyBoxArray boxes{};
  auto* grid = new QGridLayout;
  int column = 0;
  for (const PropertyGroup& g : Groups()) {
    auto* box = new QGroupBox(g.title, &parent);
    auto* inner = new QVBoxLayout(box);
    for (int number : g.numbers) {
      const RemedyProperty& p = RemedyProperties()[std::size_t(number - 1)];
      auto* check = new QCheckBox(repCaptions ? p.repCaption : p.caption, box);
      boxes[std::size_t(number - 1)] = check;
      inner->addWidget(check);
    }
    inner->addStretch();
    // Four groups to a row: the fifth, with column 4, goes to row 1, column 0.
    grid->addWidget(box, column / 4, column % 4);
    ++column;
  }
  layout.addLayout(grid);
  return boxes;
}

void TickProperties(const PropertyBoxArray& boxes, const std::vector<int>& selections) {
  // Only sets ticks; boxes that are already ticked stay so.
  for (int number : selections)
    if (number >= 1 && number <= kRemedyPropertyCount) boxes[std::size_t(number - 1)]->setChecked(true);
}

std::array<bool, kRemedyPropertyCount> TickedProperties(const PropertyBoxArray& boxes) {
  std::array<bool, kRemedyPropertyCount> ticked{};
  for (std::size_t k = 0; k < ticked.size(); ++k) ticked[k] = boxes[k]->isChecked();
  return ticked;
}

}  // namespace suite
