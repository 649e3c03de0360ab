// The Symptom Covered split of the working symptoms for one remedy and the line plan of its printout.
#include <gtest/gtest.h>

#include <memory>

#include "suite/repertorisation/SymptomCoverage.h"

namespace suite {
namespace {

// Each remedy entry gives the grade first and the remedy second, so {3, 5} is remedy 5 in grade 3.
SymptomPtr Symptom(int book, std::string text, std::vector<RemedyEntry> remedies, int style = 0) {
  auto s = std::make_shared<RecordedSymptom>();
  s->book = book;
  s->text = std::move(text);
  s->style = style;
  s->SetRemedies(std::move(remedies));
  return s;
}

TEST(SymptomCoverage, SplitsByRemedyWithTheFirstGrade) {
  struct Case {
    const char* name;
    std::vector<SymptomPtr> symptoms;
    std::vector<std::string> covered;
    std::vector<std::string> notCovered;
  };
  // The first bracket of the stored text is replaced by the short form of the book number, so book
  // 4 turns "[HAVERELL ]" into "[HV]". Covered lines end with the grade in parentheses, the others
  // carry none.
  const Case cases[] = {
      {"no remedies", {Symptom(4, "[HAVERELL ] [Mind] ANXIETY", {})}, {}, {"[HV] [Mind] ANXIETY"}},
      {"remedy twice: first grade",
       {Symptom(1, "[MERVALE ] [Mind] FEAR", {{2, 7}, {3, 5}, {1, 5}})},
       {"[MV] [Mind] FEAR (3)"},
       {}},
      {"no ']' is left out, unknown book blank",
       {Symptom(4, "plain text", {{1, 5}}), Symptom(40, "[X ] [Head] PAIN", {{2, 5}})},
       {"[ ] [Head] PAIN (2)"},
       {}},
      {"case order kept in both lists",
       {Symptom(21, "[U] a", {{1, 5}}), Symptom(3, "[G] b", {{1, 6}}), Symptom(11, "[C] c", {{4, 5}})},
       {"[UR] a (1)", "[C] c (4)"},
       {"[GT] b"}},
  };
  // Every row is split for remedy 5; entries of other remedies must not count as cover.
  for (const Case& c : cases) {
    const CoverageSplit split = SplitCoverage(c.symptoms, 5);
    std::vector<std::string> covered, notCovered;
    for (const CoverageLine& l : split.covered) covered.push_back(l.text);
    for (const CoverageLine& l : split.notCovered) notCovered.push_back(l.text);
    EXPECT_EQ(covered, c.covered) << c.name;
    EXPECT_EQ(notCovered, c.notCovered) << c.name;
  }
  // The style of the symptom has to travel with its line.
  EXPECT_EQ(SplitCoverage({Symptom(1, "[M] x", {{1, 5}}, 3)}, 5).covered.at(0).style, 3);
}

TEST(SymptomCoverage, PrintPlanWrapsWholeTextsAndBreaksPages) {
  // Four full pieces of 70 characters and the remaining 20 make up the 300.
  const std::string longText(300, 'x');  // five pieces: the last of 20 characters
  CoveragePrintCursor cursor{0, 10};
  const auto plan = PlanCoveragePrint({"short", longText}, cursor, 12);
  ASSERT_EQ(plan.size(), 6u);
  EXPECT_EQ(plan[0].number, " 1.");
  EXPECT_EQ(plan[1].number, " 2.");
  // Only the first piece of a text carries its number; continuation lines leave it empty.
  EXPECT_EQ(plan[2].number, "");
  std::string rebuilt;
  // Starts at 1 to skip "short"; joining the pieces shows that wrapping loses no character.
  for (std::size_t i = 1; i < plan.size(); ++i) rebuilt += plan[i].text;
  EXPECT_EQ(rebuilt, longText);
  // Lines 10, 11, 12 on the first page, then 1, 2, 3 on the next.
  const int pages[] = {0, 0, 0, 1, 1, 1}, lines[] = {10, 11, 12, 1, 2, 3};
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].page, pages[i]) << i;
    EXPECT_EQ(plan[i].line, lines[i]) << i;
  }
  // The cursor is left on the next free line, so a following block can continue from there.
  EXPECT_EQ(cursor.page, 1);
  EXPECT_EQ(cursor.line, 4);
}

}  // namespace
}  // namespace suite
