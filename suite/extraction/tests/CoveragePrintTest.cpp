// The symptoms covered printout's page plan and the case viewer's full-name list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "suite/extraction/CoveragePrint.h"
#include "suite/extraction/FullDrugList.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;

// The width depends on the remedy count in steps: 60 up to five remedies, 45 up to ten, 30 for
// eleven and twelve.
TEST(CoveragePrint, TextWidthByRemedyCount) {
  const std::vector<std::pair<int, int>> cases = {{1, 60}, {5, 60}, {6, 45}, {10, 45}, {11, 30}, {12, 30}};
  for (auto [remedies, width] : cases) EXPECT_EQ(CoveragePrintWidth(remedies), width) << remedies;
  EXPECT_EQ(CoverageGradeColumn(30, 2), 41);
}

TEST(CoveragePrint, TwelveRemediesWrapAtThirtyAndIndentByLevel) {
  const std::string seventy(70, 'x');
  const CoveragePrintPlan plan = PlanCoveragePrint(12, {seventy, "short"}, 100);
  EXPECT_EQ(plan.width, 30);
  ASSERT_EQ(plan.remedies.size(), 12u);
  EXPECT_EQ(plan.remedies.front().line, 8);
  EXPECT_EQ(plan.remedies.back().line, 19);
  EXPECT_EQ(plan.firstRule.line, 23);  // the list ends at line 20
  EXPECT_EQ(plan.columnHeads.line, 24);
  EXPECT_EQ(plan.secondRule.line, 26);
  ASSERT_EQ(plan.rows.size(), 2u);
  EXPECT_EQ(plan.rows[0].texts, (std::vector<std::string>{std::string(30, 'x'), std::string(30, 'x'), "xxxxxxxxxx"}));
  EXPECT_EQ(plan.rows[0].pieces.front().line, 27);
  EXPECT_EQ(plan.rows[0].pieces.back().line, 29);
  EXPECT_EQ(plan.rows[1].pieces.front().line, 30);
  EXPECT_EQ(plan.lastRule.line, 32);
  EXPECT_EQ(plan.pageCount, 1);
}

TEST(CoveragePrint, PastTheLastLineGoesOnAtLineOne) {
  const CoveragePrintPlan empty = PlanCoveragePrint(0, {}, 40);
  EXPECT_EQ(empty.firstRule.line, 11);  // no remedy: the list "ends" at line 8
  EXPECT_EQ(empty.secondRule.line, 14);

  const std::vector<std::string> rows(30, "symptom");
  const CoveragePrintPlan plan = PlanCoveragePrint(2, rows, 20);
  EXPECT_EQ(plan.secondRule.line, 16);
  EXPECT_EQ(plan.rows[3].pieces[0].line, 20);
  EXPECT_EQ(plan.rows[4].pieces[0].page, 1);
  EXPECT_EQ(plan.rows[4].pieces[0].line, 1);
  EXPECT_EQ(plan.rows.back().pieces[0].page, 2);
  EXPECT_EQ(plan.pageCount, plan.lastRule.page + 1);
}

// The match is exact and respects case, so "ACON" and the prefix "Nux" find nothing. The last line
// has no line feed and must still be found.
TEST(FullDrugList, ExactAbbreviationFromTheGivenFolder) {
  platform::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which closes the file before the
  // lookups open it.
  std::ofstream(dir.Path() / "FULLDRUG.TXT", std::ios::binary)
      << "Acon*Aconitum napellus\r\nacon*Lower case\r\nNux-v*Nux vomica";
  std::string error;
  struct Case {
    const char* abbreviation;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{
           {"Acon", "Aconitum napellus"}, {"acon", "Lower case"}, {"Nux-v", "Nux vomica"}, {"ACON", ""}, {"Nux", ""}})
    EXPECT_EQ(FindFullDrugName(dir.Path(), c.abbreviation, error), std::string(c.name)) << c.abbreviation;
  EXPECT_TRUE(error.empty());
  // A file that cannot be opened gives nullopt and a message, while an unknown abbreviation gives
  // an empty name and no message.
  EXPECT_EQ(FindFullDrugName(dir.Path() / "none", "Acon", error), std::nullopt);
  EXPECT_EQ(error, "Error opening file");
}

}  // namespace
