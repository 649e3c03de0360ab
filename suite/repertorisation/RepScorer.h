#pragma once
// Scoring: how a remedy entry's grade becomes a weight, and how the working symptoms add up into the result
// list.
#include <cstdint>
#include <optional>

#include "suite/repertorisation/RemedyCatalog.h"
#include "suite/repertorisation/RepResult.h"
#include "suite/repertorisation/RepWorkingSet.h"

namespace suite {

// The view switches that change how grades become weights.
struct ScoringSwitches {
  bool gradeScaleDown = false;    // book 3's five grades onto three
  bool gradeScaleUp = false;      // book 1's three grades onto five
  bool drugMarkSetToOne = false;  // every counted entry weighs 1
  bool drugMarkMode = false;      // only entries of the grades in gradeMask count
  std::uint32_t gradeMask = 0;    // bit g-1 for grade g
};

// The grade mask is kept as a double by the drug mark dialog; it holds an integral bit mask. Anything that is
// not a whole number in range counts as no grade at all.
std::uint32_t GradeMaskFromDouble(double mask);

// The weight of an entry of grade g in a symptom of the given book, or nothing when the entry does not count.
std::optional<int> GradeWeight(int grade, int book, const ScoringSwitches& switches);

// Weight of a symptom for scoring, from its weightage weight and its intensity.
constexpr int CombineWeight(int weight, int intensity) {
  if (weight == 1) return intensity;
  if (intensity == 1) return weight;
  return weight + intensity;
}

// Adds one working symptom into the results.
void ScoreSymptom(RepResultList& results, int position, const RecordedSymptom& symptom, int symptomWeight,
                  const ScoringSwitches& switches, const RemedyCatalog& remedies);

// Rebuilds the results from the whole working list, each symptom weighted by its weightage weight combined
// with its intensity. The weights apply whenever the weight list holds them.
void RescoreWeighted(RepResultList& results, const RepWorkingSet& working, const ScoringSwitches& switches,
                     const RemedyCatalog& remedies);

// Rebuilds the results with every symptom weighing 1; false (and no results) when the working list is empty.
bool ScoreUnweighted(RepResultList& results, const RepWorkingSet& working, const ScoringSwitches& switches,
                     const RemedyCatalog& remedies);

}  // namespace suite
