/*
 * Tests the page plan and the text file of a symptom list. The plan tests pick texts out by page,
 * line or title flag and compare them with positions worked out by hand, using a small page length
 * to force page breaks. The last test compares the whole text file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "lumetra/patients/SymptomListPages.h"

using namespace lumetra;

namespace {

// The two dates differ so that a test can tell which one a page's heading shows.
const SymptomListHeading kHeading{"Mrs.  Lena    Fairholm", "4", "Anselm K. Darrow", "14/12/2026", "01/02/2003"};

std::vector<PrintedText> OnPage(const std::vector<PrintedText>& plan, int page) {
  std::vector<PrintedText> texts;
  for (const PrintedText& t : plan)
    if (t.page == page) texts.push_back(t);
  return texts;
}

}  // namespace

TEST(SymptomListPagesTest, SymptomsAreNumberedFromLineNineAndLongTextsSplitIntoPiecesOf70) {
  const std::string longText = std::string(70, 'a') + std::string(71, 'b');  // 141 characters: three pieces
  const auto plan = PlanSymptomListPages(kHeading, {"[Mervale ][Mind]ANXIETY", longText}, 60);
  ASSERT_EQ(PageCount(plan), 1);
  const auto title = std::find_if(plan.begin(), plan.end(), [](const PrintedText& t) { return t.title; });
  ASSERT_NE(title, plan.end());
  EXPECT_EQ(title->text, "Recorded Symptoms");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::pair{title->line, title->column}), (std::pair{6, 30}));

  std::vector<std::tuple<int, int, std::string>> body;
  for (const PrintedText& t : plan)
    if (t.line >= 9) body.emplace_back(t.line, t.column, t.text);
  const std::vector<std::tuple<int, int, std::string>> expected = {{9, 4, " 1)"},
                                                                   {9, 8, "[Mervale ][Mind]ANXIETY"},
                                                                   {11, 4, " 2)"},
                                                                   {11, 8, std::string(70, 'a')},
                                                                   {12, 8, std::string(70, 'b')},
                                                                   {13, 8, "b"}};
  EXPECT_EQ(body, expected);
}

TEST(SymptomListPagesTest, LaterPagesRepeatTheHeadingWithTheVisitDateAndStartAtLineFour) {
  const std::vector<std::string> symptoms(6, "RUBRIC");
  const auto plan =
      PlanSymptomListPages(kHeading, symptoms, 10);  // one symptom fits on the first page, four on the second
  EXPECT_EQ(PageCount(plan), 3);
  const auto second = OnPage(plan, 1);
  // The title belongs to the first page alone, though the rest of the heading is repeated.
  EXPECT_TRUE(std::none_of(second.begin(), second.end(), [](const PrintedText& t) { return t.title; }));
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const PrintedText& t) { return t.text == "01/02/2003"; }));
  EXPECT_TRUE(
      std::any_of(second.begin(), second.end(), [](const PrintedText& t) { return t.text == " 2)" && t.line == 4; }));
  const auto first = OnPage(plan, 0);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const PrintedText& t) { return t.text == "14/12/2026"; }));
  const auto third = OnPage(plan, 2);
  EXPECT_TRUE(std::any_of(third.begin(), third.end(), [](const PrintedText& t) { return t.text == " 6)"; }));
}

// The repeated spaces in the name must survive, and the last symptom also ends with CR LF.
TEST(SymptomListPagesTest, TextFileHasTheHeadingThenOneSymptomALine) {
  EXPECT_EQ(SymptomListText("Mrs.  Lena    Fairholm", "01/02/2003", "Anselm K. Darrow", {"ONE", "TWO"}),
            "       KESTROM LUMETRA 8.0\r\n"
            "       ------------------- \r\n"
            "Patient Name :Mrs.  Lena    Fairholm  Date: 01/02/2003\r\n"
            "Physician Name: Anselm K. Darrow\r\n"
            "\r\n"
            "ONE\r\nTWO\r\n");
}
