#pragma once
// The scroll bars of the grids drawn by the comparison painter (the comparison view and the symptoms covered
// view): a scroll bar action moves the grid's rows or remedy slots.
#include <optional>

#include "suite/extraction/CompareGrid.h"

namespace suite {

// Applies a vertical scroll bar action (QAbstractSlider::SliderAction) to the rows: whether they moved, or
// nullopt while a drag only tracks the thumb (drawn when the drag ends).
std::optional<bool> ScrollGridRows(CompareGrid& grid, int action, int thumb);
// Applies a horizontal scroll bar action to the remedy slots.
void ScrollGridSlots(CompareGrid& grid, int action, int thumb);

}  // namespace suite
