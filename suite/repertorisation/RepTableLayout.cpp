/*
 * Computes where the parts of the repertorisation table lie, what a click hits and which texts its
 * rows and titles carry. BuildCells lays out boxes in table units of 840 by 680; the hit tests
 * scale those boxes to the screen and compare them with the pixel position. The title functions
 * share one segment table, from which ActiveSegments picks the words for the active flags. Nothing
 * here keeps state between calls, apart from constant tables.
 */
#include "suite/repertorisation/RepTableLayout.h"

#include <algorithm>
#include <array>

namespace suite {

namespace {

constexpr int kCellWidth = 30;
constexpr int kCellHeight = 20;
constexpr int kColumnPitch = 35;
constexpr int kRowPitch = 22;
constexpr std::size_t kStoredTextLimit = 290;

TableRect Box(int left, int top, int right) { return {left, top, right, top + kCellHeight}; }

}  // namespace

// Label x values are offsets from the grid origin, which BuildCells adds, while their y values are
// absolute. "Totality" and "Symptom Covered" lie 22 units apart, the row pitch, so they keep level
// with two successive rows.
GridGeometry RepGridGeometry(TableMode mode) {
  if (mode == TableMode::Normal)
    return {160,          75,
            13,           kVisibleRemedyColumns,
            kGridColumns, kVisibleRemedyColumns,
            140,          {{"Remedy Name", {-128, 135}}, {"Totality", {-100, 162}}, {"Symptom Covered", {-151, 184}}}};
  return {110,          25,
          20,           kVisibleRemedyColumns,
          kGridColumns, kVisibleRemedyColumns,
          95,           {{"Remedy Name", {-128, 94}}, {"Totality", {-90, 115}}, {"Symptom Covered", {-151, 137}}}};
}

// The first two rows hold the totality and the symptom count, so they are not available to
// symptoms.
int VisibleSymptomRows(TableMode mode) { return RepGridGeometry(mode).rows - 2; }

// Multiplying before dividing keeps the precision: on a screen 1000 wide, x = 35 gives 35000 / 840
// = 41, whereas 1000 / 840 alone would already be cut to 1.
int ToTableX(int x, ScreenSize screen) { return x * screen.width / 840; }
int ToTableY(int y, ScreenSize screen) { return y * screen.height / 680; }
TableRect ToTableRect(const TableRect& r, ScreenSize screen) {
  return {ToTableX(r.left, screen), ToTableY(r.top, screen), ToTableX(r.right, screen), ToTableY(r.bottom, screen)};
}
// Both directions cut off fractions, so a round trip can lose a unit: 35 becomes pixel 41 on a
// screen 1000 wide, and 41 comes back as 34. A width of zero or less gives 0 instead of a division
// by zero.
int FromTableX(int pixelX, ScreenSize screen) { return screen.width > 0 ? pixelX * 840 / screen.width : 0; }
int ToFormX(int x, ScreenSize screen) { return x * screen.width / 640; }
int ToFormY(int y, ScreenSize screen) { return y * screen.height / 480; }
TableRect ToFormRect(const TableRect& r, ScreenSize screen) {
  return {ToFormX(r.left, screen), ToFormY(r.top, screen), ToFormX(r.right, screen), ToFormY(r.bottom, screen)};
}
// Chooses the height so that 410 form units fill the view: a view 820 high gives 820 * 480 / 410 =
// 960, and ToFormY then takes 410 to 820. The lower bound of 1 keeps both sizes above zero.
ScreenSize ScreenForView(int width, int height) {
  constexpr int kViewFormHeight = 410;
  return {std::max(width, 1), std::max(height, 1) * 480 / kViewFormHeight};
}

const TableRect* RepCells::Grid(int row, int column) const {
  // Cells are stored row by row. A negative row or column wraps to a huge value here, but the sign
  // tests in the return come first, so it never reaches the grid.
  const std::size_t index = std::size_t(row) * std::size_t(columns) + std::size_t(column);
  return row >= 0 && column >= 0 && column < columns && index < grid.size() ? &grid[index] : nullptr;
}

TablePoint RepCells::RemedyNameAnchor(int column) const { return {gridOrigin + kColumnPitch * column, nameY}; }

RepCells BuildCells(const GridGeometry& g, int gridOrigin) {
  RepCells cells;
  cells.columns = g.gridColumns;
  cells.visibleColumns = g.visibleColumns;
  cells.nameY = g.nameY;
  cells.gridOrigin = gridOrigin;
  for (const RowLabel& label : g.labels) cells.labels.push_back({label.text, {gridOrigin + label.at.x, label.at.y}});
  // Symptom boxes end 5 units left of the grid, so moving the origin widens or narrows them.
  for (int i = 0; i < g.rows; ++i) cells.rows.push_back(Box(g.rowLeft, g.top + kRowPitch * i, gridOrigin - 5));
  // Markers keep their fixed place from 56 to 70 whatever the grid origin is.
  for (int j = 0; j < g.markers; ++j) cells.markers.push_back(Box(56, g.top + kRowPitch * j, 70));
  // Rows must stay the outer loop: Grid() computes its index from this order, and
  // HitTestRightClick takes the leading cells as the top row.
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.gridColumns; ++c) {
      const int left = gridOrigin + kColumnPitch * c;
      // A cell is 30 wide at a pitch of 35 and 20 high at a pitch of 22, which leaves gaps of 5
      // and 2 units between cells.
      cells.grid.push_back(Box(left, g.top + kRowPitch * r, left + kCellWidth));
    }
  return cells;
}

