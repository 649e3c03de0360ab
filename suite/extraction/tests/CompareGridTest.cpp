// The comparison grid without pixels: scrolling, selection, hit tests, path texts and the re-show rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/tests/RubricFixture.h"

namespace {

using namespace suite;
using fixture::Entry;
using fixture::Extract;
using fixture::Rubric;

TEST(CompareGrid, SlotsAndBars) {
  struct Case {
    int rows, slots;
    bool vertical, horizontal;
    int visible, shown;
  };
  for (const Case& c : std::vector<Case>{{7, 3, false, false, 7, 3},
                                         {40, 4, true, true, 15, 3},
                                         {15, 2, false, false, 15, 2},
                                         {16, 1, true, false, 15, 1}}) {
    const CompareGrid grid = CompareGrid::For(c.rows, c.slots);
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.slots) + " slots");
    EXPECT_EQ(grid.HasVerticalBar(), c.vertical);
    EXPECT_EQ(grid.HasHorizontalBar(), c.horizontal);
    EXPECT_EQ(grid.visibleRows, c.visible);
    EXPECT_EQ(grid.ShownSlots(), c.shown);
  }
  CompareGrid four = CompareGrid::For(5, 4);
  EXPECT_TRUE(four.SlotsBy(1));  // one step right shows slots 1 to 3
  EXPECT_EQ(four.firstSlot, 1);
  EXPECT_EQ(four.ShownSlots(), 3);
  EXPECT_FALSE(four.SlotsBy(1));  // already at the last slot
  EXPECT_TRUE(four.SlotsBy(-3));
  EXPECT_EQ(four.firstSlot, 0);
}

TEST(CompareGrid, KeysMoveTheSelectionAndTheRows) {
  CompareGrid grid = CompareGrid::For(40, 3);
  EXPECT_TRUE(grid.Bottom());  // Ctrl+End: rows 25 to 39, selected line kept
  EXPECT_EQ(grid.firstRow, 25);
  EXPECT_EQ(grid.firstRow + grid.visibleRows - 1, 39);
  EXPECT_EQ(grid.selectedLine, 1);

  grid.Top();
  for (int i = 0; i < 14; ++i) EXPECT_FALSE(grid.LineDown());
  EXPECT_EQ(grid.selectedLine, 15);
  EXPECT_TRUE(grid.LineDown());  // on line 15 with rows below the grid scrolls by one
  EXPECT_EQ(grid.firstRow, 1);
  EXPECT_EQ(grid.selectedLine, 15);
  EXPECT_EQ(grid.SelectedRow(), 15);

  grid.SelectLine(1);
  EXPECT_TRUE(grid.LineUp());  // on line 1 the grid scrolls up instead
  EXPECT_EQ(grid.firstRow, 0);
  EXPECT_FALSE(grid.LineUp());  // nothing above the first row

  EXPECT_TRUE(grid.PageDown());
  EXPECT_EQ(grid.firstRow, 15);
  EXPECT_TRUE(grid.PageDown());
  EXPECT_EQ(grid.firstRow, 25);
  EXPECT_FALSE(grid.PageDown());
  grid.SelectLine(9);
  EXPECT_TRUE(grid.ScrollTo(0));  // back at the first row the first line is selected
  EXPECT_EQ(grid.selectedLine, 1);
  EXPECT_FALSE(grid.SelectLine(16));
}

TEST(CompareGrid, LineUnderThePoint) {
  const DesignScale scale{1280, 960};
  EXPECT_EQ(CompareLineAt(scale, 40, (65 + 2) * 2, 15), 1);
  EXPECT_EQ(CompareLineAt(scale, 40, (50 + 15 * 15 + 2) * 2, 15), 15);
  EXPECT_EQ(CompareLineAt(scale, 40, (50 + 15 * 7 + 2) * 2, 6), 0);  // below the rows shown
  EXPECT_EQ(CompareLineAt(scale, 40, 52 * 2, 15), 0);                // the header line
  EXPECT_EQ(CompareLineAt(scale, 361 * 2, 67 * 2, 15), 0);           // a grade cell
}

// The level number and the indentation in front of each text are dropped, whatever their width.
TEST(CompareGrid, PathTextWalksTheAncestorsThatAreRows) {
  const std::vector<RubricRecord> chapter = {
      Rubric(2, "2 FEAR:", ""),
      Rubric(3, "3  dark, in:", ""),
      Rubric(4, "4   night:", Entry(2, 5)),
      Rubric(2, "2 GRIEF:", Entry(1, 5)),
  };
  const CRepExtractor result = Extract(ExtractMode::Complete, chapter, {5});
  ASSERT_EQ(result.RowCount(), 4);
  EXPECT_EQ(ComparePathText(result, 2), " FEAR: dark, in: night:");
  EXPECT_EQ(ComparePathText(result, 3), " GRIEF:");
  EXPECT_EQ(ComparePathText(result, 9), "");
}

TEST(CompareGrid, LastCellOfALargeResultIsItsOwn) {
  constexpr int kRows = 22000;  // 66,000 cells of three slots
  std::vector<RubricRecord> chapter;
  for (int i = 0; i < kRows; ++i)
    chapter.push_back(Rubric(2, "xRubric", Entry(1, 5) + Entry(1, 7) + Entry(i + 1 == kRows ? 4 : 2, 9)));
  const CRepExtractor result = Extract(ExtractMode::Complete, chapter, {5, 7, 9});
  ASSERT_EQ(result.CellCount(), std::size_t(3 * kRows));
  EXPECT_EQ(result.Cell(kRows - 1, 2).grade, 4);
  EXPECT_EQ(result.Cell(kRows - 2, 2).grade, 2);
  EXPECT_EQ(result.CellText(kRows - 1, 2).rfind("4:R9", 0), 0u);
}

TEST(CompareGrid, OnlyTheLastViewClosedByCommandReshows) {
  struct Case {
    int origin;
    bool group;
    CompareReshow shown;
  };
  for (const Case& c : std::vector<Case>{{-1, false, CompareReshow::ConvertDialog},
                                         {-1, true, CompareReshow::GroupSymptomDialog},
                                         {1, false, CompareReshow::FavoriteConvert},
                                         {2, true, CompareReshow::FavoriteGroup},
                                         {0, false, CompareReshow::None}}) {
    CompareOrigin origin{c.origin, c.group, false, true};
    EXPECT_EQ(CompareViewClosed(origin, 1, true), CompareReshow::None);  // the first of two views
    EXPECT_EQ(CompareViewClosed(origin, 0, true), c.shown);              // the second
  }
  CompareOrigin origin;
  EXPECT_EQ(CompareViewClosed(origin, 0, false), CompareReshow::None);  // the close box re-shows nothing
  origin.m_bNoReshowOnEmpty = true;
  EXPECT_EQ(CompareViewClosed(origin, 0, true), CompareReshow::None);
  EXPECT_FALSE(origin.m_bNoReshowOnEmpty);
  origin.m_bRestoreSearchDlg = false;
  EXPECT_EQ(CompareViewClosed(origin, 0, true), CompareReshow::None);
}

}  // namespace
