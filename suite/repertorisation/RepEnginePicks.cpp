// The methods that pick symptoms: combine, cross, their advanced forms and elimination.
#include "suite/repertorisation/RepEngine.h"

namespace suite {

int RepEngine::CountMarkedSymptoms() {
  const auto& marks = lists_.symptomMarks;
  const int keys = static_cast<int>(marks.size());
  int picked = 0;
  for (int i = 0; i < keys; ++i) {
    const auto m = marks.find(i);
    if (m == marks.end()) continue;
    const int ticked = m->second.Ticked;
    if (ticked == kTickNone || ticked == kTickOut)
      working_.RemoveWorking(i);
    else if (ticked == kTickPicked || ticked == kTickSecondColumn)
      ++picked;
  }
  return picked;
}

// Counts the symptom's entries per remedy. Unless keepResults, a remedy's result is re-based on the counted
// symptoms: its first counted entry replaces what scoring gave it, later ones add to it. Grades count raw here.
void RepEngine::HitRemedies(int position, const RecordedSymptom& symptom, int weight, bool keepResults) {
  for (const RemedyEntry& entry : symptom.Remedies()) {
    if (entry.remedy < 0) continue;
    const int hits = counters_.Hit(entry.remedy);
    if (keepResults) continue;
    const int index = results_.IndexOf(entry.remedy);
    if (index < 0) continue;
    RepResult& r = results_.At(index);
    if (hits == 1) {
      r.hits.assign(1, {position, entry.grade});
      r.score = entry.grade * weight;
      r.count = 1;
    } else {
      if (r.hits.size() >= static_cast<std::size_t>(hits)) r.hits.resize(static_cast<std::size_t>(hits) - 1);
      r.hits.push_back({position, entry.grade});
      r.score += entry.grade * weight;
      r.count += 1;
    }
  }
}

void RepEngine::ScorePickedSymptoms() {
  FreeHitCounters();
  working_.CompactWorkingList();
  for (int i = 0; i < working_.Size(); ++i) {
    const RecordedSymptom* s = working_.Symptom(i);
    if (!s) continue;
    const auto w = lists_.symptomWeights.find(i);
    const int weight = w == lists_.symptomWeights.end() ? 1 : w->second.Weight;
    HitRemedies(i, *s, CombineWeight(weight, working_.Intensity(i)), false);
  }
}

int RepEngine::FilterByHitCount(int requiredHits, bool cross) {
  results_.Retain([&](const RepResult& r) {
    const int hits = counters_.Hits(r.remedyNumber);
    return hits > 0 && (!cross || hits == requiredHits);
  });
  return ResultCount();
}

bool RepEngine::ApplyCrossCombine(bool cross) {
  const int picked = CountMarkedSymptoms();
  if (picked <= 0) return false;
  ScorePickedSymptoms();
  FilterByHitCount(picked, cross);
  return true;
}

bool RepEngine::ApplyAdvancedStep(bool cross) {
  const int before = working_.Size();
  const int picked = CountMarkedSymptoms();
  if (picked <= 0) return false;
  FreeHitCounters();
  for (int i = 0; i < before; ++i)
    if (const RecordedSymptom* s = working_.Symptom(i)) HitRemedies(i, *s, 1, true);
  if (FilterByHitCount(picked, cross) == 0) return false;
  // The kept remedies show what the whole case gives them.
  working_.BuildWorkingList();
  return true;
}

bool RepEngine::ApplyElimination() {
  eliminated_.clear();
  const int picked = CountMarkedSymptoms();
  working_.CompactWorkingList();
  if (picked <= 0) return false;
  // The scores add up over both columns; each column's hits are counted apart.
  FreeHitCounters();
  RemedyHitCounters column;
  if (const int first = HitColumn(kTickPicked, column); first >= 1) SplitByElimination(first, false, column);
  column.Clear();
  if (const int second = HitColumn(kTickSecondColumn, column); second >= 1) SplitByElimination(second, true, column);
  return DropEliminated() != 0;
}

int RepEngine::HitColumn(int tick, RemedyHitCounters& column) {
  int symptoms = 0;
  for (int j = 0; j < working_.Size(); ++j) {
    const auto m = lists_.symptomMarks.find(j);
    const RecordedSymptom* s = working_.Symptom(j);
    if (m == lists_.symptomMarks.end() || m->second.Ticked != tick || !s) continue;
    HitRemedies(j, *s, 1, false);
    for (const RemedyEntry& entry : s->Remedies())
      if (entry.remedy >= 0) column.Hit(entry.remedy);
    ++symptoms;
  }
  return symptoms;
}

// First column: a remedy none of its symptoms names goes. Second column: a remedy goes unless every one of its
// symptoms names it; a remedy the first column dropped stays dropped.
int RepEngine::SplitByElimination(int requiredHits, bool secondPass, const RemedyHitCounters& column) {
  int kept = 0;
  for (const RepResult& r : results_.Items()) {
    const int hits = column.Hits(r.remedyNumber);
    const bool goes = secondPass ? hits != requiredHits : hits == 0;
    if (goes) SetEliminated(r.remedyNumber, true);
    if (!goes && !IsEliminated(r.remedyNumber)) ++kept;
  }
  return kept;
}

int RepEngine::DropEliminated() {
  results_.Retain([this](const RepResult& r) { return !IsEliminated(r.remedyNumber); });
  eliminated_.clear();
  return ResultCount();
}

bool RepEngine::IsEliminated(int remedyNumber) const {
  return remedyNumber >= 0 && remedyNumber < static_cast<int>(eliminated_.size()) && eliminated_[remedyNumber];
}

void RepEngine::SetEliminated(int remedyNumber, bool eliminated) {
  if (remedyNumber >= static_cast<int>(eliminated_.size()))
    eliminated_.resize(static_cast<std::size_t>(remedyNumber) + 1, 0);
  eliminated_[remedyNumber] = eliminated ? 1 : 0;
}

}  // namespace suite
