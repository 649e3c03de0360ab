/*
 * Tracks which rows and remedy columns a comparison grid shows, and derives row paths and the
 * dialog to bring back when views close. A grid made by For is moved vertically through
 * MoveFirstRow and horizontally through SlotsTo; both clamp the target and report whether the page
 * changed. The free functions use the same row and line numbers but keep no state in the grid.
 */
#include "suite/extraction/CompareGrid.h"

#include <algorithm>
#include <vector>

#include "suite/dataroot/AppTables.h"

namespace suite {

CompareGrid CompareGrid::For(int rowCount, int slotCount) {
  CompareGrid grid;
  grid.rowCount = std::max(rowCount, 0);
  grid.slotCount = std::max(slotCount, 0);
  grid.visibleRows = std::min(grid.rowCount, kPageRows);
  return grid;
}

int CompareGrid::ShownSlots() const { return std::clamp(slotCount - firstSlot, 0, kPageSlots); }

bool CompareGrid::MoveFirstRow(int row) {
  row = std::clamp(row, 0, LastFirstRow());
  if (row == firstRow) return false;
  firstRow = row;
  if (firstRow == 0) selectedLine = 1;
  return true;
}

// A false result can still mean that the selected line changed; it only says that the same rows
// are showing.
bool CompareGrid::LineUp() {
  if (selectedLine > 1) {
    --selectedLine;
    return false;
  }
  return MoveFirstRow(firstRow - 1);
}

bool CompareGrid::LineDown() {
  if (selectedLine < visibleRows) {
    ++selectedLine;
    return false;
  }
  return MoveFirstRow(firstRow + 1);
}

bool CompareGrid::PageUp() { return MoveFirstRow(firstRow - visibleRows); }
bool CompareGrid::PageDown() { return MoveFirstRow(firstRow + visibleRows); }

// Sets the line itself because MoveFirstRow returns early when the first page is already showing.
bool CompareGrid::Top() {
  const bool moved = MoveFirstRow(0);
  selectedLine = 1;
  return moved;
}

bool CompareGrid::Bottom() { return MoveFirstRow(LastFirstRow()); }
bool CompareGrid::ScrollTo(int row) { return MoveFirstRow(row); }

bool CompareGrid::SlotsBy(int delta) { return SlotsTo(firstSlot + delta); }

bool CompareGrid::SlotsTo(int slot) {
  slot = std::clamp(slot, 0, LastFirstSlot());
  if (slot == firstSlot) return false;
  firstSlot = slot;
  return true;
}

bool CompareGrid::SelectLine(int line) {
  if (line < 1 || line > visibleRows) return false;
  selectedLine = line;
  return true;
}

// Cell 0 is left out, as grid lines count from 1. Right and bottom edges are exclusive, so a point
// on a shared edge belongs to one line only.
int CompareLineAt(const DesignScale& scale, int x, int y, int visibleRows) {
  static const std::vector<LayoutCell> lines = CompareNameCells();
  for (int line = 1; line <= visibleRows && line < int(lines.size()); ++line) {
    const LayoutCell cell = scale.ScaleRect(lines[std::size_t(line)]);
    if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return line;
  }
  return 0;
}

std::string CompareRowText(const ExtractRow& row) {
  std::size_t at = 0;
  while (at < row.text.size() && row.text[at] >= '0' && row.text[at] <= '9') ++at;
  while (at < row.text.size() && row.text[at] == ' ') ++at;
  return " " + row.text.substr(at);
}

// Parents are rubric numbers, not row numbers, so each is looked up with RowOfRubric. The climb
// ends at a negative parent or at the first ancestor that has no row. The chain is collected from
// the row upwards and so is joined in reverse.
std::string ComparePathText(const CRepExtractor& result, int row) {
  const std::vector<ExtractRow>& rows = result.Rows();
  if (row < 0 || row >= int(rows.size())) return {};
  std::vector<int> chain{row};
  for (int parent = rows[std::size_t(row)].parent; parent >= 0;) {
    const int at = result.RowOfRubric(parent);
    if (at < 0) break;
    chain.push_back(at);
    parent = rows[std::size_t(at)].parent;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += CompareRowText(rows[std::size_t(*it)]);
  return path;
}

CompareReshow CompareViewClosed(CompareOrigin& origin, int openViews, bool byCommand) {
  if (!byCommand || openViews != 0 || !origin.m_bRestoreSearchDlg) return CompareReshow::None;
  // The flag suppresses one reshow and is then used up. Closings that fail the test above leave it
  // set.
  if (origin.m_bNoReshowOnEmpty) {
    origin.m_bNoReshowOnEmpty = false;
    return CompareReshow::None;
  }
  switch (origin.m_nExtractOrigin) {
    case -1: return origin.m_bGroupSymptoms ? CompareReshow::GroupSymptomDialog : CompareReshow::ConvertDialog;
    case 1: return CompareReshow::FavoriteConvert;
    case 2: return CompareReshow::FavoriteGroup;
    default: return CompareReshow::None;
  }
}

}  // namespace suite
