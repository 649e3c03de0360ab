/*
 * Checks the geometry and the texts of the repertorisation table: cell rectangles for the normal
 * and full-screen modes, scaling between table units and pixels, hit testing, row and marker
 * texts, titles, the patient line and scroll ranges. Rectangles are built in table units and mouse
 * positions arrive in pixels, so the hit tests use a doubled screen on which the conversion is
 * exact. Scaling with remainders is checked separately on an uneven screen size.
 */
#include <gtest/gtest.h>

#include "suite/repertorisation/RepTableLayout.h"

namespace suite {
namespace {

// A screen of twice the design size, so that a table unit is two pixels.
constexpr ScreenSize kDouble{1680, 1360};

// Rows are 20 units high and start 22 apart, so row 12 begins at 204 + 10 * 22 = 424. Every row
// has 26 grid cells, which gives 13 * 26 = 338 normally and 20 * 26 = 520 in full screen. The
// first two rows hold no symptoms, hence 11 and 18 visible symptom rows.
TEST(RepTableLayout, CellTablesCoverEveryVisibleCellInBothModes) {
  const RepCells normal = BuildCells(TableMode::Normal, kInitialGridOrigin);
  ASSERT_EQ(normal.rows.size(), 13u);
  ASSERT_EQ(normal.grid.size(), 338u);
  ASSERT_EQ(normal.markers.size(), 25u);
  EXPECT_EQ(normal.rows[2], (TableRect{75, 204, 350, 224}));
  EXPECT_EQ(normal.rows[12], (TableRect{75, 424, 350, 444}));
  EXPECT_EQ(*normal.Grid(12, 24), (TableRect{1195, 424, 1225, 444}));  // last visible row, last remedy column
  EXPECT_EQ(normal.markers[0], (TableRect{56, 160, 70, 180}));
  // Row 13 and column 26 are the first indexes past the end. A lookup there yields a null pointer,
  // so callers have to test the result before using it.
  EXPECT_EQ(normal.Grid(13, 0), nullptr);
  EXPECT_EQ(normal.Grid(0, 26), nullptr);

  const RepCells full = BuildCells(TableMode::FullScreen, 400);
  ASSERT_EQ(full.rows.size(), 20u);
  ASSERT_EQ(full.grid.size(), 520u);
  EXPECT_EQ(full.rows[19], (TableRect{25, 528, 395, 548}));
  EXPECT_EQ(*full.Grid(19, 25), (TableRect{1275, 528, 1305, 548}));
  EXPECT_EQ(VisibleSymptomRows(TableMode::Normal), 11);
  EXPECT_EQ(VisibleSymptomRows(TableMode::FullScreen), 18);
}

// The order matters in whole-number arithmetic: 1366 / 840 taken first would be 1 and leave 355
// unscaled. Fractions are cut off rather than rounded, as 180.7 becoming 180 shows.
TEST(RepTableLayout, ScalingMultipliesBeforeDividing) {
  const ScreenSize odd{1366, 768};
  EXPECT_EQ(ToTableX(355, odd), 577);  // 355 * 1366 / 840 = 577.3
  EXPECT_EQ(ToTableY(160, odd), 180);  // 160 * 768 / 680 = 180.7
  EXPECT_EQ(ToFormX(330, odd), 704);   // 330 * 1366 / 640 = 704.3
  EXPECT_EQ(ToFormY(109, odd), 174);   // 109 * 768 / 480 = 174.4
  // The way back swaps the factors: 700 * 840 / 1366 = 430.4, cut to 430.
  EXPECT_EQ(FromTableX(700, odd), 430);
}

TEST(RepTableLayout, RightClickHitsTotalityColumnsAndSymptomRows) {
  struct Case {
    TableMode mode;
    int x, y;  // pixels on the doubled screen
    int column, row;
  };
  // Each position is written as twice a table unit, so it can be compared directly with the cell
  // rectangles. A y of 430 falls in row 12 (424 to 444), and taking off the two leading rows gives
  // symptom row 10.
  const Case cases[] = {
      {TableMode::Normal, 2 * 1200, 2 * 165, 24, -1},  // Totality cell of column 24
      {TableMode::Normal, 2 * 360, 2 * 165, 0, -1},
      {TableMode::Normal, 2 * 100, 2 * 430, -1, 10},     // the last visible symptom row
      {TableMode::Normal, 2 * 100, 2 * 204, -1, 0},      // its top edge belongs to it
      {TableMode::Normal, 2 * 100, 2 * 185, -1, -1},     // the Symptom Covered row is no symptom
      {TableMode::Normal, 2 * 1230, 2 * 165, -1, -1},    // the empty 26th column
      {TableMode::Normal, 2 * 100, 2 * 450, -1, -1},     // below the table
      {TableMode::FullScreen, 2 * 30, 2 * 533, -1, 17},  // the last full-screen row
      {TableMode::FullScreen, 2 * 360, 2 * 115, 0, -1},
  };
  for (const Case& c : cases) {
    const RepHit hit = HitTestRightClick(BuildCells(c.mode, kInitialGridOrigin), kDouble, c.x, c.y);
    EXPECT_EQ(hit.totalityColumn, c.column) << c.x << "," << c.y;
    EXPECT_EQ(hit.symptomRow, c.row) << c.x << "," << c.y;
    // Any() has to agree with the two indexes, where -1 means that nothing of that kind was hit.
    EXPECT_EQ(hit.Any(), c.column >= 0 || c.row >= 0);
  }
  const RepCells cells = BuildCells(TableMode::Normal, kInitialGridOrigin);
  // Unlike the right-click test, this lookup also accepts a point in a symptom row, as long as x
  // lies over a remedy column. The second point lies over the symptom text and gives -1.
  EXPECT_EQ(RemedyColumnAt(cells, kDouble, 2 * 1200, 2 * 430), 24);  // a grade cell selects its column
  EXPECT_EQ(RemedyColumnAt(cells, kDouble, 2 * 100, 2 * 430), -1);
}

TEST(RepTableLayout, RowTextShowsTheBookCodeInPlaceOfTheFolder) {
  struct Case {
    const char* stored;
    int book, shift;
    const char* row;
  };
  // A leading folder is replaced by the book's short name, and a text without one gets the short
  // name put in front. The shift is applied after that: "[HV] [Mind] X" without its first 5
  // characters is "[Mind] X".
  const Case cases[] = {
      {"[HAVERELL ] [Mind] ANXIETY", 4, 0, "[HV] [Mind] ANXIETY"},
      {"ANXIETY night", 1, 0, "[MV] ANXIETY night"},
      {"[UR] [My Repertory] SLEEP", 21, 0, "[UR] [My Repertory] SLEEP"},
      {"text", 0, 0, "[ ] text"},
      {"[HAVERELL ] [Mind] X", 4, 5, "[Mind] X"},
      {"short", 99, 0, "[] short"},  // a code without a short name
  };
  for (const Case& c : cases) EXPECT_EQ(SymptomRowText(c.stored, c.book, c.shift), c.row) << c.stored;
  // The row text is cut to 295 characters including the prefix: 5 for "[YL] " and 290 of the
  // stored text.
  EXPECT_EQ(SymptomRowText(std::string(300, 'a'), 2), "[YL] " + std::string(290, 'a'));
}

// The flag can blank a marker: 1 shows "C" with false and nothing with true, while 5 still shows
// "X" with true. Number 0 has no letter.
TEST(RepTableLayout, MarkerLetters) {
  EXPECT_EQ(MarkerText(1, false), "C");
  EXPECT_EQ(MarkerText(1, true), "");
  EXPECT_EQ(MarkerText(5, true), "X");
  EXPECT_EQ(MarkerText(0, false), "");
}

TEST(RepTableLayout, TitlesNameTheActiveMethods) {
  struct Case {
    RepMethodFlags flags;
    const char* author;
    const char* filter;
    const char* normal;
    const char* full;
  };
  RepMethodFlags normal;
  normal.NormalMode = true;
  normal.MethodCross = true;  // ignored while Normal is set
  RepMethodFlags two;
  two.MethodWeightage = two.MethodCross = true;
  RepMethodFlags grisen;
  grisen.MethodGrisenthal = true;
  RepMethodFlags sorted;
  sorted.MethodAToZ = sorted.MethodWeightage = true;
  sorted.DisplayMode = ResultOrder::Name;
  RepMethodFlags covered = sorted;  // A To Z's flag outlives its order: the table is ranked otherwise
  covered.MethodWeightage = false;
  covered.DisplayMode = ResultOrder::Count;
  RepMethodFlags ranked = sorted;
  ranked.DisplayMode = ResultOrder::Score;
  RepMethodFlags scale;
  scale.DrugMarkSetToOne = true;
  RepMethodFlags filters;
  filters.MethodDrugFilter = filters.MethodAuthorFilter = true;
  RepMethodFlags mineral;  // a kingdom command's table while its dialog is open: nothing chosen yet
  mineral.MethodDrugFilter = mineral.KingdomFilterPending = true;
  mineral.KingdomCode = 2;
  // The two titles are composed separately: full screen shortens Grisenthal to "Grisen" and lists
  // the drug filter before the author filter, the reverse of the normal title. An empty author
  // name still leaves its label in the normal title. For the pending kingdom filter the kingdom's
  // name is shown until a filter text is given, which then replaces it.
  const Case cases[] = {
      {normal, "", "", "Repertorisation: Normal", "Normal Repertorisation"},
      {two, "", "", "Repertorisation: Weightage+Cross", "Weightage+Cross Repertorisation"},
      {grisen, "", "", "Repertorisation: Grisenthal", "Grisen Repertorisation"},
      {sorted, "", "", "Repertorisation: Weightage+Sorted List of Remedies",
       "Weightage+Sorted List of Remedies Repertorisation"},
      {covered, "", "", "Repertorisation: Symptoms Covered", "Symptoms Covered Repertorisation"},
      {ranked, "", "", "Repertorisation: Weightage", "Weightage Repertorisation"},
      {scale, "", "", "Repertorisation: Drug Mark Set To 1", "Drug Mark Set To 1 Repertorisation"},
      {filters, "Mervale", "Plant", "Repertorisation:  Author Filter: Mervale Drug Filter: Plant",
       "Drug Filter+Author Filter Repertorisation    Mervale     Plant"},
      {filters, "", "Plant", "Repertorisation:  Author Filter: Drug Filter: Plant",
       "Drug Filter+Author Filter Repertorisation     Plant"},
      {mineral, "", "", "Repertorisation:  Drug Filter: Mineral", "Drug Filter Repertorisation     Mineral"},
      {mineral, "", "Mineral-> Group: Lanthanides", "Repertorisation:  Drug Filter: Mineral-> Group: Lanthanides",
       "Drug Filter Repertorisation     Mineral-> Group: Lanthanides"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeTitle(c.flags, c.author, c.filter), c.normal);
    EXPECT_EQ(ComposeTitleFullScreen(c.flags, c.author, c.filter), c.full);
  }
}

TEST(RepTableLayout, PatientLine) {
  // The sixth field, "1", does not appear in the line; the registration number comes from the
  // fifth. A patient without any name is printed as "Speed Case", with the number left blank.
  const PatientInfo tobin{"Mr.", "Tobin", "J", "Castell", "2", "1", ""};
  EXPECT_EQ(PatientLine(tobin, "05/02/2025"),
            "  Of Mr.  Tobin  J  Castell        Reg. No. : 2       Visit Date : 05/02/2025");
  EXPECT_EQ(PatientLine(PatientInfo{}, "06/10/2025"),
            "  Of Speed Case        Reg. No. :        Visit Date : 06/10/2025");
}

// Each pair sits on either side of the limit: 13 remedies, 11 symptoms in the normal table and 18
// in full screen still fit. One more turns the last value true and makes the middle one 1; below
// that, the middle value is the plain count.
TEST(RepTableLayout, ScrollRanges) {
  EXPECT_EQ(RemedyScrollRange(14), (ScrollRange{0, 1, true}));
  EXPECT_EQ(RemedyScrollRange(13), (ScrollRange{0, 13, false}));
  EXPECT_EQ(SymptomScrollRange(12, TableMode::Normal), (ScrollRange{0, 1, true}));
  EXPECT_EQ(SymptomScrollRange(11, TableMode::Normal), (ScrollRange{0, 11, false}));
  EXPECT_EQ(SymptomScrollRange(19, TableMode::FullScreen), (ScrollRange{0, 1, true}));
  EXPECT_EQ(SymptomScrollRange(18, TableMode::FullScreen), (ScrollRange{0, 18, false}));
}

}  // namespace
}  // namespace suite
