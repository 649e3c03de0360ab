// The keys of the comparison grids, through the one helper both grid views hand their keys to.
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/MyScroll.h"
#include "suite/extraction/ui/CompareGridScroll.h"

namespace suite {
namespace {

// One key press. Ctrl pressed alone is a key of its own, Qt::Key_Control, unlike Ctrl held as a
// modifier of another key.
struct Key {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct KeyCase {
  std::string what;
  std::vector<Key> keys;
  int firstRow;
  int selectedLine;
  int moves;  // how often the view was told that the selection moved
  // The result of the last key of the case; what the earlier keys returned is not compared.
  bool lastTaken = true;
};

// Fifteen Downs show both kinds of movement: fourteen take the line from 1 to 15, and the last
// leaves it there and moves the first row to 1. All fifteen count as moves. Up at the very top
// counts as well, although nothing changes.
TEST(CompareGridScroll, KeysMoveTheSelectedLineAndTheRows) {
  const Key down{Qt::Key_Down}, up{Qt::Key_Up}, pageDown{Qt::Key_PageDown}, pageUp{Qt::Key_PageUp};
  const Key home{Qt::Key_Home}, end{Qt::Key_End}, ctrl{Qt::Key_Control, Qt::ControlModifier};
  const Key ctrlHome{Qt::Key_Home, Qt::ControlModifier}, ctrlEnd{Qt::Key_End, Qt::ControlModifier};
  // 40 rows, 15 of them shown: the first row runs from 0 to 25.
  const std::vector<KeyCase> cases = {
      {"Down moves the line", {down}, 0, 2, 1},
      {"Down past the last line scrolls", std::vector<Key>(15, down), 1, 15, 15},
      {"Up on the first row stays", {up}, 0, 1, 1},
      {"Up past the first line scrolls back", {pageDown, up}, 14, 1, 2},
      {"Page Down scrolls a page", {pageDown}, 15, 1, 1},
      {"Page Down stops at the last page", {pageDown, pageDown}, 25, 1, 2},
      {"Page Up back to the top selects line 1", {down, down, pageDown, pageUp}, 0, 1, 4},
      {"Ctrl+End goes to the last page and keeps the line", {down, ctrlEnd}, 25, 2, 2},
      {"Ctrl+Home goes to line 1 of the first page", {pageDown, down, down, ctrlHome}, 0, 1, 4},
      {"End alone is taken and does nothing", {end}, 0, 1, 0},
      {"Home alone is taken and does nothing", {pageDown, home}, 15, 1, 1},
      {"the lone Ctrl is taken and moves nothing", {ctrl}, 0, 1, 0},
      {"End after the lone Ctrl goes to the last page", {ctrl, end}, 25, 1, 1},
      {"the lone Ctrl serves one move only", {ctrl, end, home}, 25, 1, 1},
      {"Home after the lone Ctrl goes to the top", {pageDown, ctrl, home}, 0, 1, 2},
      {"other keys are left to the view", {down, {Qt::Key_F1}}, 0, 2, 1, false},
  };
  // Every case builds its own grid and helper, so a lone Ctrl still waiting for its End or Home
  // cannot carry over into the next case.
  for (const KeyCase& c : cases) {
    QWidget view;
    CompareGrid grid = CompareGrid::For(40, 5);
    const DesignScale scale;
    int moves = 0;
    // The callback holds `moves` by reference, so the counter is declared before the helper and
    // outlives it.
    CompareGridScroll scroll(view, grid, scale, [&moves] { ++moves; });
    scroll.GridChanged();
    bool taken = false;
    for (const Key& key : c.keys) taken = scroll.KeyPress(QKeyEvent(QEvent::KeyPress, key.key, key.modifiers));
    EXPECT_EQ(grid.firstRow, c.firstRow) << c.what;
    EXPECT_EQ(grid.selectedLine, c.selectedLine) << c.what;
    EXPECT_EQ(moves, c.moves) << c.what;
    EXPECT_EQ(taken, c.lastTaken) << c.what;
    // The bar must agree with the grid after the keys, which catches a row change that was not
    // passed on to it.
    EXPECT_EQ(scroll.VerticalBar()->Pos(), c.firstRow) << c.what;
  }
}

}  // namespace
}  // namespace suite
