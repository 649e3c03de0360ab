// The credits roll of the About box, ticked by hand.
#include <gtest/gtest.h>

#include "controls/CreditsRoll.h"

namespace controls {
namespace {

// Ticks until the roll takes its next line; the number of ticks it took.
int TicksToNextLine(CreditsRoll& roll) {
  for (int ticks = 1; ticks < 1000; ++ticks) {
    roll.Tick();
    if (roll.NewLine()) {
      roll.ClearNewLine();
      return ticks;
    }
  }
  return -1;
}

TEST(CreditsRoll, StylesDecideTheTimeToTheNextLine) {
  CreditsRoll roll({"Heading\t", "", "Name.", "Title\n", "small z"}, 4);
  EXPECT_EQ(TicksToNextLine(roll), 15);  // the first line comes after the starting height
  EXPECT_EQ(roll.Current(), "Heading\t");
  EXPECT_EQ(TicksToNextLine(roll), 17);
  EXPECT_EQ(roll.Current(), "");
  EXPECT_EQ(TicksToNextLine(roll), 17) << "an empty line keeps the earlier height";
  EXPECT_EQ(TicksToNextLine(roll), 15);
  EXPECT_EQ(TicksToNextLine(roll), 21);
  EXPECT_EQ(roll.LineIndex(), 4);
  EXPECT_EQ(TicksToNextLine(roll), 12);
  EXPECT_EQ(roll.LineIndex(), 0) << "the roll starts again";
}
TEST(CreditsRoll, AfterTheLastLineThePictureScrollsIn) {
  CreditsRoll roll({"Logo\b", "Name.", "small z"}, 30);
  while (roll.LineIndex() != 2) roll.Tick();
  roll.ClearNewLine();
  TicksToNextLine(roll);
  EXPECT_EQ(roll.LineIndex(), 0);
  EXPECT_EQ(CreditText(roll.Current()), "Logo");
  EXPECT_TRUE(roll.PictureScrolling());
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(roll.RowsIn(), row);
    roll.Tick();
  }
  EXPECT_FALSE(roll.PictureScrolling()) << "done once every row of the picture is in";
  EXPECT_EQ(roll.Current(), "");
  EXPECT_EQ(TicksToNextLine(roll), 12) << "the height of the small line before the picture";
  EXPECT_EQ(roll.LineIndex(), 1);
}

}  // namespace
}  // namespace controls