RepCells BuildCells(TableMode mode, int gridOrigin) { return BuildCells(RepGridGeometry(mode), gridOrigin); }

TablePoint RemedyNameAnchor(TableMode mode, int gridOrigin, int column) {
  return {gridOrigin + kColumnPitch * column, RepGridGeometry(mode).nameY};
}

std::vector<RowLabel> RowLabels(TableMode mode, int x0) { return BuildCells(mode, x0).labels; }

// The position in the table is the book code, so entries cannot be reordered. Code 0 gives a
// blank, and a code outside 0..21 gives an empty text.
std::string_view BookShortCode(int bookCode) {
  static constexpr std::array<std::string_view, 22> kCodes = {" ",  "MV", "YL", "GT", "HV", "ES", "NV", "TH",
                                                              "FR", "SP", "RA", "C",  "FW", "ZR", "IV", "JS",
                                                              "OS", "RM", "CO", "MM", "CU", "UR"};
  return bookCode >= 0 && bookCode < int(kCodes.size()) ? kCodes[std::size_t(bookCode)] : std::string_view{};
}

// Puts the book's short code in place of whatever precedes the first ']' of the stored text. With
// book 1, both "[1] Fear" and plain "Fear" become "[MV] Fear".
std::string SymptomRowText(std::string_view stored, int bookCode, int shift) {
  // The limit applies before the search, so a ']' beyond the first 290 bytes is not found.
  const std::string_view field = stored.substr(0, kStoredTextLimit);
  std::string row = "[" + std::string(BookShortCode(bookCode));
  const std::size_t bracket = field.find(']');
  if (bracket != std::string_view::npos)
    row += field.substr(bracket);
  else
    row += "] " + std::string(field);
  // The shift counts from the finished row, code included: 4 turns "[MV] Fear" into " Fear". A
  // shift past the end leaves an empty row.
  if (shift > 0) row.erase(0, std::min(row.size(), std::size_t(shift)));
  return row;
}

// Mark 1 is shown as "C" except under the selected symptom method, while mark 5 is shown as "X"
// under either. Other marks show nothing.
std::string_view MarkerText(int mark, bool selectedSymptomMethod) {
  if (mark == 1 && !selectedSymptomMethod) return "C";
  if (mark == 5) return "X";
  return {};
}

namespace {

// Returns the position counted from `first`, not the index in `rects`, and -1 when no box contains
// the point. Running past the end of the list just ends the search.
int FirstHit(const std::vector<TableRect>& rects, int first, int count, ScreenSize screen, int x, int y) {
  for (int i = 0; i < count && first + i < int(rects.size()); ++i)
    if (ToTableRect(rects[std::size_t(first + i)], screen).Contains(x, y)) return i;
  return -1;
}

}  // namespace

// Skips the two total rows, so cell row 2 is reported as 0. This is the visible row; the scroll
// position is not added.
int SymptomRowAt(const RepCells& cells, ScreenSize screen, int x, int y) {
  return FirstHit(cells.rows, 2, int(cells.rows.size()) - 2, screen, x, y);
}

