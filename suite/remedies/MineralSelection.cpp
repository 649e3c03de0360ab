/*
 * Tracks which cells of the element grid are picked and turns the picks into lists of remedies to
 * keep and to drop. The picked state sits in the caller's grid, held by reference, so the grid
 * must outlive the selection, and the matching step needs that same grid. Single picks and line
 * picks shut each other out: a standing line refuses left clicks, and a count of single picks
 * above zero refuses right clicks. The texts are built along the way and finished when the choice
 * is matched.
 */
#include "suite/remedies/MineralSelection.h"

#include <algorithm>

namespace suite {

std::string MineralSelection::LeftClick(int index) {
  if (m_lineFlag) return kUnselectGroupFirst;
  auto it = m_grid.cells.find(index);
  if (it == m_grid.cells.end() || IsGapCell(index)) return {};
  ElementCell& cell = it->second;
  cell.selected = !cell.selected;
  if (cell.selected)
    ++m_individual;
  else if (m_individual > 0)
    --m_individual;
  return {};
}

std::string MineralSelection::RightClick(int index) {
  // Flips before any check, so a refused right click or one outside the cells changes it too.
  m_toggle = !m_toggle;
  if (m_mode == MineralTextMode::Names) m_elementsText.clear();
  if (index < 0 || !m_grid.cells.count(index)) return {};
  if (index >= kMainCellCount) return "Row and column selection is not available";
  if (m_lineFlag && index != m_anchor) return kOneLineOnly;
  if (m_individual >= 1) return kUnselectElementsFirst;
  m_anchor = index;
  m_elementsText.clear();
  bool columnSelected = false, rowSelected = false;
  if (m_vertical)
    for (int c : LineCells(true)) {
      SetLineCell(c, !m_grid.cells[c].selected);
      columnSelected |= m_grid.cells[c].selected;
    }
  if (m_horizontal)
    for (int c : LineCells(false)) {
      // With both boxes on, the column walk has already reversed the anchor, and a second reversal
      // would undo that. The anchor therefore takes the toggle's value.
      SetLineCell(c, c == m_anchor ? m_toggle : !m_grid.cells[c].selected);
      rowSelected |= m_grid.cells[c].selected;
    }
  if (m_mode == MineralTextMode::Lines) DescribeLines(columnSelected, rowSelected);
  return {};
}

std::vector<int> MineralSelection::LineCells(bool column) const {
  std::vector<int> cells;
  // Anchor 57 is column 3, row 3. The column walk visits 3, 21, 39, 57, 75, 93, 111 and drops the
  // gaps 3, 21 and 39; the row walk runs from 54 to 71. The last row would run from 108 to 125, so
  // the loop also stops at the end of the main table.
  const int first = column ? m_anchor % 18 : m_anchor / 18 * 18;
  const int last = column ? kMainCellCount - 1 : first + 17;
  for (int c = first; c <= last && c < kMainCellCount; c += column ? 18 : 1)
    if (!IsGapCell(c) && m_grid.cells.count(c)) cells.push_back(c);
  return cells;
}

void MineralSelection::SetLineCell(int index, bool selected) {
  ElementCell& cell = m_grid.cells[index];
  cell.selected = selected;
  // Each cell overwrites the flag, so the last cell of a walk decides it.
  m_lineFlag = selected;
  if (m_mode != MineralTextMode::Names) return;
  if (selected)
    m_elementsText += cell.name + ",";
  else
    m_elementsText.clear();
}

void MineralSelection::DescribeLines(bool column, bool row) {
  if (column) m_elementsText += "For Column " + std::to_string(m_anchor % 18);
  if (row) {
    // A column part has at least 12 characters, so the joint appears only after one: "For Column 3
    // And For Row 3".
    if (m_elementsText.size() > 10) m_elementsText += "  And ";
    m_elementsText += "For Row " + std::to_string(m_anchor / 18);
  }
}

void MineralSelection::Unwalk(bool column) {
  // With no line standing, a selected cell of the line is a single choice: the count of those goes down with it.
  const bool lineStands = m_lineFlag;
  for (int c : LineCells(column))
    if (c != m_anchor) {
      // Uses the flag as it was before the loop, because the first cleared cell resets the member.
      if (!lineStands && m_grid.cells[c].selected && m_individual > 0) --m_individual;
      m_grid.cells[c].selected = false;
      m_lineFlag = false;
    }
}

void MineralSelection::SetVertical(bool checked) {
  m_vertical = checked;
  m_elementsText.clear();
  if (!checked) Unwalk(true);
  if (m_mode == MineralTextMode::Lines) DescribeLines(m_vertical, m_horizontal);
}

void MineralSelection::SetHorizontal(bool checked) {
  m_horizontal = checked;
  m_elementsText.clear();
  if (!checked) Unwalk(false);
  if (m_mode == MineralTextMode::Lines) DescribeLines(m_vertical, m_horizontal);
}

MineralOkResult MatchMineralSelection(const ElementGrid& grid, const std::map<int, MineralCode>& codes,
                                      const MineralSelection& selection, MineralTextMode mode,
                                      std::optional<std::pair<int, std::string>> group) {
  MineralOkResult result;
  result.elementsText = selection.ElementsText();
  // -1 stands for no group and cannot equal a group read from two unsigned bytes.
  const int groupNumber = group ? group->first : -1;
  if (group) result.groupText = group->second;
  bool anySelected = false;
  for (const auto& [index, cell] : grid.cells) {
    if (IsGapCell(index)) continue;
    for (const auto& [remedy, code] : codes) {
      const bool match = code.group == groupNumber || (cell.selected && code.HasElement(cell.elementNumber));
      if (match && std::find(result.keep.begin(), result.keep.end(), remedy) == result.keep.end())
        result.keep.push_back(remedy);
    }
    anySelected |= cell.selected;
    // Every selected cell's name is listed once single cells were chosen.
    if (!selection.Toggle() && cell.selected)
      result.elementsText += cell.name + (mode == MineralTextMode::Names ? "," : " ");
  }
  for (const auto& [remedy, code] : codes)
    if (std::find(result.keep.begin(), result.keep.end(), remedy) == result.keep.end()) result.drop.push_back(remedy);
  // With nothing chosen every remedy lands in the drop list; this flag tells that apart from a
  // choice that matched none.
  result.noSelection = !anySelected && groupNumber == -1;
  return result;
}

}  // namespace suite
