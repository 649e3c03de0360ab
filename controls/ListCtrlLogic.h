#pragma once
// The parts of the full-row list and its title tip that need no window: redraw batching, the mouse-move
// count before tips appear, and where a tip goes.
#include <QRect>

namespace controls {

// Pairs of SetRedrawNested(false) / SetRedrawNested(true) may nest; only the outermost pair switches
// drawing off and on again (and the list repaints once, at the outermost "on").
class RedrawNesting {
 public:
  enum class Change { None, StopDrawing, ResumeDrawing };
  Change Set(bool redraw);
  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};

// Mouse moves over the list show tips only after more than ten moves have been counted; moves with a
// button or modifier held, and the first move, are always only counted.
class TitleTipMoveCounter {
 public:
  // True when this move only counts and shows no tip.
  bool OnlyCounts(bool buttonOrModifierHeld);

 private:
  int count_ = 0;
  bool firstMove_ = true;
};

struct TitleTipPlacement {
  bool show = false;
  QRect window;  // the tip window, in the same coordinates as the cell
  QRect hit;     // the area of the tip's own coordinates where the mouse keeps it open
};

// The tip for a cell whose text is `textWidth` wide: shown only when the text does not fit the cell less
// the offsets, placed `xOffset` - margin right of the cell's left edge, one border pixel on each side.
TitleTipPlacement PlaceTitleTip(const QRect& cell, int textWidth, int xOffset, int margin = 2);

}  // namespace controls
