/*
 * Turns a control's two colour values into its Qt palette. A setter stores its value and calls
 * Apply, which settles missing colours through ResolvePaintColours and then maps both results
 * through ScreenColour. System colours stay indexes until that last step, so a later change of the
 * application palette reaches them only at the next Apply.
 */
#include "controls/BlinkColours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace controls {

std::optional<PaintColours> ResolvePaintColours(ColourValue text, ColourValue background, ColourControl control) {
  if (text == kNoColour && background == kNoColour) return std::nullopt;
  if (text == kNoColour)
    text = SystemColour(control == ColourControl::Button ? kSysColourButtonText : kSysColourWindowText);
  if (background == kNoColour) {
    switch (control) {
      case ColourControl::Edit:
      case ColourControl::ListBox: background = SystemColour(kSysColourWindow); break;
      // Even a given text colour is dropped here: a scroll bar without a background keeps the
      // default colouring.
      case ColourControl::ScrollBar: return std::nullopt;
      default: background = SystemColour(kSysColourButtonFace); break;
    }
  }
  return PaintColours{text, background};
}

QColor ScreenColour(ColourValue value) {
  // 0x80000005 has the flag and index 5, so it gives the palette's Base. kNoColour has the top
  // byte 0xFF and would come out as black below, so it must be resolved first.
  if ((value & 0xFF000000u) == kSystemColourFlag) {
    const QPalette palette = QApplication::palette();
    switch (int(value & 0xFFFFFFu)) {
      case kSysColourWindow: return palette.color(QPalette::Base);
      case kSysColourWindowText: return palette.color(QPalette::Text);
      case kSysColourButtonText: return palette.color(QPalette::ButtonText);
      case kSysColourScrollBar: return palette.color(QPalette::Mid);
      default: return palette.color(QPalette::Button);
    }
  }
  return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

BlinkColours::BlinkColours(QWidget& control, ColourControl kind) : QObject(&control), control_(control), kind_(kind) {}

void BlinkColours::SetTextColour(ColourValue value) {
  text_ = value;
  Apply();
}

void BlinkColours::SetBackgroundColour(ColourValue value) {
  background_ = value;
  Apply();
}

void BlinkColours::Apply() {
  // Starting from the application's palette, not the control's own, makes earlier colours vanish
  // when both values return to kNoColour.
  QPalette palette = QApplication::palette(&control_);
  if (auto colours = ResolvePaintColours(text_, background_, kind_)) {
    palette.setColor(QPalette::Text, ScreenColour(colours->text));
    palette.setColor(QPalette::WindowText, ScreenColour(colours->text));
    palette.setColor(QPalette::Base, ScreenColour(colours->background));
    palette.setColor(QPalette::Window, ScreenColour(colours->background));
  }
  control_.setPalette(palette);
  control_.update();
}

}  // namespace controls
