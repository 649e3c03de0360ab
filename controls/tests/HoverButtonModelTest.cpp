/*
 * Checks the hover button's state machine and its layout arithmetic on plain values, with no
 * widget or event loop. The first test plays short sequences of steps into a fresh model and
 * compares the edge and the icon choice at the end. The second follows the result of Release,
 * which tells a click from a press that was abandoned. The last compares the rectangles from
 * LayoutHoverButton, which needs no model and is told about a press by argument.
 */
#include <gtest/gtest.h>

#include "controls/HoverButtonModel.h"

namespace controls {
namespace {

// Each step is applied in turn; after it the button is expected in the state given.
TEST(HoverButtonModel, StatesFollowThePointerAndTheMouseButton) {
  enum Step { enter, enterHeld, leave, press, release, focusLost, disable, enable };
  struct Case {
    std::vector<Step> steps;
    HoverEdge edge;
    bool inIcon;
  };
  // In each row the in icon goes with an edge that is not none, so hover and picture cannot drift
  // apart unnoticed.
  const Case cases[] = {
      {{}, HoverEdge::none, false},
      {{enter}, HoverEdge::raised, true},
      {{enterHeld}, HoverEdge::none, false},  // dragged in from elsewhere
      {{enter, press}, HoverEdge::sunken, true},
      {{enter, press, release}, HoverEdge::raised, true},
      {{enter, leave}, HoverEdge::none, false},
      {{enter, focusLost}, HoverEdge::none, false},
      {{enter, press, leave}, HoverEdge::none, false},
      {{disable, enter}, HoverEdge::none, false},
      {{disable, press}, HoverEdge::none, false},
      {{enter, disable}, HoverEdge::none, false},
      {{disable, enable, enter}, HoverEdge::raised, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    HoverButtonModel m;
    for (Step s : cases[i].steps) switch (s) {
        case enter: m.Enter(false); break;
        case enterHeld: m.Enter(true); break;
        case leave: m.Leave(); break;
        case press: m.Press(); break;
        case release: m.Release(); break;
        case focusLost: m.FocusLost(); break;
        case disable: m.SetEnabled(false); break;
        case enable: m.SetEnabled(true); break;
      }
    EXPECT_EQ(m.Edge(), cases[i].edge) << i;
    EXPECT_EQ(m.ShowsInIcon(), cases[i].inIcon) << i;
  }
}

TEST(HoverButtonModel, AClickIsAReleaseOverTheButtonAndTwoPressesMakeTwo) {
  HoverButtonModel m;
  m.Enter(false);
  m.Press();
  EXPECT_TRUE(m.Release());
  m.Press();  // the second press of a double click
  EXPECT_TRUE(m.Release());
  // Leaving while the button is held gives up the click, so the release that follows reports
  // false.
  m.Press();
  m.Leave();
  EXPECT_FALSE(m.Release());
  HoverButtonModel noBorder;
  noBorder.Enter(false);
  EXPECT_EQ(noBorder.Edge(false), HoverEdge::none);
}

TEST(HoverButtonModel, IconAndCaptionByAlignment) {
  struct Case {
    int alignment;
    bool caption, pressed;
    HoverRect icon, text;
  };
  // A button of 100 x 40 with a 16 x 16 icon.
  const Case cases[] = {
      {0, true, false, {3, 12, 16, 16}, {19, 0, 81, 40}},   {1, true, false, {42, 3, 16, 16}, {0, 19, 100, 21}},
      {2, true, false, {81, 12, 16, 16}, {3, 0, 78, 40}},   {0, false, false, {42, 12, 16, 16}, {0, 0, 100, 40}},
      {1, false, false, {42, 12, 16, 16}, {0, 0, 100, 40}}, {2, false, false, {42, 3, 16, 16}, {0, 0, 100, 40}},
      {7, true, false, {3, 12, 16, 16}, {19, 0, 81, 40}},  // unknown: left
      {0, true, true, {4, 13, 16, 16}, {20, 1, 81, 40}},
  };
  for (const Case& c : cases) {
    const HoverLayout l = LayoutHoverButton(100, 40, 16, 16, c.caption, c.alignment, c.pressed);
    EXPECT_EQ(l.icon, c.icon) << c.alignment << c.caption << c.pressed;
    EXPECT_EQ(l.caption, c.text) << c.alignment << c.caption << c.pressed;
  }
}

}  // namespace
}  // namespace controls
