/*
 * Keeps the hover, press and enabled flags of a button and computes where its icon and caption go.
 * Events change the flags, and the edge is derived from them on request, so no drawing state is
 * stored.
 */
#include "controls/HoverButtonModel.h"

namespace controls {
namespace {
constexpr int kGap = 3;
}

void HoverButtonModel::Enter(bool buttonHeld) {
  if (!enabled_ || buttonHeld) return;
  hovered_ = true;
}

void HoverButtonModel::Leave() {
  hovered_ = false;
  pressed_ = false;
}

void HoverButtonModel::Press() {
  if (!enabled_) return;
  pressed_ = true;
  // A press proves that the pointer is over the button, even when Enter was ignored because a
  // mouse button was held.
  hovered_ = true;
}

bool HoverButtonModel::Release() {
  // Leaving clears both flags and losing the focus clears hover, so a release after either is no
  // click.
  const bool click = pressed_ && hovered_;
  pressed_ = false;
  return click;
}

void HoverButtonModel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) hovered_ = pressed_ = false;
}

HoverEdge HoverButtonModel::Edge(bool border) const {
  if (!border || !enabled_) return HoverEdge::none;
  if (pressed_) return HoverEdge::sunken;
  return hovered_ ? HoverEdge::raised : HoverEdge::none;
}

HoverLayout LayoutHoverButton(int width, int height, int iconWidth, int iconHeight, bool hasCaption, int alignment,
                              bool pressed) {
  HoverLayout l;
  l.caption = {0, 0, width, height};
  switch (alignment) {
    case 1:  // above the caption
      l.icon = {(width - iconWidth) / 2, hasCaption ? kGap : (height - iconHeight) / 2, iconWidth, iconHeight};
      if (hasCaption) l.caption = {0, kGap + iconHeight, width, height - kGap - iconHeight};
      break;
    case 2:  // right of the caption
      l.icon = {hasCaption ? width - iconWidth - kGap : (width - iconWidth) / 2,
                hasCaption ? (height - iconHeight) / 2 : kGap, iconWidth, iconHeight};
      if (hasCaption) l.caption = {kGap, 0, width - iconWidth - 2 * kGap, height};
      break;
    default:  // left of the caption
      // In a 100 x 30 button with a caption, a 16 x 16 icon goes to (3, 7) and the caption gets x
      // 19 and width 81.
      l.icon = {hasCaption ? kGap : (width - iconWidth) / 2, (height - iconHeight) / 2, iconWidth, iconHeight};
      if (hasCaption) l.caption = {iconWidth + kGap, 0, width - iconWidth - kGap, height};
      break;
  }
  if (pressed) {
    ++l.icon.x, ++l.icon.y;
    ++l.caption.x, ++l.caption.y;
  }
  return l;
}

}  // namespace controls
