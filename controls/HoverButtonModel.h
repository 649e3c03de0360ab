#pragma once
// The states of the flat hover button without a screen: it is hovered while the pointer is over it (not when the
// pointer comes in with the mouse button held down from elsewhere), pressed while the mouse button is down on it,
// and shows a raised edge when hovered, a sunken one when pressed, none otherwise. A disabled button reacts to
// nothing. Where the icon and the caption stand for an alignment (0 icon left of the caption, 1 above it, 2 right
// of it) is a plain function of the sizes.
namespace controls {

enum class HoverEdge { none, raised, sunken };

class HoverButtonModel {
 public:
  // The pointer came over the button; `buttonHeld`: a mouse button was already down when it came.
  void Enter(bool buttonHeld);
  void Leave();
  void FocusLost() { hovered_ = false; }
  void Press();
  // The mouse button went up; true when that was a click (released over the button).
  bool Release();
  void SetEnabled(bool enabled);

  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  bool Enabled() const { return enabled_; }
  // Whether the "in" icon shows (hovered or pressed) rather than the "out" icon.
  bool ShowsInIcon() const { return enabled_ && (hovered_ || pressed_); }
  HoverEdge Edge(bool border = true) const;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
  bool enabled_ = true;
};

struct HoverRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const HoverRect&) const = default;
};
struct HoverLayout {
  HoverRect icon;
  HoverRect caption;
};
// Alignments other than 0, 1 and 2 count as 0. Pressed moves icon and caption by one pixel right and down.
HoverLayout LayoutHoverButton(int width, int height, int iconWidth, int iconHeight, bool hasCaption, int alignment,
                              bool pressed);

}  // namespace controls
