#include <gtest/gtest.h>

#include "suite/cases/SymptomListPages.h"

using namespace suite;

namespace {

// The body items of a page (column 4 numbers and column 8 texts below the heading).
std::vector<std::pair<int, std::string>> Body(const PrintPage& page) {
  std::vector<std::pair<int, std::string>> body;
  for (const PrintItem& item : page)
    if (item.column == 4 && item.line > 3)
      body.emplace_back(item.line, item.text);
    else if (item.column == 8)
      body.emplace_back(item.line, item.text);
  return body;
}

std::string TextAt(const PrintPage& page, int line, int column) {
  for (const PrintItem& item : page)
    if (item.line == line && item.column == column) return item.text;
  return "<none>";
}

}  // namespace

TEST(SymptomListPages, LongTextsAreCutAndANewPageRepeatsTheHeading) {
  const SymptomPrintHeading heading{"Mr  Ann    Lee", "1001", "Dr. Torvenhal", "14/03/2025xyz", "01/02/2025"};
  const std::string longText = std::string(70, 'a') + std::string(70, 'b') + "cc";
  const std::vector<std::string> symptoms = {"first", longText, "third", "fourth"};
  // Lines per page 14: "first" on 9, the long one on 10..12 and a free line, "third" on 14; the line after it
  // is past 14, so "fourth" starts a new page.
  const std::vector<PrintPage> pages = PlanSymptomPages(symptoms, heading, 14);
  ASSERT_EQ(pages.size(), 2u);

  EXPECT_EQ(TextAt(pages[0], 1, 17), "Mr  Ann    Lee");
  EXPECT_EQ(TextAt(pages[0], 1, 66), "1001");
  EXPECT_EQ(TextAt(pages[0], 3, 66), "14/03/2025");  // ten characters of today's date
  EXPECT_EQ(TextAt(pages[0], 6, 30), "Recorded Symptoms");
  const std::vector<std::pair<int, std::string>> first = {
      {9, " 1)"}, {9, "first"}, {10, " 2)"},  {10, std::string(70, 'a')}, {11, std::string(70, 'b')},
      {12, "cc"}, {14, " 3)"},  {14, "third"}};
  EXPECT_EQ(Body(pages[0]), first);

  EXPECT_EQ(TextAt(pages[1], 3, 66), "01/02/2025");  // the visit date, and no title
  EXPECT_EQ(TextAt(pages[1], 6, 30), "<none>");
  EXPECT_EQ(Body(pages[1]), (std::vector<std::pair<int, std::string>>{{4, " 4)"}, {4, "fourth"}}));

  // Exactly 70 characters stay on one line; nothing after the last symptom starts an empty page.
  EXPECT_EQ(Body(PlanSymptomPages({std::string(70, 'x')}, heading, 9)[0]).size(), 2u);
  EXPECT_EQ(PlanSymptomPages({"a"}, heading, 5).size(), 1u);
  EXPECT_EQ(PlanSymptomPages({}, heading, 50).size(), 1u);
}
