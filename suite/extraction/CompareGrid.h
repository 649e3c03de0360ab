#pragma once
// The comparison view's grid without pixels: which rowCount and remedy slotCount show, the selected line, the moves of
// the keys and scroll bars, the row under a point, the path text of a row, and which dialog a closing view
// shows again.
#include <string>

#include "suite/extraction/RepExtractor.h"
#include "suite/repertory/LayoutCell.h"

namespace suite {

struct CompareGrid {
  static constexpr int kPageRows = 15;  // grid lines 1 to 15 show rowCount
  static constexpr int kPageSlots = 3;  // remedy columns

  int rowCount = 0;
  int slotCount = 0;
  int visibleRows = 0;
  int firstRow = 0;
  int firstSlot = 0;
  int selectedLine = 1;  // 1-based grid line of the selected row

  static CompareGrid For(int rowCount, int slotCount);

  int SelectedRow() const { return firstRow + selectedLine - 1; }
  int LastFirstRow() const { return rowCount > visibleRows ? rowCount - visibleRows : 0; }
  int LastFirstSlot() const { return slotCount > kPageSlots ? slotCount - kPageSlots : 0; }
  bool HasVerticalBar() const { return rowCount > visibleRows; }
  bool HasHorizontalBar() const { return slotCount > kPageSlots; }
  // The slotCount of the three remedy columns: first slot to first slot + 2, at most the slot count.
  int ShownSlots() const;

  // Each returns true when the first row moved (the rowCount are drawn again).
  bool LineUp();
  bool LineDown();
  bool PageUp();
  bool PageDown();
  bool Top();     // Ctrl+Home: the first page, line 1
  bool Bottom();  // Ctrl+End: the last page, the selected line kept
  bool ScrollTo(int row);
  // Horizontal moves; true when the first slot moved.
  bool SlotsBy(int delta);
  bool SlotsTo(int slot);
  // Selects a grid line (1 to visible rowCount); false for any other line.
  bool SelectLine(int line);

 private:
  bool MoveFirstRow(int row);
};

// The grid line (1 to visible rowCount) whose text line holds the point of the scaled view; 0 for none.
int CompareLineAt(const DesignScale& scale, int x, int y, int visibleRows);

// A row's text as a level of a path: a blank, then the text without the level number and indentation in front.
std::string CompareRowText(const ExtractRow& row);
// The full path of a row: the texts of its ancestors that are rowCount of the result, top level first, then its own.
std::string ComparePathText(const CRepExtractor& result, int row);

inline constexpr int kDirectExtractOrigin = 0;

// Where the comparison views of a run came from, and what the last one to close shows again.
struct CompareOrigin {
  // -1 the Convert or Group Symptom dialog; 1, 2 the saved-extract lists; kDirectExtractOrigin a run started
  // without a dialog (Remedy Extract), so nothing is shown again.
  int m_nExtractOrigin = -1;
  bool m_bGroupSymptoms = false;
  bool m_bNoReshowOnEmpty = false;
  bool m_bRestoreSearchDlg = true;
};
enum class CompareReshow { None, ConvertDialog, GroupSymptomDialog, FavoriteConvert, FavoriteGroup };

// A comparison view closed through Window/Close (`byCommand`) or its close box, leaving `openViews` open.
// Clears m_bNoReshowOnEmpty when it kept the dialog hidden.
CompareReshow CompareViewClosed(CompareOrigin& origin, int openViews, bool byCommand);

}  // namespace suite
