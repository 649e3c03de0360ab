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
      case ColourControl::ScrollBar: return std::nullopt;
      default: background = SystemColour(kSysColourButtonFace); break;
    }
  }
  return PaintColours{text, background};
}

QColor ScreenColour(ColourValue value) {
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

BlinkColours::BlinkColours(QWidget& control, ColourControl kind) : QObject(&control), control_(control), kind_(kind) {
  connect(&timer_, &QTimer::timeout, this, &BlinkColours::Tick);
}

void BlinkColours::SetTextColour(ColourValue value) {
  text_ = value;
  Apply();
}

void BlinkColours::SetBackgroundColour(ColourValue value) {
  background_ = value;
  Apply();
}

void BlinkColours::SetBlinkBackground(bool on, ColourValue phase0, ColourValue phase1) {
  blinkBackground_ = on;
  backgrounds_[0] = phase0;
  backgrounds_[1] = phase1;
  Apply();
}

void BlinkColours::StartTimerIfBlinking() {
  if (!timer_.isActive() && blinkBackground_) timer_.start(interval_);
}

void BlinkColours::Tick() {
  if (!blinkBackground_) return;
  phase_ ^= 1;
  Apply();
}

void BlinkColours::Apply() {
  const ColourValue background = blinkBackground_ ? backgrounds_[phase_] : background_;
  QPalette palette = QApplication::palette(&control_);
  if (auto colours = ResolvePaintColours(text_, background, kind_)) {
    palette.setColor(QPalette::Text, ScreenColour(colours->text));
    palette.setColor(QPalette::WindowText, ScreenColour(colours->text));
    palette.setColor(QPalette::Base, ScreenColour(colours->background));
    palette.setColor(QPalette::Window, ScreenColour(colours->background));
  }
  control_.setPalette(palette);
  control_.update();
}

}  // namespace controls
