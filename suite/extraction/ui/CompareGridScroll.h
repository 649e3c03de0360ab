#pragma once
// The scroll bars and keys of the grids drawn by the comparison painter (the comparison view and the symptoms
// covered view): a scroll bar action moves the grid's rows or remedy slots, a key its selected line.
#include <optional>

class QKeyEvent;

#include "suite/extraction/CompareGrid.h"

namespace suite {

// Applies a vertical scroll bar action (QAbstractSlider::SliderAction) to the rows: whether they moved, or
// nullopt while a drag only tracks the thumb (drawn when the drag ends).
std::optional<bool> ScrollGridRows(CompareGrid& grid, int action, int thumb);
// Applies a horizontal scroll bar action to the remedy slots.
void ScrollGridSlots(CompareGrid& grid, int action, int thumb);

// What a key press did to the grid. The arrows and the page keys move the selected line; Home and End go to the
// first and the last line with Ctrl held, or after the Ctrl key was seen pressed on its own (`ctrlSeen`, which
// the move clears); without Ctrl they are taken and do nothing. Other keys are left to the view.
struct GridKeyResult {
  bool taken = false;
  std::optional<bool> rowsMoved;  // set when the selection moved: whether the rows scrolled with it
};
GridKeyResult GridKeyPress(CompareGrid& grid, const QKeyEvent& event, bool& ctrlSeen);

}  // namespace suite
