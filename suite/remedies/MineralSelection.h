#pragma once
// What the user chose in the periodic-table grid of a mineral filter: single cells by left click, or by right
// click the column and/or row of a cell (the "Vertical" and "Horizontal" boxes), and the OK step that matches the
// remedies' mineral codes against the choice. Each click returns the message to show, empty when there is none.
#include <optional>

#include "suite/remedies/MineralTables.h"

namespace suite {

// The repertorisation dialogs describe lines as "For Column c  And For Row r"; the selection lists' dialog lists
// the chosen names, each followed by ",".
enum class MineralTextMode { Lines, Names };

inline constexpr const char* kUnselectGroupFirst = "Unselect group and then select individual element";
inline constexpr const char* kOneLineOnly = "Only one column and row can be selected";
inline constexpr const char* kUnselectElementsFirst = "Unselect all individual elements and then select group";

class MineralSelection {
 public:
  MineralSelection(ElementGrid& grid, MineralTextMode mode) : m_grid(grid), m_mode(mode) {}

  std::string LeftClick(int cell);
  std::string RightClick(int cell);  // -1 outside every cell
  void SetVertical(bool checked);
  void SetHorizontal(bool checked);

  bool Vertical() const { return m_vertical; }
  bool Horizontal() const { return m_horizontal; }
  const std::string& ElementsText() const { return m_elementsText; }
  bool Toggle() const { return m_toggle; }
  int Anchor() const { return m_anchor; }

 private:
  // The non-gap cells of the main table in the anchor's column or row.
  std::vector<int> LineCells(bool column) const;
  // Reverses a cell of a line walk (or sets it), keeping the line flag and the names text.
  void SetLineCell(int cell, bool selected);
  void DescribeLines(bool column, bool row);
  void Unwalk(bool column);

  ElementGrid& m_grid;
  MineralTextMode m_mode;
  bool m_vertical = true;
  bool m_horizontal = true;
  int m_anchor = 0;
  bool m_lineFlag = false;
  int m_individual = 0;
  bool m_toggle = false;
  std::string m_elementsText;
};

// What OK hands back: the remedies to keep and to drop, the texts, and whether nothing at all was chosen.
struct MineralOkResult {
  std::vector<int> keep;
  std::vector<int> drop;
  std::string elementsText;
  std::string groupText;
  bool noSelection = false;
};
// `group` is the chosen line of the group list (1..) with its text, or nullopt.
MineralOkResult MatchMineralSelection(const ElementGrid& grid, const std::map<int, MineralCode>& codes,
                                      const MineralSelection& selection, MineralTextMode mode,
                                      std::optional<std::pair<int, std::string>> group);

}  // namespace suite
