#pragma once
// Where the repertorisation table puts its cells, what each symptom row reads and what the method title says.
// Everything is in table units of an 840 x 680 design (controls: form units of 640 x 480) and scaled to the
// screen's pixel size with integer arithmetic, multiplying first; the painter and the mouse handlers share it.
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/PatientInfo.h"
#include "suite/repertorisation/RepMethodFlags.h"

namespace suite {

struct TableRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const TableRect&) const = default;
};

struct ScreenSize {
  int width = 840, height = 680;
};

enum class TableMode { Normal, FullScreen };

inline constexpr int kVisibleRemedyColumns = 25;
inline constexpr int kGridColumns = 26;  // the last column is an empty frame
inline constexpr int kInitialGridOrigin = 355;
int VisibleSymptomRows(TableMode mode);  // 11 or 18

// Table units to pixels and back.
int ToTableX(int x, ScreenSize screen);
int ToTableY(int y, ScreenSize screen);
TableRect ToTableRect(const TableRect& r, ScreenSize screen);
int FromTableX(int pixelX, ScreenSize screen);
// Form units (the 640 x 480 design of the controls) to pixels.
int ToFormX(int x, ScreenSize screen);
int ToFormY(int y, ScreenSize screen);
TableRect ToFormRect(const TableRect& r, ScreenSize screen);
// The screen a view of this size is laid out for: the view is the whole width of the design and 410 of its 480
// form units high (the part of the screen a maximised view has), so the lowest controls of either mode stay
// inside the view at any size, in the proportions they have on a full screen.
ScreenSize ScreenForView(int width, int height);

struct TablePoint {
  int x = 0, y = 0;
};
struct RowLabel {
  const char* text;
  TablePoint at;
};

// The shape of a result grid in table units: where its rows start, how many row boxes (the two totals rows and
// the visible symptom rows) and remedy columns it has, where the slanted names stand and its row labels (x
// relative to the grid origin).
struct GridGeometry {
  int top = 0;
  int rowLeft = 0;
  int rows = 0;
  int visibleColumns = 0;
  int gridColumns = 0;  // may exceed the visible columns by an empty frame
  int markers = 0;
  int nameY = 0;
  std::vector<RowLabel> labels;
};
// The repertorisation view's grid of a mode.
GridGeometry RepGridGeometry(TableMode mode);

// The three cell tables of a grid, in table units. Row box 0 is "Totality", 1 "Symptom Covered", 2.. the
// visible symptom rows; marker cell j stands left of row j; grid cell columns * row + column. Every visible cell
// is present, so the last visible row shows all its grades.
struct RepCells {
  std::vector<TableRect> rows;
  std::vector<TableRect> markers;
  std::vector<TableRect> grid;
  int columns = kGridColumns;
  int visibleColumns = kVisibleRemedyColumns;
  int nameY = 0;
  int gridOrigin = kInitialGridOrigin;
  std::vector<RowLabel> labels;  // at absolute table points
  const TableRect* Grid(int row, int column) const;
  // Where the slanted name of visible remedy column i starts.
  TablePoint RemedyNameAnchor(int column) const;
};
RepCells BuildCells(const GridGeometry& geometry, int gridOrigin);
RepCells BuildCells(TableMode mode, int gridOrigin);

TablePoint RemedyNameAnchor(TableMode mode, int gridOrigin, int column);
std::vector<RowLabel> RowLabels(TableMode mode, int gridOrigin);

// The two-letter code shown for a book code (" " for 0, empty for an unknown code).
std::string_view BookShortCode(int bookCode);
// The text of a symptom row: the stored text (at most 290 characters) with its leading bracketed book folder
// replaced by "[" + the book's two-letter code, or "[code] " put before a text without "]". `shift` drops that
// many characters from the front (the symptom text scroll bar).
std::string SymptomRowText(std::string_view stored, int bookCode, int shift = 0);
// The letter drawn in a symptom's marker cell: "C" for mark 1 (not while the selected-symptom method runs),
// "X" for mark 5, else nothing.
std::string_view MarkerText(int mark, bool selectedSymptomMethod);

// The right-click hit test, on a point in pixels: the Totality column or the visible symptom row it falls on.
struct RepHit {
  int totalityColumn = -1;  // 0..24
  int symptomRow = -1;      // visible row 0..
  bool Any() const { return totalityColumn >= 0 || symptomRow >= 0; }
};
RepHit HitTestRightClick(const RepCells& cells, ScreenSize screen, int x, int y);
// The visible symptom row (0..) or remedy column (0..24) under a point in pixels, -1 when none.
int SymptomRowAt(const RepCells& cells, ScreenSize screen, int x, int y);
int RemedyColumnAt(const RepCells& cells, ScreenSize screen, int x, int y);

// Whether a title names a method: its flag is set, and for A To Z the table is still in name order (a later
// method that ranks the remedies by score leaves the flag set).
bool TitleNamesMethod(const RepMethodFlags& flags, bool RepMethodFlags::*flag);
// The filter a title names: the drug filter text; while a kingdom command's own dialog is still open, before
// it has narrowed anything, the kingdom whose remedies the table holds.
std::string_view TitleDrugFilterText(const RepMethodFlags& flags, std::string_view drugFilterText);

// The method titles: "Repertorisation: Weightage+Cross" and its full-screen form "Weightage+Cross+ Repertorisation".
std::string ComposeTitle(const RepMethodFlags& flags, std::string_view authorText, std::string_view drugFilterText);
std::string ComposeTitleFullScreen(const RepMethodFlags& flags, std::string_view authorText,
                                   std::string_view drugFilterText);
// The printed title: the full-screen pieces with type analysis 2 spelled "Grisenthal", trimmed of trailing
// blanks and plus signs; "Repertorisation" and the filter texts are printed apart from it.
std::string ComposePrintTitle(const RepMethodFlags& flags);

// The patient line above the table; a patient without any name part shows as "Speed Case".
std::string PatientLine(const PatientInfo& patient, std::string_view visitDate);

// A scroll bar's range and whether it is shown: remedy columns 0..R-13 when R > 13, symptom rows 0..S-11
// (18 in full screen) when S is above the visible rows; otherwise 0..count and hidden.
struct ScrollRange {
  int minimum = 0, maximum = 0;
  bool shown = false;
  bool operator==(const ScrollRange&) const = default;
};
ScrollRange RemedyScrollRange(int remedies);
ScrollRange SymptomScrollRange(int symptoms, TableMode mode);
ScrollRange SymptomScrollRange(int symptoms, int visibleRows);

}  // namespace suite
