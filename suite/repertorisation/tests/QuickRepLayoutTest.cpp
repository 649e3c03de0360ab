// The quick repertorisation view's geometry: its grid in both layouts, the control scaling, its scroll ranges,
// its method title and the filter commands of its advanced menu.
#include <gtest/gtest.h>

#include <functional>

#include "suite/repertorisation/QuickRepLayout.h"
#include "suite/repertorisation/RepMethodCommands.h"

namespace suite {
namespace {

// Checks the view's geometry and titles as plain values, without opening a window. Grid cells are
// built in table units for a layout and then scaled to a screen, whereas controls scale from their
// own design size to the client area. Scroll ranges follow from how many symptoms or remedies fit
// the grid, and titles from the method flags. Most tests are tables of inputs and expected values,
// so a new rule usually needs only a new row.
TEST(QuickRepLayoutTest, GridsSitAtTheirDesignPositionsAndScaleWithTheScreenOnly) {
  const RepCells full = BuildQuickCells(TableMode::FullScreen);
  const RepCells normal = BuildQuickCells(TableMode::Normal);
  // Each row has 15 grade cells, so 20 rows give 300 cells and 10 rows give 150.
  ASSERT_EQ(full.rows.size(), 20u);
  ASSERT_EQ(full.grid.size(), 300u);
  ASSERT_EQ(normal.rows.size(), 10u);
  ASSERT_EQ(normal.grid.size(), 150u);
  struct Case {
    const char* what;
    TableRect actual, expected;
  };
  // Rows lie 22 units apart and columns 35. Cell 299 is row 19, column 14, so its top is 85 + 19 *
  // 22 = 503 and its left 355 + 14 * 35 = 845. On 1680 x 1020 x doubles and y grows by half, and
  // 754.5 is cut to 754.
  const Case cases[] = {
      {"full: Totality row", full.rows[0], {25, 85, 350, 105}},
      {"full: last symptom row", full.rows[19], {25, 503, 350, 523}},
      {"full: mark box of row 2", full.markers[2], {56, 129, 70, 149}},
      {"full: cell 16", full.grid[16], {390, 107, 420, 127}},
      {"full: cell 299", full.grid[299], {845, 503, 875, 523}},
      {"normal: Totality row", normal.rows[0], {75, 240, 350, 260}},
      {"normal: last symptom row", normal.rows[9], {75, 438, 350, 458}},
      {"normal: mark box of the first symptom", normal.markers[2], {56, 284, 70, 304}},
      {"normal: cell 149", normal.grid[149], {845, 438, 875, 458}},
      // On an 840 x 680 screen a table unit is a pixel; on a larger one everything scales with it.
      {"840 x 680", ToTableRect(full.grid[299], {840, 680}), {845, 503, 875, 523}},
      {"1680 x 1020", ToTableRect(full.grid[299], {1680, 1020}), {1690, 754, 1750, 784}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  // The grade of visible row j in column c lies in cell 30 + 15j + c in either layout.
  for (const RepCells* cells : {&full, &normal}) EXPECT_EQ(cells->Grid(2 + 3, 4), &cells->grid[30 + 15 * 3 + 4]);
  // The anchor has the left edge of its column, 355 + 2 * 35, and lies 15 units above the first
  // row.
  EXPECT_EQ(full.RemedyNameAnchor(2).x, 425);
  EXPECT_EQ(full.RemedyNameAnchor(2).y, 70);
  EXPECT_EQ(normal.labels[2].text, std::string("Symptoms Covered"));
  EXPECT_EQ(full.labels[2].text, std::string("Symptom Covered"));
  EXPECT_EQ(full.labels[1].at.x, 355 - 64);
}

TEST(QuickRepLayoutTest, ControlsScaleFromTheDesignToTheClientSize) {
  // The design size is 800 x 600, and fractions are cut, not rounded: at 640 x 480 the top is 96 *
  // 0.8 = 76.8, which gives 76.
  const TableRect query{5, 96, 420, 116};
  EXPECT_EQ(ScaleToClient(query, 800, 600), query);
  EXPECT_EQ(ScaleToClient(query, 1000, 700), (TableRect{6, 112, 525, 135}));
  EXPECT_EQ(ScaleToClient(query, 640, 480), (TableRect{4, 76, 336, 92}));
}

TEST(QuickRepLayoutTest, ScrollRangesLeaveNoEmptyRowsAndReachTheLastSymptom) {
  struct Case {
    ScrollRange actual, expected;
  };
  // Two rows of the grid are not for symptoms, so 8 fit in the normal layout and 18 in full
  // screen; 13 remedies fit across. Beyond that the range ends at the surplus, as 25 - 18 = 7, and
  // the third value is true. When everything fits, it ends at the count itself and the third value
  // is false.
  const Case cases[] = {
      {QuickSymptomScrollRange(9, TableMode::Normal), {0, 1, true}},
      {QuickSymptomScrollRange(8, TableMode::Normal), {0, 8, false}},
      {QuickSymptomScrollRange(7, TableMode::Normal), {0, 7, false}},
      {QuickSymptomScrollRange(19, TableMode::FullScreen), {0, 1, true}},
      {QuickSymptomScrollRange(25, TableMode::FullScreen), {0, 7, true}},
      {QuickSymptomScrollRange(18, TableMode::FullScreen), {0, 18, false}},
      {RemedyScrollRange(14), {0, 1, true}},
      {RemedyScrollRange(13), {0, 13, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(QuickRepLayoutTest, RowTextsGetTheBooksCode) {
  // A text without a book gets the code in front; one that begins with the book's bracketed name
  // has that name replaced by the code.
  EXPECT_EQ(SymptomRowText("HEADACHE morning", 4), "[HV] HEADACHE morning");
  EXPECT_EQ(SymptomRowText("[HAVERELL ] [Head] PAIN", 4), "[HV] [Head] PAIN");
}

TEST(QuickRepLayoutTest, TitleListsTheActiveMethodsInItsOwnOrder) {
  struct Case {
    const char* what;
    std::function<void(RepMethodFlags&)> set;
    const char* author;
    const char* drugFilter;
    const char* expected;
  };
  // A "+" joins the pieces and none is left at the end. With no method set, even the blank after
  // the colon goes.
  const Case cases[] = {
      {"normal", [](RepMethodFlags& f) { f.NormalMode = true; }, "", "", " Repertorisation: Normal"},
      {"clipboard before combine",
       [](RepMethodFlags& f) { f.MethodCombine = f.MethodClipboard2 = f.MethodWeightage = true; }, "", "",
       " Repertorisation: Weightage+ClipBoard #2+Combine"},
      {"set to one keeps its blank only inside",
       [](RepMethodFlags& f) { f.DrugMarkSetToOne = f.MethodAuthorFilter = true; }, "Mervale", "",
       " Repertorisation: Drug Mark Set To 1 Author Filter+    Mervale"},
      {"drug filter text", [](RepMethodFlags& f) { f.MethodDrugFilter = true; }, "", "Plant: Class: Fungi",
       " Repertorisation: Drug Filter+     Plant: Class: Fungi"},
      {"nothing", [](RepMethodFlags&) {}, "", "", " Repertorisation:"},
      {"a to z kept by a later method",
       [](RepMethodFlags& f) {
         // The sorted list is named because DisplayMode is Name; the next case sets the flag alone
         // and the title leaves it out.
         f.MethodAToZ = f.MethodCross = true;
         f.DisplayMode = ResultOrder::Name;
       },
       "", "", " Repertorisation: Cross+Sorted List of Remedies"},
      {"a to z's flag over a table ranked by score",
       [](RepMethodFlags& f) { f.MethodAToZ = f.MethodMervalian = true; }, "", "", " Repertorisation: Mervalian"},
      {"animal dialog still open",
       [](RepMethodFlags& f) {
         // While the kingdom filter is pending, its name comes from KingdomCode, as the drug
         // filter text is still empty.
         f.MethodDrugFilter = f.KingdomFilterPending = true;
         f.KingdomCode = 3;
       },
       "", "", " Repertorisation: Drug Filter+     Animal"},
  };
  for (const Case& c : cases) {
    RepMethodFlags flags;
    c.set(flags);
    EXPECT_EQ(ComposeQuickTitle(flags, c.author, c.drugFilter), c.expected) << c.what;
  }
}

TEST(QuickRepLayoutTest, KingdomEntriesRunTheKingdomFilters) {
  // The menu has command numbers of its own, which are translated to those of the method steps. An
  // entry that is no filter, such as Weightage, gives 0.
  const std::pair<int, int> cases[] = {{quickcmd::kMineral, repmethod::kMineral},
                                       {quickcmd::kAnimal, repmethod::kAnimal},
                                       {quickcmd::kPlant, repmethod::kPlant},
                                       {quickcmd::kDrugMark, repmethod::kDrugMark},
                                       {quickcmd::kAuthorFilter, repmethod::kAuthorFilter},
                                       {quickcmd::kWeightage, 0}};
  for (auto [quick, step] : cases) EXPECT_EQ(QuickFilterStepCommand(quick), step) << quick;
}

}  // namespace
}  // namespace suite
