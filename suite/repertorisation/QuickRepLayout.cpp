/*
 * Builds the quick view's picture and wording from constant tables: two grid geometries, a list of
 * title pieces for the screen, another for print, and two menus. Visible rows, cells, scroll range
 * and the grid's screen size all start from QuickGridGeometry, so a change to its numbers carries
 * through to them. Both titles walk their list in order and let TitleNamesMethod decide on each
 * flag. Nothing is remembered between calls except the constant tables.
 */
#include "suite/repertorisation/QuickRepLayout.h"

#include "suite/repertorisation/RepMethodCommands.h"

namespace suite {

GridGeometry QuickGridGeometry(TableMode mode) {
  // Any mode other than Normal falls through to the second, 20-row layout, so a further TableMode
  // value would get that one too unless it has a branch of its own.
  if (mode == TableMode::Normal)
    return {240,
            75,
            10,
            kQuickRemedyColumns,
            kQuickRemedyColumns,
            10,
            220,
            {{"Remedy Name", {-100, 222}}, {"Totality", {-75, 242}}, {"Symptoms Covered", {-130, 264}}}};
  return {85,
          25,
          20,
          kQuickRemedyColumns,
          kQuickRemedyColumns,
          20,
          70,
          {{"Remedy Name", {-100, 69}}, {"Totality", {-64, 90}}, {"Symptom Covered", {-128, 112}}}};
}

// Two of the grid's rows hold no symptom: 10 rows leave 8 for symptoms, 20 rows leave 18.
int QuickVisibleSymptomRows(TableMode mode) { return QuickGridGeometry(mode).rows - 2; }

RepCells BuildQuickCells(TableMode mode) { return BuildCells(QuickGridGeometry(mode), kInitialGridOrigin); }

ScrollRange QuickSymptomScrollRange(int symptoms, TableMode mode) {
  return SymptomScrollRange(symptoms, QuickVisibleSymptomRows(mode));
}

TableRect ScaleToClient(const TableRect& d, int clientWidth, int clientHeight) {
  // Integer division drops the fraction, so the product has to come first: a left edge of 400 in a
  // client 1000 wide gives 400 * 1000 / 800 = 500, while 400 / 800 would already be 0. Each edge
  // is scaled by itself, so controls that share an edge in the design still share it afterwards.
  return {d.left * clientWidth / 800, d.top * clientHeight / 600, d.right * clientWidth / 800,
          d.bottom * clientHeight / 600};
}

ScreenSize QuickGridScreen(int clientWidth, int clientHeight, const TableRect& symptomScroll,
                           const TableRect& remedyScroll) {
  // The cells are measured in the normal layout whatever the view shows, so the result does not
  // suit the full-screen grid.
  const RepCells cells = BuildQuickCells(TableMode::Normal);
  const int right = cells.Grid(0, kQuickRemedyColumns - 1)->right;
  const int bottom = cells.rows.back().bottom;
  // Solves right * W / 840 = remedyScroll.right * clientWidth / 800 for the width W, and the same
  // with 680 and 600 for the height. For example, a grid right edge of 700, a scroll bar ending at
  // 780 and a client 800 wide give W = 936, and 700 * 936 / 840 is 780 again.
  return {840 * remedyScroll.right * clientWidth / (800 * right),
          680 * symptomScroll.bottom * clientHeight / (600 * bottom)};
}

namespace {

// A pointer to member ties each text to its flag, so a table row can be tested against whichever
// RepMethodFlags is passed in.
struct TitlePiece {
  bool RepMethodFlags::*flag;
  const char* text;
};

// The pieces in the order the title lists them; the quick view never selects remedies, so that piece is absent.
constexpr TitlePiece kTitlePieces[] = {
    {&RepMethodFlags::MethodDrugFilter, "Drug Filter+"},
    {&RepMethodFlags::MethodWeightage, "Weightage+"},
    {&RepMethodFlags::MethodCross, "Cross+"},
    {&RepMethodFlags::MethodClipboard1, "ClipBoard #1+"},
    {&RepMethodFlags::MethodClipboard2, "ClipBoard #2+"},
    {&RepMethodFlags::MethodClipboard3, "ClipBoard #3+"},
    {&RepMethodFlags::MethodCombine, "Combine+"},
    {&RepMethodFlags::MethodElimination, "Elimination+"},
    {&RepMethodFlags::MethodAdvanceCross, "Advance Cross+"},
    {&RepMethodFlags::MethodAdvanceCombine, "Advance Combine+"},
    {&RepMethodFlags::MethodMervalian, "Mervalian+"},
    {&RepMethodFlags::MethodErskell, "Erskell+"},
    {&RepMethodFlags::MethodGrisenthal, "Grisenthal+"},
    {&RepMethodFlags::MethodSelectedSymptom, "Selected Symptom+"},
    {&RepMethodFlags::MethodMind, "Mind Symptoms+"},
    {&RepMethodFlags::MethodRest, "Rest Symptoms+"},
    {&RepMethodFlags::MethodGeneral, "General Symptoms+"},
    {&RepMethodFlags::MethodAToZ, "Sorted List of Remedies+"},
    {&RepMethodFlags::MethodDrugIntensity, "Drug Intensity+"},
    {&RepMethodFlags::DrugMarkMode, "Drug Mark Rep.+"},
    {&RepMethodFlags::DrugMarkSetToOne, "Drug Mark Set To 1 "},
    {&RepMethodFlags::MethodAuthorFilter, "Author Filter+"},
};

}  // namespace

std::string ComposeQuickTitle(const RepMethodFlags& flags, std::string_view authorText,
                              std::string_view drugFilterText) {
  std::string title = " Repertorisation: ";
  if (flags.NormalMode) {
    // With NormalMode set the pieces are skipped even if method flags are on; the author and drug
    // filter texts below are still added.
    title += "Normal";
  } else {
    for (const TitlePiece& piece : kTitlePieces)
      if (TitleNamesMethod(flags, piece.flag)) title += piece.text;
  }
  if (flags.MethodAuthorFilter && !authorText.empty()) title += "    " + std::string(authorText);
  // The text may be empty, so blanks are stripped from the end before '+': "Drug Filter+     "
  // first loses its blanks and then the exposed '+'. In the other order the '+' would stay. A '+'
  // followed by an author or filter text is kept.
  if (flags.MethodDrugFilter) title += "     " + std::string(TitleDrugFilterText(flags, drugFilterText));
  while (!title.empty() && title.back() == ' ') title.pop_back();
  while (!title.empty() && title.back() == '+') title.pop_back();
  return title;
}

std::string ComposeQuickPrintTitle(const RepMethodFlags& flags) {
  using F = RepMethodFlags;
  // Not the screen list with wider gaps: Combine stands before the clipboards here, and the two
  // grade scale pieces appear in this list only. A new method needs an entry in both tables.
  static constexpr TitlePiece kPrintPieces[] = {
      {&F::MethodDrugFilter, "Drug Filter  +  "},
      {&F::MethodWeightage, "Weightage  +  "},
      {&F::MethodCross, "Cross  +  "},
      {&F::MethodCombine, "Combine  +  "},
      {&F::MethodClipboard1, "ClipBoard #1  +  "},
      {&F::MethodClipboard2, "ClipBoard #2  +  "},
      {&F::MethodClipboard3, "ClipBoard #3  +  "},
      {&F::MethodElimination, "Elimination  +  "},
      {&F::MethodAdvanceCross, "Advance Cross  +  "},
      {&F::MethodAdvanceCombine, "Advance Combine  +  "},
      {&F::MethodMervalian, "Mervalian  +  "},
      {&F::MethodErskell, "Erskell  +  "},
      {&F::MethodGrisenthal, "Grisenthal  +  "},
      {&F::MethodSelectedSymptom, "Selected Symptom  +  "},
      {&F::MethodMind, "Mind Symptoms  +  "},
      {&F::MethodRest, "Rest Symptoms  +  "},
      {&F::MethodGeneral, "General Symptoms  +  "},
      {&F::MethodAToZ, "Sorted List of Remedies  +  "},
      {&F::MethodDrugIntensity, "Drug Intensity  +  "},
      {&F::DrugMarkMode, "Drug Mark Rep.  +  "},
      {&F::DrugMarkSetToOne, "Drug Mark Set To 1    "},
      {&F::GradeScaleDown, "Grisenthal To Mervale    "},
      {&F::GradeScaleUp, "Mervale To Grisenthal    "},
      {&F::MethodAuthorFilter, "Author Filter  +  "},
  };
  std::string title;
  if (flags.NormalMode) {
    // The three blanks are there to be cut by the common step below, which leaves "Normal".
    title = "Normal   ";
  } else {
    for (const TitlePiece& piece : kPrintPieces)
      if (TitleNamesMethod(flags, piece.flag)) title += piece.text;
  }
  // "Cross  +  " becomes "Cross  ", and a piece ending in four blanks keeps one. The size test
  // keeps an empty title empty; without it the unsigned subtraction would wrap round to a huge
  // length.
  if (title.size() > 3) title.resize(title.size() - 3);
  return title;
}

const std::vector<QuickMenuEntry>& QuickAdvancedMethods() {
  using namespace quickcmd;
  // Entries stand in menu order, not id order (kMineral, 104, comes before kDrugMark, 100), so
  // find an entry by its id and never by its position.
  static const std::vector<QuickMenuEntry> entries = {{kMineral, "&Mineral"},     {kAnimal, "&Animal"},
                                                      {kPlant, "&Plant"},         {kDrugMark, "Drugmark &Filter"},
                                                      {kWeightage, "&Weightage"}, {kDrugMarkSetToOne, "&DrgMark To 1"},
                                                      {kAuthorFilter, "Au&thor"}, {kTypeAnalysis1, "&Mervale"},
                                                      {kTypeAnalysis2, "&Gris"},  {kTypeAnalysis3, "Er&skell"}};
  return entries;
}

const std::vector<QuickMenuEntry>& QuickNormalMethods() {
  using namespace quickcmd;
  static const std::vector<QuickMenuEntry> entries = {{kDrugFilter, "&Drug Filter"},
                                                      {kCombine, "&Combine Method"},
                                                      {kCross, "C&ross Method"},
                                                      {kElimination, "&Elimination"}};
  return entries;
}

int QuickFilterStepCommand(int quickId) {
  switch (quickId) {
    case quickcmd::kDrugMark: return repmethod::kDrugMark;
    case quickcmd::kAuthorFilter: return repmethod::kAuthorFilter;
    case quickcmd::kMineral: return repmethod::kMineral;
    case quickcmd::kAnimal: return repmethod::kAnimal;
    case quickcmd::kPlant: return repmethod::kPlant;
    // Weightage, the type analyses and the entries of the normal menu end here, so a caller has to
    // test for 0 before running the result as a command.
    default: return 0;
  }
}

}  // namespace suite
