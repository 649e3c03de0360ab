/*
 * Keeps the symptoms being repertorised in step with the values attached to them by position.
 * Symptoms go from the case into the snapshot and from there into the working list, which pick
 * steps thin out and type weights reorder. The working list, weights and marks sit in the shared
 * lists object, while the snapshot, intensities and type weights are held here. A pick step calls
 * RemoveWorking as often as needed and then CompactWorkingList, since positions shift only in the
 * second call.
 */
#include "suite/repertorisation/RepWorkingSet.h"

#include <algorithm>
#include <functional>

namespace suite {

void RepWorkingSet::Start() {
  hasMervale_ = false;
  hasGrisenthal_ = false;
  TakeCaseSnapshot();
  BuildWorkingList();
  ResetWeights();
}

void RepWorkingSet::TakeCaseSnapshot() {
  snapshot_.clear();
  // Nulls are left out because AddToSnapshot and BuildWorkingList dereference each snapshot entry
  // unchecked.
  for (const auto& s : case_.recorded)
    if (s) snapshot_.push_back(s);
}

bool RepWorkingSet::AddToSnapshot(const SymptomPtr& symptom) {
  if (!symptom) return false;
  for (const auto& s : snapshot_)
    if (s->text == symptom->text) return false;
  snapshot_.push_back(symptom);
  return true;
}

void RepWorkingSet::BuildWorkingList() {
  // The old list is kept until the new one is in place, because weights and marks are still keyed
  // by its positions and FollowSymptoms needs both lists to translate them.
  const std::vector<SymptomPtr> before = std::move(lists_.workingSymptoms);
  lists_.workingSymptoms = snapshot_;
  FollowSymptoms(before);
  for (const auto& s : snapshot_) {
    if (s->book == kBookMervale) hasMervale_ = true;
    if (s->book == kBookGrisen) hasGrisenthal_ = true;
  }
  EnsureArrays(Size());
}

int RepWorkingSet::WorkingCount() const {
  return static_cast<int>(std::count_if(lists_.workingSymptoms.begin(), lists_.workingSymptoms.end(),
                                        [](const SymptomPtr& s) { return s != nullptr; }));
}

const RecordedSymptom* RepWorkingSet::Symptom(int position) const {
  if (position < 0 || position >= Size()) return nullptr;
  return lists_.workingSymptoms[position].get();
}

void RepWorkingSet::RemoveWorking(int position) {
  if (position >= 0 && position < Size()) lists_.workingSymptoms[position] = nullptr;
}

void RepWorkingSet::CompactWorkingList() {
  std::vector<int> from;
  for (int p = 0; p < Size(); ++p)
    if (lists_.workingSymptoms[p]) from.push_back(p);
  // Equal sizes mean there was no gap, so every symptom already stands at its place.
  if (static_cast<int>(from.size()) != Size()) Rearrange(from);
}

// Both lists must take the copy: FollowSymptoms matches by pointer, so with only the snapshot
// changed the next BuildWorkingList would drop the symptom's weight and mark.
void RepWorkingSet::ReplaceSymptom(const SymptomPtr& old, const SymptomPtr& replacement) {
  std::replace(snapshot_.begin(), snapshot_.end(), old, replacement);
  std::replace(lists_.workingSymptoms.begin(), lists_.workingSymptoms.end(), old, replacement);
}

void RepWorkingSet::ReorderByTypeWeight() {
  std::vector<int> from;
  for (int p = 0; p < Size(); ++p)
    if (lists_.workingSymptoms[p]) from.push_back(p);
  // Equal weights keep their list order: type weights 1, 3, 3 give the old positions 1, 2, 0.
  std::stable_sort(from.begin(), from.end(), [this](int a, int b) { return TypeWeight(a) > TypeWeight(b); });
  Rearrange(from);
}

void RepWorkingSet::Rearrange(const std::vector<int>& from) {
  const int n = static_cast<int>(from.size());
  // The loop below reads and writes intensities by index without a check, so the array must first
  // cover the whole old list.
  EnsureArrays(Size());
  std::vector<SymptomPtr> symptoms(n);
  std::map<int, SymptomWeight> weights;
  std::map<int, SymptomMark> marks;
  // Intensities past the new end keep their values, as the type weights all do: the type weights stay in the
  // order of the list they were filled for, which the next derivation of the working list restores.
  std::vector<int> intensity = intensity_;
  for (int q = 0; q < n; ++q) {
    const int p = from[q];
    symptoms[q] = lists_.workingSymptoms[p];
    // Copied only when present, so a symptom without a weight does not gain an entry by being
    // moved.
    if (auto w = lists_.symptomWeights.find(p); w != lists_.symptomWeights.end()) {
      weights[q] = w->second;
      weights[q].Index = q;
    }
    if (auto m = lists_.symptomMarks.find(p); m != lists_.symptomMarks.end()) {
      marks[q] = m->second;
      marks[q].Index = q;
    }
    intensity[q] = intensity_[p];
  }
  lists_.workingSymptoms = std::move(symptoms);
  lists_.symptomWeights = std::move(weights);
  lists_.symptomMarks = std::move(marks);
  intensity_ = std::move(intensity);
}

namespace {

template <typename Entry>
std::map<int, Entry> Rekeyed(const std::map<int, Entry>& entries, const std::function<int(int)>& newPosition) {
  std::map<int, Entry> moved;
  for (const auto& [p, entry] : entries) {
    const int q = newPosition(p);
    if (q < 0) continue;
    moved[q] = entry;
    moved[q].Index = q;
  }
  return moved;
}

}  // namespace

void RepWorkingSet::FollowSymptoms(const std::vector<SymptomPtr>& before) {
  const std::vector<SymptomPtr>& now = lists_.workingSymptoms;
  if (before == now) return;
  // Maps an old position to the symptom's place in the new list, or to -1, which makes Rekeyed
  // drop the entry.
  const std::function<int(int)> newPosition = [&](int p) {
    // A gap is a symptom a pick step took out of this same list: its entry stays at its place.
    if (p < 0 || p >= int(before.size()) || !before[std::size_t(p)]) return p >= 0 && p < Size() ? p : -1;
    const auto found = std::find(now.begin(), now.end(), before[std::size_t(p)]);
    return found == now.end() ? -1 : int(found - now.begin());
  };
  lists_.symptomWeights = Rekeyed(lists_.symptomWeights, newPosition);
  lists_.symptomMarks = Rekeyed(lists_.symptomMarks, newPosition);
}

// Grows the arrays to at least n + 1 entries and never shrinks them, so existing values survive a
// shorter list.
void RepWorkingSet::EnsureArrays(int n) {
  const auto size = static_cast<std::size_t>(n) + 1;
  if (intensity_.size() < size) intensity_.resize(size, 1);
  if (typeWeight_.size() < size) typeWeight_.resize(size, 1);
}

int RepWorkingSet::Intensity(int position) const {
  return position >= 0 && position < static_cast<int>(intensity_.size()) ? intensity_[position] : 1;
}

void RepWorkingSet::SetIntensity(int position, int value) {
  if (position < 0) return;
  EnsureArrays(position + 1);
  intensity_[position] = value;
}

int RepWorkingSet::TypeWeight(int position) const {
  return position >= 0 && position < static_cast<int>(typeWeight_.size()) ? typeWeight_[position] : 1;
}

void RepWorkingSet::SetTypeWeight(int position, int value) {
  if (position < 0) return;
  EnsureArrays(position + 1);
  typeWeight_[position] = value;
}

void RepWorkingSet::ResetWeights() {
  EnsureArrays(Size());
  std::fill(intensity_.begin(), intensity_.end(), 1);
  std::fill(typeWeight_.begin(), typeWeight_.end(), 1);
}

void RepWorkingSet::UseTypeWeights() {
  // Intensities are taken before the reorder, while positions still match the type weights. With
  // type weights 1, 3 for symptoms A, B the list becomes B, A with intensities 3, 1; copying
  // afterwards would give B the 1.
  for (int p = 0; p < Size(); ++p) SetIntensity(p, TypeWeight(p));
  ReorderByTypeWeight();
  lists_.symptomWeights.clear();
}

}  // namespace suite
