#pragma once
// The colours of the blinking edit and list box. A colour value is 32 bits: kNoColour means "the default of
// the situation", a top byte of 0x80 names a system colour by the index in its low bytes, anything else is an
// RGB colour in its low 24 bits (red in the lowest byte).
#include <QColor>
#include <QObject>
#include <cstdint>
#include <optional>

class QWidget;

namespace controls {

using ColourValue = std::uint32_t;
inline constexpr ColourValue kNoColour = 0xFF000000u;
inline constexpr ColourValue kSystemColourFlag = 0x80000000u;
// System colour indexes the controls resolve to.
inline constexpr int kSysColourScrollBar = 0;
inline constexpr int kSysColourWindow = 5;
inline constexpr int kSysColourWindowText = 8;
inline constexpr int kSysColourButtonFace = 15;
inline constexpr int kSysColourButtonText = 18;

constexpr ColourValue SystemColour(int index) { return kSystemColourFlag | ColourValue(index); }
constexpr ColourValue RgbColour(int r, int g, int b) {
  return ColourValue(r) | ColourValue(g) << 8 | ColourValue(b) << 16;
}

// What kind of control asks for its colours.
enum class ColourControl { Edit, ListBox, Button, MessageBox, ScrollBar, Other };

struct PaintColours {
  ColourValue text;
  ColourValue background;
};

// The colours a control paints with: nothing (the default colouring) when both are none or a scroll bar has
// no background; a missing text colour becomes the button or window text colour, a missing background the
// window colour for edits and list boxes and the button face for the rest.
std::optional<PaintColours> ResolvePaintColours(ColourValue text, ColourValue background, ColourControl control);
// The screen colour of a value: a system colour from the application palette.
QColor ScreenColour(ColourValue value);

// The colour members both controls share.
class BlinkColours : public QObject {
  Q_OBJECT
 public:
  BlinkColours(QWidget& control, ColourControl kind);

  void SetTextColour(ColourValue value);
  void SetBackgroundColour(ColourValue value);
  // Sets the control's palette to its colours (the default palette when none apply).
  void Apply();

 private:
  QWidget& control_;
  ColourControl kind_;
  ColourValue text_ = kNoColour;
  ColourValue background_ = kNoColour;
};

}  // namespace controls
