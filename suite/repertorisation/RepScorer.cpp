/*
 * Turns the grades of the working symptoms' remedy entries into scores, counts and hits. Both
 * rebuild functions clear the list and pass each symptom through ScoreSymptom, which asks
 * GradeWeight whether and how much an entry counts. They differ only in the symptom weight they
 * hand over.
 */
#include "suite/repertorisation/RepScorer.h"

#include <cmath>

namespace suite {

std::uint32_t GradeMaskFromDouble(double mask) {
  // The range is tested before the cast, because converting a double that uint32 cannot hold is
  // undefined.
  if (!std::isfinite(mask) || mask < 0 || mask >= 4294967296.0) return 0;
  return static_cast<std::uint32_t>(mask);
}

namespace {

// Book 1 grades 1..3 on the five-grade scale.
int ScaleUp(int g) {
  switch (g) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    default: return g;
  }
}

// Book 3 grades 1..5 on the three-grade scale.
int ScaleDown(int g) {
  switch (g) {
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return g;
  }
}

}  // namespace

std::optional<int> GradeWeight(int grade, int book, const ScoringSwitches& s) {
  // Mask 5 has bits 0 and 2 set, so grades 1 and 3 count at their own value and the rest are
  // dropped. The 1..32 test keeps the shift defined. With Set To One on, the mask is not
  // consulted.
  if (s.drugMarkMode && !s.drugMarkSetToOne) {
    const bool marked = grade >= 1 && grade <= 32 && (s.gradeMask & (std::uint32_t{1} << (grade - 1))) != 0;
    if (!marked) return std::nullopt;
    return grade;
  }
  if (!s.gradeScaleDown && !s.gradeScaleUp && s.drugMarkSetToOne) return 1;
  if (!s.gradeScaleDown && s.gradeScaleUp && !s.drugMarkSetToOne && book == kBookMervale) return ScaleUp(grade);
  if (s.gradeScaleDown && !s.gradeScaleUp && !s.drugMarkSetToOne && book == kBookGrisen) return ScaleDown(grade);
  return grade;
}

void ScoreSymptom(RepResultList& results, int position, const RecordedSymptom& symptom, int symptomWeight,
                  const ScoringSwitches& switches, const RemedyCatalog& remedies) {
  for (const RemedyEntry& entry : symptom.Remedies()) {
    if (entry.remedy < 0) continue;
    const auto t = GradeWeight(entry.grade, symptom.book, switches);
    if (!t) continue;
    int index = results.IndexOf(entry.remedy);
    if (index < 0) index = results.Add(entry.remedy, remedies.Abbreviation(entry.remedy));
    // Fetched by index after Add, which may have moved the results.
    RepResult& r = results.At(index);
    r.score += *t * symptomWeight;
    r.count += 1;
    // The hit keeps the weight without the symptom's factor: weight 3 in a symptom weighing 2 adds
    // 6 to the score but records 3.
    r.hits.push_back({position, *t});
  }
}

void RescoreWeighted(RepResultList& results, const RepWorkingSet& working, const ScoringSwitches& switches,
                     const RemedyCatalog& remedies) {
  results.Clear();
  const int n = working.Size();
  // Symptoms without a weight entry stay at 1. The extra slot lets Index reach n without writing
  // past the end.
  std::vector<int> weight(static_cast<std::size_t>(n) + 1, 1);
  for (const auto& [key, entry] : working.Lists().symptomWeights)
    if (key >= 0 && key < n && entry.Index >= 0 && entry.Index <= n) weight[entry.Index] = entry.Weight;
  for (int i = 0; i < n; ++i)
    if (const RecordedSymptom* s = working.Symptom(i))
      ScoreSymptom(results, i, *s, CombineWeight(weight[i], working.Intensity(i)), switches, remedies);
}

bool ScoreUnweighted(RepResultList& results, const RepWorkingSet& working, const ScoringSwitches& switches,
                     const RemedyCatalog& remedies) {
  // Cleared before the empty check, so a false return also leaves no old results behind.
  results.Clear();
  if (working.WorkingCount() == 0) return false;
  for (int i = 0; i < working.Size(); ++i)
    if (const RecordedSymptom* s = working.Symptom(i)) ScoreSymptom(results, i, *s, 1, switches, remedies);
  return true;
}

}  // namespace suite
