/*
 * Builds a dialog of check boxes for author books and turns the ticked ones into author codes. The
 * constructor stores each box in m_boxes at its code minus 1, and the layout and AuthorCodes find
 * it by that same rule.
 */
#include "suite/remedies/ui/AuthorFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace suite {

namespace {

// The visible boxes in their four columns on the screen, by book code.
constexpr int kColumns[4][4] = {{11, 1, 16, 3}, {6, 8, 14, 17}, {4, 5, 13, 2}, {12, 9, 7, 15}};
constexpr int kHiddenCode = 10;

}  // namespace

CAuthorFilterDlg::CAuthorFilterDlg(const FilterDialogLook& look, QWidget* parent) : QDialog(parent) {
  setObjectName("CAuthorFilterDlg");
  setWindowTitle("Author Filter");
  ApplyFilterLook(*this, look, 154);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitlePicture(*this, look, "authfiltr.dat"));
  auto* group = new QGroupBox("Filters", this);
  auto* grid = new QGridLayout(group);
  for (const AuthorBook& book : AuthorBooks()) {
    auto* box = new QCheckBox(book.text, group);
    box->setVisible(book.visible);
    m_boxes[std::size_t(book.code - 1)] = box;
  }
  // Rows of kColumns are screen columns, so code 1 lands in the second row of the first column.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) grid->addWidget(m_boxes[std::size_t(kColumns[c][r] - 1)], r, c);
  // This box has no grid cell; shown, it would lie over the others at the group's corner.
  m_boxes[kHiddenCode - 1]->hide();
  layout->addWidget(group);
  layout->addWidget(MakeOkCancel(*this, "&OK"));
}

std::vector<int> CAuthorFilterDlg::AuthorCodes() const {
  std::array<bool, 17> ticked{};
  for (int code = 1; code <= 17; ++code) ticked[std::size_t(code - 1)] = m_boxes[std::size_t(code - 1)]->isChecked();
  return ChosenAuthorCodes(ticked);
}

}  // namespace suite
