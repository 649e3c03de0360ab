/*
 * Computes the cell rectangles of the book view from column and row numbers, and scales a
 * rectangle from the design grid to the screen.
 */
#include "suite/repertory/LayoutCell.h"

namespace suite {

std::vector<LayoutCell> BookLineCells() {
  std::vector<LayoutCell> cells(24);
  for (int i = 0; i < 24; ++i) {
    // Cells run down a column first: cell 13 is column 1, row 1, at left 248, top 127.
    int c = i / 12, r = i % 12;
    cells[i].left = 8 + 240 * c;
    cells[i].right = 255 + 240 * c;
    cells[i].top = 111 + 16 * r;
    cells[i].bottom = cells[i].top + 16;
  }
  return cells;
}

std::vector<LayoutCell> BookRemedyCells() {
  std::vector<LayoutCell> cells(18);
  for (int j = 0; j < 18; ++j) {
    // Cells run along a row first: cell 7 is row 1, column 1, at left 88, top 72.
    int r = j / 6, c = j % 6;
    cells[j].left = 8 + 80 * c;
    cells[j].right = 80 + 80 * c;
    cells[j].top = 56 + 16 * r;
    cells[j].bottom = cells[j].top + 16;
  }
  return cells;
}

LayoutCell DesignScale::ScaleRect(const LayoutCell& cell) const {
  // Starting from a copy carries the view's state over.
  LayoutCell scaled = cell;
  scaled.left = ScaleX(cell.left);
  scaled.right = ScaleX(cell.right);
  scaled.top = ScaleY(cell.top);
  scaled.bottom = ScaleY(cell.bottom);
  return scaled;
}

}  // namespace suite
