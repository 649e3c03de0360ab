/*
 * Runs the extraction engine over a case's symptoms by presenting them as main rubrics, then leads
 * the kept rows back to the symptoms they came from. CoverRecordedSymptoms does the run, and the
 * title, heading and summary functions word its outcome for display. The remaining functions turn
 * the option dialog's state into a grade mask, an OK state and the remedies to use. They share no
 * state and depend on their arguments alone.
 */
#include "suite/extraction/SymptomCoverage.h"

namespace suite {

CoveredSymptoms CoverRecordedSymptoms(ExtractMode mode, const ExtractSelection& selection,
                                      const std::vector<SymptomPtr>& symptoms, RemedyAbbreviation abbreviation) {
  std::vector<RubricRecord> rubrics;
  std::vector<int> levels, positions;
  for (std::size_t i = 0; i < symptoms.size(); ++i) {
    // Null symptoms are skipped, so rubric numbers can fall behind symptom positions. The two side
    // lists grow together with the rubrics to keep the way back.
    if (!symptoms[i]) continue;
    RubricRecord rubric;
    rubric.level = 2;  // no symptom is another's parent
    rubric.text = symptoms[i]->text;
    rubric.remedies = symptoms[i]->RemedyBytes();
    rubrics.push_back(std::move(rubric));
    levels.push_back(symptoms[i]->level);
    positions.push_back(int(i));
  }
  CoveredSymptoms covered;
  covered.result =
      std::make_unique<CRepExtractor>(mode, kRecordedSymptomsTitle, "", "", selection, std::move(abbreviation));
  const bool known = mode != ExtractMode::SingleDrug && mode != ExtractMode::SingleRemedyRubrics;
  // On an early return the caller still gets the extractor, with both side lists empty.
  if (covered.result->EncodeRemedies() || !known) return covered;
  covered.result->Run(rubrics);
  for (const ExtractRow& row : covered.result->Rows()) {
    // A row's rubric number indexes the side lists, not the symptoms. For symptoms A, null, B the
    // positions are {0, 2}, so a row for rubric 1 is recorded as 2.
    covered.levels.push_back(levels[std::size_t(row.rubric)]);
    covered.recorded.push_back(positions[std::size_t(row.rubric)]);
  }
  return covered;
}

std::string CoverageTitle(ExtractMode mode) {
  const char* prefix = "Complete Materia Medica for  ";
  switch (mode) {
    case ExtractMode::Differentiate: prefix = "Differentiate Materia Medica for  "; break;
    case ExtractMode::Compare: prefix = "Compare Materia Medica for  "; break;
    case ExtractMode::SpecificPqrs: prefix = "Single Remedy Rubrics for  "; break;
    case ExtractMode::Create: prefix = "Create Materia Medica for  "; break;
    case ExtractMode::OneRemedyRubrics: prefix = "One Remedy Rubrics for  "; break;
    default: break;
  }
  return prefix + std::string(kRecordedSymptomsTitle);
}

std::vector<std::string> CoverageSummaries(const CRepExtractor& result) {
  const std::vector<int>& counts = result.CoveredCounts();
  const std::vector<int>& totals = result.GradeTotals();
  std::vector<std::string> summaries;
  if (result.Mode() == ExtractMode::Create) {
    if (!counts.empty()) summaries.push_back(std::to_string(counts[0]));
    return summaries;
  }
  // Stops at the shorter list, so a slot lacking a count or a total gets no summary. Count 3 with
  // total 7 gives "3/7".
  for (std::size_t slot = 0; slot < counts.size() && slot < totals.size(); ++slot)
    summaries.push_back(std::to_string(counts[slot]) + "/" + std::to_string(totals[slot]));
  return summaries;
}

const char* CoverageCountHeading(ExtractMode mode) {
  return mode == ExtractMode::Create ? "Symptom Count:" : "Symptom Count/Total Weightage:";
}

std::uint32_t OptionMarkMask(const std::vector<bool>& oneToFive, bool all) {
  if (all) return 63;
  std::uint32_t mask = 0;
  // Grade g sets bit g - 1: boxes One and Three give 1 + 4 = 5. All five boxes give 31, which
  // still lacks the bit for grade 6 that "All" adds.
  for (std::size_t g = 0; g < oneToFive.size() && g < 5; ++g)
    if (oneToFive[g]) mask |= 1u << g;
  return mask;
}

bool OptionOkEnabled(ExtractMode mode, int chosen) {
  const bool two = mode == ExtractMode::Compare || mode == ExtractMode::Differentiate;
  return chosen >= (two ? 2 : 1);
}

std::optional<std::vector<std::string>> TakeOptionRemedies(ExtractMode mode, const std::vector<std::string>& chosen,
                                                           int selected) {
  if (chosen.empty()) return std::nullopt;
  if (!IsSingleSlotMode(mode)) return chosen;
  // A lone remedy needs no selection, so this comes before the range test: one name with selected
  // -1 is taken, two names with -1 give nullopt.
  if (chosen.size() == 1) return chosen;
  if (selected < 0 || selected >= int(chosen.size())) return std::nullopt;
  return std::vector<std::string>{chosen[std::size_t(selected)]};
}

}  // namespace suite
