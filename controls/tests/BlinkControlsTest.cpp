/*
 * Checks how a text and a background colour, either of which may be unset, become the colours a
 * control paints with. A table drives the resolving function alone, a second test converts colour
 * values to screen colours, and the last one sets colours on real controls and reads their
 * palettes back.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "controls/BlinkEdit.h"

using namespace controls;

namespace {

// One row of the table: the two colours set, the kind of control, and the expected result, where
// nullopt means that the control gets no colours of its own.
struct ResolveCase {
  ColourValue text;
  ColourValue background;
  ColourControl control;
  std::optional<PaintColours> expected;
};

// Lies in the unnamed namespace, where gtest's comparison templates would not find it, so the test
// compares inside EXPECT_TRUE.
bool operator==(const PaintColours& a, const PaintColours& b) {
  return a.text == b.text && a.background == b.background;
}

}  // namespace

TEST(BlinkColours, ResolveByControlType) {
  const ColourValue ivory = RgbColour(255, 255, 240);
  const ColourValue red = RgbColour(255, 0, 0);
  // Scroll bars differ from the other kinds: a text colour alone resolves to nothing, while a text
  // colour with a background keeps both.
  const ResolveCase cases[] = {
      {kNoColour, kNoColour, ColourControl::Edit, std::nullopt},
      {kNoColour, kNoColour, ColourControl::Button, std::nullopt},
      // Only a background: text in the window-text colour (button text on buttons).
      {kNoColour, ivory, ColourControl::Edit, PaintColours{SystemColour(kSysColourWindowText), ivory}},
      {kNoColour, ivory, ColourControl::ListBox, PaintColours{SystemColour(kSysColourWindowText), ivory}},
      {kNoColour, ivory, ColourControl::Button, PaintColours{SystemColour(kSysColourButtonText), ivory}},
      // Only a text colour: the background of the situation.
      {red, kNoColour, ColourControl::ListBox, PaintColours{red, SystemColour(kSysColourWindow)}},
      {red, kNoColour, ColourControl::Edit, PaintColours{red, SystemColour(kSysColourWindow)}},
      {red, kNoColour, ColourControl::MessageBox, PaintColours{red, SystemColour(kSysColourButtonFace)}},
      {red, kNoColour, ColourControl::Other, PaintColours{red, SystemColour(kSysColourButtonFace)}},
      {red, kNoColour, ColourControl::ScrollBar, std::nullopt},
      {red, SystemColour(kSysColourWindow), ColourControl::ScrollBar,
       PaintColours{red, SystemColour(kSysColourWindow)}},
  };
  for (const ResolveCase& c : cases) {
    auto got = ResolvePaintColours(c.text, c.background, c.control);
    // Stops the test when only one side has a value, since the comparison below dereferences both.
    // The streamed control and colours tell which row failed.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << int(c.control) << " " << c.text << " " << c.background;
    if (got) {
      EXPECT_TRUE(*got == *c.expected) << int(c.control) << " " << c.text << " " << c.background;
    }
  }
}

TEST(BlinkColours, ScreenColourOfValues) {
  EXPECT_EQ(ScreenColour(RgbColour(224, 245, 254)), QColor(224, 245, 254));
  // Given as a raw number, not through SystemColour, so the stored form of the value is checked as
  // well.
  EXPECT_EQ(ScreenColour(0x80000005u), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(ScreenColour(SystemColour(kSysColourWindowText)), QApplication::palette().color(QPalette::Text));
}

TEST(BlinkControls, SteadyBackgroundPaintsOnItAndNoColourLooksPlain) {
  CBlinkEdit edit;
  CBlinkListBox list;
  // A copy taken before any colour is set, because the edit's palette changes below and the last
  // check needs the plain one.
  const QPalette plainEdit = edit.palette();
  edit.Colours().SetBackgroundColour(RgbColour(255, 255, 240));
  list.Colours().SetBackgroundColour(RgbColour(224, 245, 254));
  EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 255, 240));
  // With only a background set, the text falls back to the application's text colour.
  EXPECT_EQ(edit.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
  EXPECT_EQ(list.palette().color(QPalette::Base), QColor(224, 245, 254));
  // Setting kNoColour has to undo the earlier background, not leave it in the palette.
  edit.Colours().SetBackgroundColour(kNoColour);
  EXPECT_EQ(edit.palette().color(QPalette::Base), plainEdit.color(QPalette::Base));
}
