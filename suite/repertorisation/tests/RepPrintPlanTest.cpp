/*
 * Pins down how a remedy range and a symptom list are cut into printed pages, how the typed FROM
 * and TO texts are accepted or refused, and how the printed title names the active methods. Pages
 * hold at most 15 remedy columns and 20 symptom rows. Page plans go through one shared comparison
 * that checks both the index windows and the captions built from them, so an offset that no longer
 * matches its caption shows up.
 */
#include <gtest/gtest.h>

#include "suite/repertorisation/RepPrintPlan.h"
#include "suite/repertorisation/RepTableLayout.h"

namespace suite {
namespace {

// One expected page. The first remedy and first symptom count from 0, while the captions count
// from 1: firstRemedy 15 with one column is captioned "Remedies 16 to 16".
struct PageRow {
  int firstRemedy, columns, firstSymptom, rows;
  const char* symptomRange;
  const char* remedyRange;
  const char* pageText;
};

// The size check is an ASSERT because the loop indexes both lists. It leaves only this helper, so
// the calling test still runs its remaining checks.
void ExpectPages(const RepPrintPlan& plan, const std::vector<PageRow>& expected) {
  ASSERT_EQ(plan.pages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RepPrintPage& p = plan.pages[i];
    const PageRow& e = expected[i];
    SCOPED_TRACE(e.pageText);
    EXPECT_EQ(p.number, int(i) + 1);
    EXPECT_EQ(p.firstRemedy, e.firstRemedy);
    EXPECT_EQ(p.remedyColumns, e.columns);
    EXPECT_EQ(p.firstSymptom, e.firstSymptom);
    EXPECT_EQ(p.symptomRows, e.rows);
    EXPECT_EQ(p.symptomRange, e.symptomRange);
    EXPECT_EQ(p.remedyRange, e.remedyRange);
    EXPECT_EQ(p.pageText, e.pageText);
  }
}

TEST(RepPrintPlan, RemedyPagesOutsideSymptomPages) {
  // 16 remedies by 21 symptoms: remedies 1-15 on pages 1 and 2, remedy 16 on 3 and 4; symptom 21 alone.
  const RepPrintPlan plan = PlanRepPrint({1, 16, false, 0}, 21, 16);
  ExpectPages(plan, {{0, 15, 0, 20, "Symptoms 1 to 20", "Remedies 1 to 15", "page 1 of 4"},
                     {0, 15, 20, 1, "Symptoms 21 to 21", "Remedies 1 to 15", "page 2 of 4"},
                     {15, 1, 0, 20, "Symptoms 1 to 20", "Remedies 16 to 16", "page 3 of 4"},
                     {15, 1, 20, 1, "Symptoms 21 to 21", "Remedies 16 to 16", "page 4 of 4"}});
  EXPECT_EQ(plan.totalSymptoms, "Total Symptoms :  21");
  EXPECT_EQ(plan.totalRemedies, "Total Remedies :  16");

  // FROM = TO: one remedy column per symptom page.
  ExpectPages(PlanRepPrint({7, 7, false, 0}, 5, 30),
              {{6, 1, 0, 5, "Symptoms 1 to 5", "Remedies 7 to 7", "page 1 of 1"}});
}

// The column count stays 15 even though only 8 of the 12 remedies lie beyond scroll position 4.
// The 45 symptoms split into 20 + 20 + 5 rows.
TEST(RepPrintPlan, ScreenPrintTakesFifteenColumnsFromTheScrollPositionOverEverySymptomPage) {
  const RepPrintRange screen{0, 0, true, 4};
  ExpectPages(PlanRepPrint(screen, 45, 12), {{4, 15, 0, 20, "Symptoms 1 to 20", "Screen Print", "page 1 of 3"},
                                             {4, 15, 20, 20, "Symptoms 21 to 40", "Screen Print", "page 2 of 3"},
                                             {4, 15, 40, 5, "Symptoms 41 to 45", "Screen Print", "page 3 of 3"}});
}

TEST(RepPrintPlan, RangeChecksInTheirOrder) {
  using R = RangeRefusal;
  const std::string more = "Selected range of Remedies is \nmore than the total no. of Remedies";
  const std::string order = "FROM REMEDY must be less than \nor equal to TO REMEDY.";
  struct Case {
    const char *from, *to;
    int total;
    std::optional<R> refusal;
  };
  // The inputs are chosen so that some break two rules at once, and the expected refusal shows
  // which check wins. With an empty FROM and "x" as TO, the non-numeric TO is reported. Zero is
  // refused with the "negative" wording, and a leading plus sign is accepted.
  const Case cases[] = {
      {"1", "15", 0, R{more, R::To}},  // no result: the default TO is too big
      {"1", "15", 20, std::nullopt},
      {"3", "3", 20, std::nullopt},
      {"+2", "5", 20, std::nullopt},
      {"0", "5", 20, R{"FROM REMEDY number can not be negative .", R::From}},
      {"-1", "5", 20, R{"FROM REMEDY number can not be negative .", R::From}},
      {"1", "-5", 20, R{"TO REMEDY number can not be negative .", R::To}},
      {"1", "", 20, R{"Please enter proper range.", R::To, false}},
      {"", "x", 20, R{"Please Enter Numeric Values Only", R::To}},  // TO is looked at first
      {"", "5", 20, R{"Please enter proper range.", R::From, false}},
      {"2a", "5", 20, R{"Please Enter Numeric Values Only", R::From}},
      {"6", "5", 20, R{order, R::From}},
      {"1", "21", 20, R{more, R::To}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    // An accepted range compares equal to an empty optional; otherwise text, field and flag must
    // all match.
    EXPECT_EQ(CheckPrintRange(c.from, c.to, c.total), c.refusal);
  }
}

TEST(RepPrintPlan, PrintedMethodTitle) {
  RepMethodFlags flags;
  flags.MethodWeightage = true;
  flags.MethodCross = true;
  EXPECT_EQ(ComposePrintTitle(flags), "Weightage+Cross");
  flags = RepMethodFlags{};
  flags.MethodGrisenthal = true;
  flags.MethodAuthorFilter = true;
  EXPECT_EQ(ComposePrintTitle(flags), "Grisenthal+Author Filter");
}

}  // namespace
}  // namespace suite
