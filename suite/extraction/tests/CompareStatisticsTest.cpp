// The statistics pages and the printout plan of a comparison result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/extraction/CompareStatistics.h"
#include "suite/extraction/tests/RubricFixture.h"

namespace {

using namespace suite;
using fixture::Entry;
using fixture::Extract;
using fixture::Rubric;

// Grade 1 entries for `count` consecutive remedy numbers: Entries(10, 250) covers 10 to 259.
std::string Entries(int first, int count) {
  std::string bytes;
  for (int r = first; r < first + count; ++r) bytes += Entry(1, r);
  return bytes;
}

// The search resumes one character after a hit, so overlapping hits count too.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Remedy 10 is present in both rubrics with entries, remedy 300 in "FEAR" alone. That gives 1 of
// 250 for the first, which is 0.4 percent, and 2 of 2 for the second.
TEST(CompareStatistics, SymptomPage) {
  const std::vector<RubricRecord> chapter = {
      Rubric(2, "2 ANGER <rage>:", ""),               // an ancestor without a present remedy
      Rubric(3, "3 night:waking", Entries(10, 250)),  // one of 250 remedies present
      Rubric(2, "2 FEAR", Entry(3, 10) + Entry(2, 300)),
  };
  const CRepExtractor result = Extract(ExtractMode::Complete, chapter, {10, 300});
  // The ancestor stays a row of the result, as its text is needed for the path of the row below
  // it, though the page leaves it out.
  ASSERT_EQ(result.RowCount(), 3);
  // The child's name starts with its own level number, followed by the path; the ancestor's number
  // is dropped, and a blank is put after the colon inside "night:waking".
  EXPECT_EQ(StatSymptomName(result, 1), "3  ANGER <rage>:  night: waking");
  EXPECT_EQ(StatSymptomName(result, 2), " FEAR");

  const std::string page = SymptomStatPage(result);
  EXPECT_EQ(page.rfind("<html><head>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                       "<title>Symptom Name</title></head><body><table border=1 cellpadding=1 "
                       "cellspacing=2bordercolor= black width=100%height=64><tr>",
                       0),
            0u);
  EXPECT_EQ(Count(page, "<tr><td width= 43% height= 16"), 2);  // the ancestor is left out
  EXPECT_NE(page.find("3  ANGER &lt;rage&gt;:  night: waking<"), std::string::npos);
  EXPECT_NE(page.find("align= center ><font color= #800040>1</font> </td>"), std::string::npos);  // 0 % as 1
  EXPECT_NE(page.find(">1 / 250</font>"), std::string::npos);
  EXPECT_NE(page.find(">2 / 2</font>"), std::string::npos);
  EXPECT_NE(page.find(">100</font>"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 24), "</table> </body> </html>");
}

// Three names are passed for two slots, so "Extra" has no counts to show. The callback stands for
// the lookup of full names.
TEST(CompareStatistics, RemedyPage) {
  const std::vector<RubricRecord> chapter = {Rubric(2, "xFear", Entry(3, 10) + Entry(2, 11))};
  const CRepExtractor result = Extract(ExtractMode::Compare, chapter, {10, 11});
  const std::string page =
      RemedyStatPage(result, {"R10", "R11", "Extra"}, [](const std::string& name) { return name + " full"; });
  EXPECT_NE(page.find(">R10</font> </td><td width= 50% height= 16 valign= top><font color= #800040>R10 full"),
            std::string::npos);
  // One covered symptom and a grade total of 3, from the single grade 3 entry of R10.
  EXPECT_NE(page.find("<font color= #800040>1 / 3</font> </td>"), std::string::npos);
  EXPECT_NE(page.find("Extra full</font> </td><td width= 43% height= 16 valign= top nowrap align= center><font "
                      "color= #800040></font> </td></table>"),
            std::string::npos);  // a name without a slot has no summary, and no line closes its row
}

// From one name to six the width falls by 5 for each further name, 55 down to 30. It stays at 30
// up to ten names and is 20 at eleven.
TEST(CompareStatistics, PrintWidths) {
  const std::vector<std::pair<int, int>> widths = {{0, 55}, {1, 55}, {2, 50}, {3, 45},  {4, 40},
                                                   {5, 35}, {6, 30}, {9, 30}, {10, 30}, {11, 20}};
  for (auto [names, width] : widths) EXPECT_EQ(PrintTextWidth(names), width) << names << " names";
  // 100 characters break into 45, 45 and 10. An empty text still takes one line, so its row does
  // not vanish from the plan.
  EXPECT_EQ(WrapText(std::string(100, 'x'), 45).size(), 3u);
  EXPECT_EQ(WrapText("", 45), std::vector<std::string>{""});
}

// The chapter has 31 rows, and the first one wraps. Remedy 12 occurs in no rubric but still takes
// a place in the remedy list, which makes three names and a width of 45.
TEST(CompareStatistics, PrintPlanWrapsAndContinuesPages) {
  std::vector<RubricRecord> chapter = {Rubric(2, "x" + std::string(99, 'a'), Entry(1, 10))};
  for (int i = 0; i < 30; ++i) chapter.push_back(Rubric(2, "xRow", Entry(1, 11)));
  const CRepExtractor result = Extract(ExtractMode::Complete, chapter, {10, 11, 12});
  const ComparePrintPlan plan = PlanComparePrint(result, 20);
  EXPECT_EQ(plan.width, 45);
  ASSERT_EQ(plan.remedies.size(), 3u);
  EXPECT_EQ(plan.remedies[2].line, 10);
  // The rows start on the line after this rule, at 17.
  EXPECT_EQ(plan.secondRule.line, 16);
  const PrintedRow& first = plan.rows[0];
  ASSERT_EQ(first.texts.size(), 3u);  // 100 characters in three lines of 45
  EXPECT_EQ(first.pieces[0].line, 17);
  EXPECT_EQ(first.pieces[1].line, 18);
  EXPECT_EQ(first.pieces[2].line, 19);
  // Line 20 is the page's last; the next row begins page 1 below the repeated column heads.
  EXPECT_EQ(plan.rows[1].pieces[0].line, 20);
  EXPECT_EQ(plan.rows[2].pieces[0].page, 1);
  EXPECT_EQ(plan.rows[2].pieces[0].line, 5);
  EXPECT_EQ(plan.continuedPages, (std::vector<int>{1, 2}));
  EXPECT_EQ(plan.pageCount, 3);
}

}  // namespace
