// The hit window's paging operations, the hit line and the print plan of a hit.
#include <gtest/gtest.h>

#include "suite/wordsearch/HitPager.h"
#include "suite/wordsearch/HitPrintPlan.h"

namespace {

using namespace suite;

// Thumb38 and Line14 carry their argument in the name, so a case can list its steps as plain
// values. The trace prints an operation as its number, from 0 for Home to 7 for Line14.
enum Op { Home, End, Up, Down, LnUp, LnDown, Thumb38, Line14 };

bool Apply(HitPager& p, Op op) {
  switch (op) {
    case Home: return p.PageHome();
    case End: return p.PageLast();
    case Up: return p.PageUp();
    case Down: return p.PageDown();
    case LnUp: return p.LineUp();
    case LnDown: return p.LineDown();
    case Thumb38: return p.PageToPosition(38);
    case Line14: p.Select(14); return false;
  }
  return false;
}

// The rows show a window of fifteen hits whose start stays between 0 and the hit count minus 15,
// or at 0 for shorter lists. With 40 hits, two Downs take the start from 0 to 15 to 25, because 30
// would run past the last full window, and Up then gives 10. LineDown shifts the window by one
// once the selection stands on row 14.
TEST(HitPaging, OperationsMoveTheWindowAsTabled) {
  struct Case {
    int hits;
    std::vector<Op> before;
    Op op;
    // Stays false where the selection alone moves: End with 15 hits goes from row 0 to row 14
    // while the same hits remain in the window.
    bool rebuilt;
    int start, end, selection;
  } cases[] = {
      {15, {}, Down, false, 0, 15, 0},
      {15, {}, End, false, 0, 15, 14},
      {15, {}, Home, false, 0, 15, 0},
      {15, {Line14}, LnDown, false, 0, 15, 14},
      {16, {}, Down, true, 1, 16, 0},
      {16, {}, End, true, 1, 16, 14},
      {16, {End}, Home, true, 0, 15, 0},
      {40, {Down}, Up, true, 0, 15, 0},
      {40, {Down, Up}, Up, false, 0, 15, 0},
      {40, {Down, Down}, Up, true, 10, 25, 0},
      {40, {Line14}, LnDown, true, 1, 16, 14},
      {40, {End, Line14}, LnDown, false, 25, 40, 14},
      {40, {Down}, LnUp, true, 14, 29, 0},
      {40, {}, LnUp, false, 0, 15, 0},
      {40, {}, Thumb38, true, 25, 40, 0},
      {40, {}, LnDown, false, 0, 15, 1},
      {3, {}, LnDown, false, 0, 3, 1},
      {3, {LnDown, LnDown}, LnDown, false, 0, 3, 2},
      {3, {}, End, false, 0, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits, op " << c.op << " after " << c.before.size());
    HitPager p;
    p.Reset(c.hits);
    for (Op op : c.before) Apply(p, op);
    EXPECT_EQ(Apply(p, c.op), c.rebuilt);
    EXPECT_EQ(p.PageStart(), c.start);
    EXPECT_EQ(p.PageEnd(), c.end);
    EXPECT_EQ(p.Selection(), c.selection);
    EXPECT_EQ(p.SelectedHit(), c.start + c.selection);
  }
}

// The first character of the own text opens the line, and whatever stands before its first blank
// is left out of the symptom: A leads here, and "night, waking on" follows. The flag puts the
// higher levels in front of that text.
TEST(HitPaging, HitLineShowsBookChapterLevelsAndCount) {
  SearchHit hit;
  hit.own = "Anxiety night, waking on";
  hit.higher = " Anxiety;";
  hit.folder = "HAVERELL";
  hit.chapter = "Mind";
  hit.remedyCount = 7;
  EXPECT_EQ(HitLine(hit, true), "A [HV] [Mind] Anxiety; night, waking on (7)");
  EXPECT_EQ(HitLine(hit, false), "A [HV] [Mind] night, waking on (7)");
  EXPECT_EQ(hit.RepertoryLine(), "Haverell : Mind");
}

// An installed book indents a sub-rubric's text by its level; the hit shows one blank there.
TEST(HitPaging, TheLevelsIndentShowsAsOneBlank) {
  // The bare 2 has no blank at which the level could be cut off, so it stays as the text and
  // follows the chapter's bracket without a gap.
  struct Case {
    const char* own;
    const char* higher;
    const char* full;
    const char* line;
  } cases[] = {
      {"3  tearing pain", " ERUPTIONS;", " ERUPTIONS; tearing pain", "3 [HV] [Skin] ERUPTIONS; tearing pain (5)"},
      {"4   night", " ERUPTIONS; tearing pain;", " ERUPTIONS; tearing pain; night",
       "4 [HV] [Skin] ERUPTIONS; tearing pain; night (5)"},
      {"2 ERUPTIONS", "", " ERUPTIONS", "2 [HV] [Skin] ERUPTIONS (5)"},
      {"2", "", "2", "2 [HV] [Skin]2 (5)"},
  };
  for (const Case& c : cases) {
    SearchHit hit;
    hit.own = c.own;
    hit.higher = c.higher;
    hit.folder = "HAVERELL";
    hit.chapter = "Skin";
    hit.remedyCount = 5;
    EXPECT_EQ(hit.FullText(), c.full) << c.own;
    EXPECT_EQ(HitLine(hit, true), c.line) << c.own;
  }
}

std::vector<std::string> Texts(const std::vector<HitPrintItem>& plan, int x) {
  std::vector<std::string> out;
  for (const auto& item : plan)
    if (item.x == x) out.push_back(item.text);
  return out;
}

TEST(HitPaging, PrintPlanCutsTheSymptomAndRowsTheRemedies) {
  std::vector<HitRemedy> three = {{"Acon", 1, 3, 1}, {"Bell", 2, 2, 1}, {"Calc", 3, 1, 1}};
  std::vector<HitPrintItem> plan = HitPrintPlan("Haverell", "Mind", std::string(150, 's'), three);
  std::vector<std::string> at11 = Texts(plan, 11);  // repertory, chapter, then the symptom's pieces
  // 150 characters are cut into 70, 70 and 10, which with repertory and chapter makes five items.
  // The count is asserted first because the next lines index up to 4.
  ASSERT_EQ(at11.size(), 5u);
  EXPECT_EQ(at11[2].size(), 70u);
  EXPECT_EQ(at11[3].size(), 70u);
  EXPECT_EQ(at11[4].size(), 10u);
  const auto drugs = std::find_if(plan.begin(), plan.end(), [](auto& i) { return i.text.rfind("Drugs", 0) == 0; });
  ASSERT_NE(drugs, plan.end());
  EXPECT_EQ(drugs->text, "Drugs [ 3 ] :");
  EXPECT_EQ(drugs->line, 9);
  std::vector<HitPrintItem> remedies;
  for (const auto& i : plan)
    if (i.style == HitPrintStyle::Remedy) remedies.push_back(i);
  ASSERT_EQ(remedies.size(), 3u);
  EXPECT_EQ(remedies[0].text, "3 Acon");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(remedies[std::size_t(k)].line, 12);
    EXPECT_EQ(remedies[std::size_t(k)].x, 13 + 9 * k);
  }
  EXPECT_EQ(PrintedPages(plan), 1);
  EXPECT_EQ(plan.back().text, "Page No : 1");

  // Rows of six from line 10: lines 10..55 hold 46 rows; the 47th row starts page 2 at line 3.
  std::vector<HitRemedy> many(6 * 47, HitRemedy{"Nux", 1, 1, 1});
  // This symptom is one piece instead of three, so the remedy rows begin two lines higher than
  // above, at 10 instead of 12. The 46 rows of page 1 take 276 of the 282 remedies and leave six.
  plan = HitPrintPlan("Haverell", "Mind", "short", many);
  EXPECT_EQ(PrintedPages(plan), 2);
  EXPECT_EQ(plan.back().text, "Page No : 2");
  // The page number closes the plan, so the item before it is the last remedy.
  EXPECT_EQ(plan[plan.size() - 2].line, 3);
}

}  // namespace