int RemedyColumnAt(const RepCells& cells, ScreenSize screen, int x, int y) {
  // A column is its cells from the Totality row down to the last visible row.
  const int rows = cells.columns > 0 ? int(cells.grid.size()) / cells.columns : 0;
  // Top and bottom cells are joined into one box, so the gaps between rows still hit the column,
  // while the gaps between columns hit nothing. An empty grid gives null cells and so -1.
  for (int c = 0; c < cells.visibleColumns; ++c) {
    const TableRect* top = cells.Grid(0, c);
    const TableRect* bottom = cells.Grid(rows - 1, c);
    if (top && bottom && ToTableRect({top->left, top->top, top->right, bottom->bottom}, screen).Contains(x, y))
      return c;
  }
  return -1;
}

RepHit HitTestRightClick(const RepCells& cells, ScreenSize screen, int x, int y) {
  RepHit hit;
  // The leading cells of the grid are its top row, so this matches the totality cells alone. The
  // symptom row is tested separately, and each stays -1 when missed.
  hit.totalityColumn = FirstHit(cells.grid, 0, cells.visibleColumns, screen, x, y);
  hit.symptomRow = SymptomRowAt(cells, screen, x, y);
  return hit;
}

namespace {

struct TitleSegment {
  bool RepMethodFlags::*flag;
  const char* normal;      // nullptr: not in the normal title
  const char* fullScreen;  // nullptr: not in the full-screen title
};

// Table order is the order of the words in the title. The entry without a flag stands for the
// display by symptom count, and its place in the list decides where those words appear.
const std::vector<TitleSegment>& SegmentTable() {
  using F = RepMethodFlags;
  static const std::vector<TitleSegment> segments = {
      {&F::MethodDrugFilter, nullptr, "Drug Filter+"},
      {&F::MethodWeightage, "Weightage+", "Weightage+"},
      {&F::MethodCross, "Cross+", "Cross+"},
      {&F::MethodCombine, "Combine+", "Combine+"},
      {&F::MethodElimination, "Elimination+", "Elimination+"},
      {&F::MethodAdvanceCross, "Advance Cross+", "Advance Cross+"},
      {&F::MethodAdvanceCombine, "Advance Combine+", "Advance Combine+"},
      {&F::MethodMervalian, "Mervalian+", "Mervalian+"},
      {&F::MethodErskell, "Erskell+", "Erskell+"},
      {&F::MethodGrisenthal, "Grisenthal+", "Grisen+"},
      {&F::MethodSelectedSymptom, "Selected Symptom+", "Selected Symptom+"},
      {&F::MethodMind, "Mind Symptoms+", "Mind Symptoms+"},
      {&F::MethodRest, "Rest Symptoms+", "Rest Symptoms+"},
      {&F::MethodGeneral, "General Symptoms+", "General Symptoms+"},
      {&F::MethodAToZ, "Sorted List of Remedies+", "Sorted List of Remedies+"},
      {nullptr, "Symptoms Covered+", "Symptoms Covered+"},  // the display mode, placed by its order
      {&F::MethodDrugIntensity, "Drug Intensity+", "Drug Intensity+"},
      {&F::DrugMarkMode, "Drug Mark Rep.+", "Drug Mark Rep.+"},
      {&F::MethodClipboard1, "ClipBoard #1+", "ClipBoard #1+"},
      {&F::MethodClipboard2, "ClipBoard #2+", "ClipBoard #2+"},
      {&F::MethodClipboard3, "ClipBoard #3+", "ClipBoard #3+"},
      {&F::DrugMarkSetToOne, "Drug Mark Set To 1    ", "Drug Mark Set To 1    "},
      {&F::GradeScaleDown, "Grisenthal To Mervale    ", "Grisenthal To Mervale    "},
      {&F::GradeScaleUp, "Mervale To Grisenthal    ", "Mervale To Grisenthal    "},
      {&F::MethodAuthorFilter, nullptr, "Author Filter+"},
  };
  return segments;
}

// The active segments with trailing blanks and then trailing '+' removed.
// The printed title takes the full-screen pieces, but spells type analysis 2 out as on the normal title.
enum class TitleForm { Normal, FullScreen, Printed };

// Normal mode hides every other segment. Otherwise the active pieces are joined and the tail is
// trimmed, blanks before pluses: "Cross+Combine+" becomes "Cross+Combine". With no active piece
// the text is empty.
std::string ActiveSegments(const RepMethodFlags& flags, TitleForm form) {
  std::string text;
  if (flags.NormalMode) {
    text = form == TitleForm::Normal ? "Normal " : "Normal   ";
  } else {
    for (const TitleSegment& segment : SegmentTable()) {
      const bool on = segment.flag ? TitleNamesMethod(flags, segment.flag) : flags.DisplayMode == ResultOrder::Count;
      // Printing uses the full-screen words, which include the drug and author filters, with the
      // one exception of type analysis 2.
      const bool normalWords = form == TitleForm::Normal ||
                               (form == TitleForm::Printed && segment.flag == &RepMethodFlags::MethodGrisenthal);
      const char* words = normalWords ? segment.normal : segment.fullScreen;
      if (on && words) text += words;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.back() == '+') text.pop_back();
  return text;
}

}  // namespace

// The A to Z flag can stay set while the list is displayed in another order; the title names it
// only while the names really decide the order.
bool TitleNamesMethod(const RepMethodFlags& flags, bool RepMethodFlags::*flag) {
  if (flag == &RepMethodFlags::MethodAToZ) return flags.MethodAToZ && flags.DisplayMode == ResultOrder::Name;
  return flags.*flag;
}

// The kingdom name stands in while its filter is pending and has no description yet: kingdom 2
// gives "Mineral". The 1..3 test guards the array index. The result may view the caller's text, so
// it must not outlive it.
std::string_view TitleDrugFilterText(const RepMethodFlags& flags, std::string_view drugFilterText) {
  static constexpr const char* kKingdoms[] = {"Plant", "Mineral", "Animal"};  // kingdoms 1, 2, 3
  if (drugFilterText.empty() && flags.KingdomFilterPending && flags.KingdomCode >= 1 && flags.KingdomCode <= 3)
    return kKingdoms[flags.KingdomCode - 1];
  return drugFilterText;
}

std::string ComposeTitle(const RepMethodFlags& flags, std::string_view authorText, std::string_view drugFilterText) {
  std::string title = "Repertorisation: " + ActiveSegments(flags, TitleForm::Normal);
  // The normal segments leave out both filters, so they are appended here with their own captions.
  if (flags.MethodAuthorFilter) {
    title += " Author Filter:";
    if (!authorText.empty()) title += " " + std::string(authorText);
  }
  if (flags.MethodDrugFilter) title += " Drug Filter: " + std::string(TitleDrugFilterText(flags, drugFilterText));
  return title;
}

std::string ComposeTitleFullScreen(const RepMethodFlags& flags, std::string_view authorText,
                                   std::string_view drugFilterText) {
  std::string title = ActiveSegments(flags, TitleForm::FullScreen) + " Repertorisation";
  // The segments already name the author filter, so only its text is added, and nothing when that
  // is empty.
  if (flags.MethodAuthorFilter && !authorText.empty()) title += "    " + std::string(authorText);
  if (flags.MethodDrugFilter) title += "     " + std::string(TitleDrugFilterText(flags, drugFilterText));
  return title;
}

std::string ComposePrintTitle(const RepMethodFlags& flags) { return ActiveSegments(flags, TitleForm::Printed); }

std::string PatientLine(const PatientInfo& patient, std::string_view visitDate) {
  std::string name = patient.title + "  " + patient.firstName + "  " + patient.middleName + "  " + patient.lastName;
  // Six blanks are the three separators alone, which means that all four name parts are empty.
  if (name == "      ") name = "Speed Case";
  return "  Of " + name + "        Reg. No. : " + patient.regno + "       Visit Date : " + std::string(visitDate);
}

// With 20 remedies the range ends at 7, where columns 7 to 19 are the last 13. With 13 or fewer it
// ends at the count itself and the flag is false.
ScrollRange RemedyScrollRange(int remedies) {
  if (remedies > 13) return {0, remedies - 13, true};
  return {0, remedies, false};
}

ScrollRange SymptomScrollRange(int symptoms, TableMode mode) {
  return SymptomScrollRange(symptoms, VisibleSymptomRows(mode));
}

// Works like the remedy range, with the page size given by the caller: 30 symptoms with 11 visible
// end at 19.
ScrollRange SymptomScrollRange(int symptoms, int visible) {
  if (symptoms > visible) return {0, symptoms - visible, true};
  return {0, symptoms, false};
}

}  // namespace suite
