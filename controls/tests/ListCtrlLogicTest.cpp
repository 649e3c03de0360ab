/*
 * Checks the plain functions and small state classes behind the controls with fixed inputs: nested
 * redraw switching, title tips, the magnifier's sizes, the tab ring and the toolbar wrap. The
 * redraw and move counters keep state between calls, so the order of the calls in their tests
 * matters.
 */
#include <gtest/gtest.h>

#include "controls/ListCtrlLogic.h"
#include "controls/Magnifier.h"
#include "controls/TabCycleEdit.h"
#include "controls/WrapToolBar.h"

using namespace controls;
using Change = RedrawNesting::Change;

TEST(RedrawNesting, OnlyTheOutermostPairSwitchesDrawing) {
  RedrawNesting nesting;
  EXPECT_EQ(nesting.Set(false), Change::StopDrawing);
  EXPECT_EQ(nesting.Set(false), Change::None);
  EXPECT_EQ(nesting.Set(false), Change::None);
  EXPECT_EQ(nesting.Set(true), Change::None);
  EXPECT_EQ(nesting.Set(true), Change::None);
  EXPECT_EQ(nesting.Depth(), 1);
  EXPECT_EQ(nesting.Set(true), Change::ResumeDrawing);
  EXPECT_EQ(nesting.Depth(), 0);
  // An unpaired "on" still redraws and leaves the count at zero.
  EXPECT_EQ(nesting.Set(true), Change::ResumeDrawing);
  EXPECT_EQ(nesting.Depth(), 0);
  // Had the unpaired call taken the count to -1, this one would only bring it back to 0 and
  // drawing would stay on.
  EXPECT_EQ(nesting.Set(false), Change::StopDrawing);
}

TEST(TitleTip, TipsComeAfterMoreThanTenCountedMoves) {
  TitleTipMoveCounter counter;
  // Eleven calls are only counted and the twelfth gets through. A held button is turned away
  // without starting the count again.
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(counter.OnlyCounts(false)) << i;
  EXPECT_FALSE(counter.OnlyCounts(false));
  EXPECT_TRUE(counter.OnlyCounts(true));  // a button or modifier held
  EXPECT_FALSE(counter.OnlyCounts(false));
}

TEST(TitleTip, ShownOnlyForTextWiderThanTheCell) {
  const QRect cell(10, 20, 100, 16);
  EXPECT_FALSE(PlaceTitleTip(cell, 88, 5).show);  // 100 - 2*5 - 2 = 88 still fits
  const TitleTipPlacement tip = PlaceTitleTip(cell, 89, 5);
  EXPECT_TRUE(tip.show);
  EXPECT_EQ(tip.window, QRect(13, 20, 89 + 4 + 2, 16));
  EXPECT_EQ(tip.hit, QRect(-5, 0, 100, 16));
}

TEST(Magnifier, LensSourceSquareAndPropertyIndexes) {
  EXPECT_EQ(LensSourceSide(100, 18), 50);
  EXPECT_EQ(LensSourceSide(100, 30), 30);
  EXPECT_EQ(LensSourceSide(500, 20), 250);
  EXPECT_EQ(LensSourceSide(300, 25), 120);
  // A round trip for 0 to 3 also proves that the four values of each kind differ.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(IndexOfLensSize(LensSizeOfIndex(i)), i);
    EXPECT_EQ(IndexOfZoomCode(ZoomCodeOfIndex(i)), i);
  }
  EXPECT_EQ(IndexOfLensSize(500), 0);
  EXPECT_EQ(IndexOfZoomCode(20), 1);
  EXPECT_EQ(IndexOfZoomCode(77), 1);
}

TEST(TabCycle, ThreeFieldsInARing) {
  EXPECT_EQ(NextTabCycleId(9906), 9907);
  EXPECT_EQ(NextTabCycleId(9907), 9908);
  EXPECT_EQ(NextTabCycleId(9908), 9906);
  EXPECT_EQ(NextTabCycleId(9905), 0);
}

TEST(WrapToolBar, WrapCountMarksTheLastButtonOfEachRow) {
  // Indexes start at 0, so a row of 18 ends at button 17.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(IsWrappedButton(i, 18), i == 17) << i;
  EXPECT_TRUE(IsWrappedButton(1, 2));
  EXPECT_FALSE(IsWrappedButton(2, 2));
  EXPECT_FALSE(IsWrappedButton(3, 0));
}
