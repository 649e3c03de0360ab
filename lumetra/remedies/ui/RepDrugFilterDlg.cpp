/*
 * Builds the dialog that picks remedy properties for a repertorisation and turns the ticks into a
 * PropertyChoice. A fixed table sorts property numbers into titled groups; the constructor walks
 * it to make the check boxes, then ticks those the caller passes in, and Choice reads the boxes
 * back in number order. Property numbers count from 1 while the box array counts from 0, so each
 * access subtracts one.
 */
#include "lumetra/remedies/ui/RepDrugFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lumetra {

namespace {

struct PropertyGroup {
  const char* title;
  std::vector<int> numbers;
};

// Each property number must stand in exactly one group: Choice reads every slot of m_boxes, and a
// slot is filled only when its number is met here.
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

CRepDrugFilterDlg::CRepDrugFilterDlg(const FilterDialogLook& look, const std::vector<int>& selections, QWidget* parent)
    : QDialog(parent) {
  setObjectName("CRepDrugFilterDlg");
  setWindowTitle("Drug Filter");
  ApplyFilterLook(*this, look, 132);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitlePicture(*this, look, "drugfilt.dat"));
  layout->addWidget(new QLabel("Select Drug Properties For Repertorisation", this));
  auto* grid = new QGridLayout;
  int column = 0;
  for (const PropertyGroup& g : Groups()) {
    auto* box = new QGroupBox(g.title, this);
    auto* inner = new QVBoxLayout(box);
    for (int number : g.numbers) {
      auto* check = new QCheckBox(RemedyProperties()[std::size_t(number - 1)].repCaption, box);
      m_boxes[std::size_t(number - 1)] = check;
      inner->addWidget(check);
    }
    inner->addStretch();
    // Four groups to a row: the fifth, with column 4, lands in row 1, column 0.
    grid->addWidget(box, column / 4, column % 4);
    ++column;
  }
  layout->addLayout(grid);
  layout->addWidget(MakeOkCancel(*this, "&OK"));
  // Numbers outside 1..kRemedyPropertyCount are skipped, as they would index outside m_boxes.
  for (int number : selections)
    if (number >= 1 && number <= kRemedyPropertyCount) m_boxes[std::size_t(number - 1)]->setChecked(true);
}

PropertyChoice CRepDrugFilterDlg::Choice() const {
  std::array<bool, kRemedyPropertyCount> ticked{};
  for (int k = 0; k < kRemedyPropertyCount; ++k) ticked[std::size_t(k)] = m_boxes[std::size_t(k)]->isChecked();
  return CollectProperties(ticked);
}

}  // namespace lumetra
