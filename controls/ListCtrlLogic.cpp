/*
 * Decides when the list stops and resumes drawing and when and where title tips appear, using
 * counters and plain geometry.
 */
#include "controls/ListCtrlLogic.h"

namespace controls {

RedrawNesting::Change RedrawNesting::Set(bool redraw) {
  if (!redraw) return depth_++ == 0 ? Change::StopDrawing : Change::None;
  if (depth_-- > 1) return Change::None;
  // A surplus Set(true) would leave -1 here; resetting keeps the next pair balanced.
  depth_ = 0;
  return Change::ResumeDrawing;
}

bool TitleTipMoveCounter::OnlyCounts(bool buttonOrModifierHeld) {
  // With no button or modifier held, the twelfth move is the first to return false.
  if (count_ <= 10 || buttonOrModifierHeld || firstMove_) {
    ++count_;
    firstMove_ = false;
    return true;
  }
  return false;
}

TitleTipPlacement PlaceTitleTip(const QRect& cell, int textWidth, int xOffset, int margin) {
  TitleTipPlacement out;
  out.hit = QRect(-xOffset, 0, cell.width(), cell.height());
  out.show = textWidth > cell.width() - 2 * xOffset - 2;
  out.window = QRect(cell.left() + xOffset - margin, cell.top(), textWidth + 2 * margin + 2, cell.height());
  return out;
}

}  // namespace controls
