// The recorded symptoms chosen remedies cover, and the option dialog's choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "suite/extraction/SymptomCoverage.h"
#include "suite/extraction/tests/RubricFixture.h"

namespace {

using namespace suite;
using fixture::Entry;

// Entry takes the grade first and the remedy number second: Entry(1, A) + Entry(3, B) records
// remedy 5 at grade 1 and remedy 221 at grade 3 in one symptom.
SymptomPtr Symptom(const std::string& text, const std::string& remedies, int level = 2) {
  auto s = std::make_shared<RecordedSymptom>();
  s->text = text;
  s->level = level;
  s->SetRemedyBytes(remedies);
  return s;
}

TEST(SymptomCoverage, ModesKeepTheCoveredSymptoms) {
  const int A = 5, B = 221, C = 7;
  const std::vector<SymptomPtr> symptoms = {
      Symptom("both", Entry(1, A) + Entry(3, B)),
      Symptom("B at grade 2", Entry(1, A) + Entry(2, B), 3),
      Symptom("only A", Entry(4, A)),
      Symptom("A alone", Entry(2, A)),
      Symptom("C", Entry(1, C)),
  };
  struct Case {
    ExtractMode mode;
    std::vector<int> remedies;
    std::uint32_t mask;
    std::vector<std::string> rows;
    std::vector<std::string> summaries;
    bool cells;
    std::vector<std::string> shownSummaries;  // as the view shows them
  };
  // Bit g - 1 of the mask admits grade g, so 0b1101 takes grades 1, 3 and 4. Compare therefore
  // drops "B at grade 2", and its one row gives A 1 / 1 and B 1 / 3: the symptom count, then the
  // sum of the grades. SpecificPqrs finds A without another remedy in two symptoms, at grades 4
  // and 2, hence 2 / 6. Create counts the symptoms holding A, whatever else they hold.
  const std::vector<Case> cases = {
      {ExtractMode::Compare, {A, B}, 0b1101, {"both"}, {"1 / 1", "1 / 3"}, true, {"1/1", "1/3"}},  // grade 2 does not
                                                                                                   // count
      {ExtractMode::Differentiate, {A}, 63, {}, {}, true, {}},
      {ExtractMode::SpecificPqrs, {A}, 63, {"only A", "A alone"}, {"2 / 6"}, true, {"2/6"}},
      {ExtractMode::Create, {A}, 63, {"both", "B at grade 2", "only A", "A alone"}, {"4"}, false, {"4"}},
  };
  for (const Case& c : cases) {
    ExtractSelection selection;
    selection.remedies = c.remedies;
    selection.gradeMask = c.mask;
    const CoveredSymptoms covered =
        CoverRecordedSymptoms(c.mode, selection, symptoms, [](int r) { return "R" + std::to_string(r); });
    SCOPED_TRACE(std::string(ModeTitlePrefix(c.mode)));
    std::vector<std::string> rows;
    for (const ExtractRow& row : covered.result->Rows()) rows.push_back(row.text);
    EXPECT_EQ(rows, c.rows);
    // Differentiate yields no rows here, so what its summaries hold is left unchecked; its title
    // and level count are still compared.
    if (!c.rows.empty()) {
      EXPECT_EQ(covered.result->Summaries(), c.summaries);
      EXPECT_EQ(CoverageSummaries(*covered.result), c.shownSummaries);
    }
    EXPECT_EQ(covered.result->HasCells(), c.cells && !c.rows.empty());
    EXPECT_EQ(covered.result->Title(), std::string(ModeTitlePrefix(c.mode)) + kRecordedSymptomsTitle);
    EXPECT_EQ(covered.levels.size(), rows.size());
  }
}

TEST(SymptomCoverage, ViewTitlesAndHeadings) {
  // The two spaces before "Recorded" belong to the expected text, since the comparison is exact.
  EXPECT_EQ(CoverageTitle(ExtractMode::SpecificPqrs), "Single Remedy Rubrics for  Recorded Symptoms");
  EXPECT_EQ(CoverageTitle(ExtractMode::Differentiate), "Differentiate Materia Medica for  Recorded Symptoms");
  EXPECT_STREQ(CoverageCountHeading(ExtractMode::Create), "Symptom Count:");
  EXPECT_STREQ(CoverageCountHeading(ExtractMode::OneRemedyRubrics), "Symptom Count/Total Weightage:");
}

TEST(SymptomCoverage, OptionChoices) {
  // The first and third marks set bits 0 and 2, which gives 1 + 4 = 5. Five marks alone fill no
  // more than bits 0 to 4, or 31, so 63 also needs a bit from the second argument.
  EXPECT_EQ(OptionMarkMask({true, false, true, false, false}, false), 5u);
  EXPECT_EQ(OptionMarkMask({true, true, true, true, true}, true), 63u);
  EXPECT_EQ(OptionMarkMask({false, false, false, false, false}, false), 0u);

  EXPECT_FALSE(OptionOkEnabled(ExtractMode::Compare, 1));
  EXPECT_TRUE(OptionOkEnabled(ExtractMode::Compare, 2));
  EXPECT_FALSE(OptionOkEnabled(ExtractMode::Differentiate, 1));
  EXPECT_TRUE(OptionOkEnabled(ExtractMode::Create, 1));
  EXPECT_FALSE(OptionOkEnabled(ExtractMode::Complete, 0));

  const std::vector<std::string> three = {"Acon", "Bry", "Nux-v"};
  // The index counts from 0, so 1 picks "Bry", and -1 stands for no choice. Create refuses -1 when
  // several remedies are offered, while a lone remedy is taken without a choice. Compare takes the
  // whole list, and an empty list gives nullopt even with index 0.
  EXPECT_EQ(TakeOptionRemedies(ExtractMode::Create, three, 1), std::vector<std::string>{"Bry"});
  EXPECT_EQ(TakeOptionRemedies(ExtractMode::Create, three, -1), std::nullopt);
  EXPECT_EQ(TakeOptionRemedies(ExtractMode::OneRemedyRubrics, {"Acon"}, -1), std::vector<std::string>{"Acon"});
  EXPECT_EQ(TakeOptionRemedies(ExtractMode::Compare, three, -1), three);
  EXPECT_EQ(TakeOptionRemedies(ExtractMode::Complete, {}, 0), std::nullopt);
}

}  // namespace
