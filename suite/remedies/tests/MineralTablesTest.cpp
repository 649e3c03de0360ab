// The periodic-table grid, the mineral codes and their ranking, and the selection of cells, lines and groups.
#include <gtest/gtest.h>

#include "suite/remedies/MineralSelection.h"

namespace suite {
namespace {

// Records "row*col*element*symbol*name" CR LF for cells of the main table in file order (element = cell + 1),
// and the 30 series records (element 57 + k); `broken` drops the third "*" of that record.
std::string PeriodText(int broken = -1) {
  std::string text;
  int record = 0;
  for (int cell = 0; cell < kMainCellCount; ++cell) {
    if (IsGapCell(cell)) continue;
    const std::string n = std::to_string(cell + 1);
    text += std::to_string(cell / 18) + "*" + std::to_string(cell % 18) + "*" + n + (record++ == broken ? "" : "*") +
            "E" + n + "*Element" + n + "\r\n";
  }
  return text;
}
std::string LanthText() {
  std::string text;
  for (int k = 0; k < 30; ++k) text += "8*" + std::to_string(k) + "*" + std::to_string(57 + k) + "*Ln*Series\r\n";
  return text;
}

TEST(MineralTables, GridCellsPlacesAndDamagedRecords) {
  ElementGrid grid = BuildElementGrid(PeriodText(), LanthText());
  EXPECT_TRUE(grid.messages.empty());
  ASSERT_EQ(grid.cells.size(), std::size_t(kElementCellCount));
  EXPECT_EQ(grid.cells[57].elementNumber, 58);
  EXPECT_EQ(grid.cells[57].name, "Element58");
  EXPECT_EQ(grid.cells[5].elementNumber, 0);
  const ElementCell& series = grid.cells[117 + 15 + 2];
  EXPECT_EQ(std::pair(series.left, series.top), std::pair(116 + 66, 265 + 33));
  const struct {
    int x, y, cell;
  } hits[] = {{16 + 99 + 1, 30 + 99 + 31, 57}, {16, 30, 0}, {16 + 33 * 5, 30, -1}, {16 + 32, 30, -1}, {5, 5, -1}};
  for (const auto& h : hits) EXPECT_EQ(HitTestCell(grid, h.x, h.y), h.cell) << h.x << "," << h.y;

  // The fifth record (cell 30) lacks its third "*": the main table stops before it, the series rows still come.
  ElementGrid damaged = BuildElementGrid(PeriodText(4), LanthText());
  EXPECT_EQ(damaged.messages, std::vector<std::string>{"Error in element number"});
  EXPECT_EQ(damaged.cells.size(), std::size_t(30 + 30));
  EXPECT_FALSE(damaged.cells.count(30));
  EXPECT_EQ(ParseGroupList("Halogens\r\nNoble gases\r\n"), (std::vector<std::string>{"Halogens", "Noble gases"}));
}

TEST(MineralTables, CodesAndRanking) {
  // Remedy 0: group 2, elements 1 and 8; remedy 1: 8 and 26; remedy 2: 26, 1 and "none" bytes; remedy 3 beyond.
  const std::string bytes(
      "\x02\x00\x01\x08\x00\xff"
      "\x00\x00\x08\x1a\x00\x00"
      "\x00\x00\x1a\x01\xff\x00",
      18);
  const auto codes = MineralCodesOf(bytes, {0, 1, 2, 3});
  EXPECT_EQ(codes.at(0).group, 2);
  EXPECT_TRUE(codes.at(2).HasElement(1));
  EXPECT_FALSE(codes.at(0).HasElement(0));
  EXPECT_EQ(codes.at(3).group, 0);
  EXPECT_EQ(codes.at(3).elements, (std::array<std::uint8_t, 4>{}));

  const struct {
    std::vector<int> remedies;
    std::vector<std::pair<int, int>> ranks;  // count, element
  } cases[] = {
      {{0, 1, 2}, {{2, 1}, {2, 8}, {2, 26}}},  // equal counts: lower element first; element 1 ranks
      {{1, 2}, {{2, 26}, {1, 1}, {1, 8}}},
      {{3}, {}},  // no coded remedy
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> ranks;
    for (const ElementRank& r : RankElements(CountElements(MineralCodesOf(bytes, c.remedies))))
      ranks.emplace_back(r.count, r.elementNumber);
    EXPECT_EQ(ranks, c.ranks);
  }
}

TEST(MineralSelection, CellsAndLines) {
  ElementGrid grid = BuildElementGrid(PeriodText(), LanthText());
  auto selected = [&grid] {
    std::vector<int> cells;
    for (const auto& [index, cell] : grid.cells)
      if (cell.selected) cells.push_back(index);
    return cells;
  };
  MineralSelection lines(grid, MineralTextMode::Lines);
  EXPECT_EQ(lines.RightClick(57), "");
  EXPECT_EQ(lines.ElementsText(), "For Column 3  And For Row 3");
  std::vector<int> expected = {75, 93, 111};
  for (int c = 54; c <= 71; ++c) expected.push_back(c);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(selected(), expected);
  EXPECT_EQ(lines.LeftClick(0), kUnselectGroupFirst);
  EXPECT_EQ(lines.RightClick(57), "");  // the anchor again: both lines go
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(lines.ElementsText(), "");
  lines.RightClick(57);
  EXPECT_EQ(lines.RightClick(58), "Only one column and row can be selected");

  // A gap cell chooses the non-empty cells of its column and row; column 2 reaches 92 and 110, not the series.
  const struct {
    int cell;
    bool vertical, horizontal;
    std::vector<int> cells;
  } walks[] = {
      {25, true, true, {18, 19, 30, 31, 32, 33, 34, 35, 61, 79, 97, 115}},
      {56, true, false, {56, 74, 92, 110}},
      {56, false, false, {}},
  };
  for (const auto& w : walks) {
    ElementGrid g = BuildElementGrid(PeriodText(), LanthText());
    MineralSelection s(g, MineralTextMode::Lines);
    s.SetVertical(w.vertical);
    s.SetHorizontal(w.horizontal);
    s.RightClick(w.cell);
    std::vector<int> got;
    for (const auto& [index, cell] : g.cells)
      if (cell.selected) got.push_back(index);
    EXPECT_EQ(got, w.cells) << w.cell;
  }

  grid = BuildElementGrid(PeriodText(), LanthText());
  MineralSelection cells(grid, MineralTextMode::Lines);
  cells.LeftClick(0);
  cells.LeftClick(0);
  cells.LeftClick(0);
  EXPECT_EQ(selected(), std::vector<int>{0});
  EXPECT_EQ(cells.RightClick(57), kUnselectElementsFirst);
  EXPECT_EQ(cells.RightClick(120), "Row and column selection is not available");

  // Unticking Vertical clears a single choice in the anchor's column and counts it off, so lines work again.
  grid = BuildElementGrid(PeriodText(), LanthText());
  MineralSelection unticked(grid, MineralTextMode::Names);
  unticked.RightClick(57);
  unticked.RightClick(57);
  EXPECT_EQ(unticked.LeftClick(75), "");
  unticked.SetVertical(false);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(unticked.RightClick(58), "");
}

TEST(MineralSelection, OkMatchesElementsAndGroup) {
  const std::string bytes(
      "\x02\x00\x01\x08\x00\xff"
      "\x00\x00\x13\x1a\x00\x00"
      "\x03\x00\x1a\x00\x00\x00",
      18);
  const auto codes = MineralCodesOf(bytes, {0, 1, 2});
  struct Case {
    std::vector<int> leftClicks;
    std::optional<std::pair<int, std::string>> group;
    MineralTextMode mode;
    std::vector<int> keep, drop;
    std::string elements;
    bool noSelection;
  };
  // Element e is in cell e - 1 (cells 1..16 are gaps).
  const Case cases[] = {
      {{}, std::nullopt, MineralTextMode::Lines, {}, {0, 1, 2}, "", true},
      {{}, std::pair(2, std::string("Halogens")), MineralTextMode::Lines, {0}, {1, 2}, "", false},
      {{18, 0}, std::nullopt, MineralTextMode::Lines, {0, 1}, {2}, "Element1 Element19 ", false},
      {{18, 0}, std::nullopt, MineralTextMode::Names, {0, 1}, {2}, "Element1,Element19,", false},
  };
  for (const Case& c : cases) {
    ElementGrid grid = BuildElementGrid(PeriodText(), LanthText());
    MineralSelection selection(grid, c.mode);
    for (int cell : c.leftClicks) selection.LeftClick(cell);
    const MineralOkResult r = MatchMineralSelection(grid, codes, selection, c.mode, c.group);
    EXPECT_EQ(r.keep, c.keep);
    EXPECT_EQ(r.drop, c.drop);
    EXPECT_EQ(r.elementsText, c.elements);
    EXPECT_EQ(r.groupText, c.group ? c.group->second : "");
    EXPECT_EQ(r.noSelection, c.noSelection);
  }
}

}  // namespace
}  // namespace suite
