#pragma once
// Which of the case's recorded symptoms chosen remedies cover: the extraction engine's keep rules applied to
// the symptoms as if they were the rubrics of one chapter, each a main rubric of its own, and the choices of
// the option dialog that set the run up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/RecordedSymptom.h"
#include "suite/extraction/RepExtractor.h"

namespace suite {

inline constexpr const char* kRecordedSymptomsTitle = "Recorded Symptoms";

struct CoveredSymptoms {
  std::unique_ptr<CRepExtractor> result;  // rows: the covered symptoms in recording order
  std::vector<int> levels;                // each row's own level, for drawing
  std::vector<int> recorded;              // each row's position among the symptoms
};

// Runs `mode` over `symptoms`; a mode outside the option dialog's (3 and 7) keeps nothing.
CoveredSymptoms CoverRecordedSymptoms(ExtractMode mode, const ExtractSelection& selection,
                                      const std::vector<SymptomPtr>& symptoms, RemedyAbbreviation abbreviation);

// The view's title: the mode's prefix ("Compare Materia Medica for  ") and "Recorded Symptoms".
std::string CoverageTitle(ExtractMode mode);
// The view's summaries: Create one, the covered count ("%d"); the other modes one per remedy, its covered count
// and grade total ("%d/%d").
std::vector<std::string> CoverageSummaries(const CRepExtractor& result);
// The heading of the summary line and of the printout's remedy list.
const char* CoverageCountHeading(ExtractMode mode);

// The option dialog's grade boxes One to Five and All: "All" counts grades 1 to 6 (63), else the checked ones.
std::uint32_t OptionMarkMask(const std::vector<bool>& oneToFive, bool all);
// Compare and Differentiate need two chosen remedies, the other modes one.
bool OptionOkEnabled(ExtractMode mode, int chosen);
// The remedies a mode takes from the chosen list: all of them for Complete, Compare and Differentiate; for the
// one-remedy modes the only one, else the selected one (-1: none). nullopt when there is nothing to take.
std::optional<std::vector<std::string>> TakeOptionRemedies(ExtractMode mode, const std::vector<std::string>& chosen,
                                                           int selected);

}  // namespace suite
