#pragma once
// The quick repertorisation view's arithmetic: its result grid in both layouts (15 remedy columns; 8 symptom
// rows, or 18 in full screen), the design rectangles of its controls in an 800 x 600 design scaled to the view's
// client size, its scroll ranges, its method title and its two method menus.
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertorisation/RepMethodFlags.h"
#include "suite/repertorisation/RepTableLayout.h"

namespace suite {

inline constexpr int kQuickRemedyColumns = 15;

GridGeometry QuickGridGeometry(TableMode mode);
int QuickVisibleSymptomRows(TableMode mode);  // 8 or 18
RepCells BuildQuickCells(TableMode mode);
// Symptom rows scroll by count - visible rows in either layout; remedy columns as in the repertorisation view.
ScrollRange QuickSymptomScrollRange(int symptoms, TableMode mode);

// A control's rectangle in the 800 x 600 design, and the same scaled to a client size (multiplying first).
struct DesignControl {
  int id;
  TableRect rect;
};
TableRect ScaleToClient(const TableRect& design, int clientWidth, int clientHeight);

// The screen size the normal layout's grid is drawn for in a client of that size: the one that puts the grid's
// last remedy column at the right end of `remedyScroll` and its last symptom row at the foot of `symptomScroll`
// (design rectangles), so that the grid keeps its place among the controls at every client size.
ScreenSize QuickGridScreen(int clientWidth, int clientHeight, const TableRect& symptomScroll,
                           const TableRect& remedyScroll);

// " Repertorisation: Normal", or the active methods joined by "+", with the author and drug filter texts.
std::string ComposeQuickTitle(const RepMethodFlags& flags, std::string_view authorText,
                              std::string_view drugFilterText);

// The printed method title: the active methods' pieces joined by "  +  ", its last three characters cut
// ("Weightage  +  Cross  "), or "Normal" alone.
std::string ComposeQuickPrintTitle(const RepMethodFlags& flags);

// The entries of the two method menus.
namespace quickcmd {
constexpr int kDrugMark = 100;
constexpr int kWeightage = 101;
constexpr int kDrugMarkSetToOne = 102;
constexpr int kAuthorFilter = 103;
constexpr int kMineral = 104;
constexpr int kAnimal = 105;
constexpr int kPlant = 106;
constexpr int kTypeAnalysis1 = 107;
constexpr int kTypeAnalysis2 = 108;
constexpr int kTypeAnalysis3 = 109;
constexpr int kDrugFilter = 110;
constexpr int kCombine = 111;
constexpr int kCross = 112;
constexpr int kElimination = 113;
}  // namespace quickcmd

struct QuickMenuEntry {
  int id;
  const char* text;
};
const std::vector<QuickMenuEntry>& QuickAdvancedMethods();
const std::vector<QuickMenuEntry>& QuickNormalMethods();
// The Methods-bar command whose filter step a quick menu entry runs (Drug mark, Author, the kingdoms); 0 none.
int QuickFilterStepCommand(int quickId);

}  // namespace suite
