#pragma once
// The working set of a repertorisation view: a snapshot of the symptoms to repertorise, the working list the
// methods thin out or reorder, and the per-symptom intensity and type weight arrays. The recorded case is never
// changed here.
#include <vector>

#include "suite/repertorisation/RepWorkingLists.h"

namespace suite {

class RepWorkingSet {
 public:
  RepWorkingSet(const RecordedCase& recorded, RepWorkingLists& lists) : case_(recorded), lists_(lists) {}

  const RecordedCase& Case() const { return case_; }

  RepWorkingLists& Lists() { return lists_; }
  const RepWorkingLists& Lists() const { return lists_; }

  // View start: clears the book flags, takes the case, derives the working list, every weight 1.
  void Start();

  // The snapshot is the case in case order, or what a symptom-choosing method put there.
  void TakeCaseSnapshot();
  void ClearSnapshot() { snapshot_.clear(); }
  // Adds the symptom unless a snapshot symptom has exactly the same text; returns whether it was added.
  bool AddToSnapshot(const SymptomPtr& symptom);
  void ReplaceSnapshot(std::vector<SymptomPtr> symptoms) { snapshot_ = std::move(symptoms); }
  const std::vector<SymptomPtr>& Snapshot() const { return snapshot_; }
  // A recorded symptom was replaced by a changed copy: the snapshot and the working list take the copy.
  void ReplaceSymptom(const SymptomPtr& old, const SymptomPtr& replacement);

  // Working list = snapshot; sets the book flags for the symptoms seen (never clears them). The intensity and
  // type weight arrays grow with the list, new entries 1. Weights and marks belong to their symptoms: each moves
  // to its symptom's new position, and goes when its symptom is no longer in the list.
  void BuildWorkingList();
  // Number of working symptoms present (the list has no gaps except inside a pick step).
  int WorkingCount() const;
  // Working positions 0 .. Size()-1, some possibly null inside a pick step.
  int Size() const { return static_cast<int>(lists_.workingSymptoms.size()); }
  const RecordedSymptom* Symptom(int position) const;
  void RemoveWorking(int position);
  // Closes the gaps left by RemoveWorking; weights, marks and intensity move with their symptom and the weights
  // and marks of removed symptoms are dropped.
  void CompactWorkingList();
  // Stable reorder by type weight, highest first; weights, marks and intensity move with their symptom. The
  // type weights stay where they are: they belong to the order of the list they were filled for.
  void ReorderByTypeWeight();

  int Intensity(int position) const;
  void SetIntensity(int position, int value);
  int TypeWeight(int position) const;
  void SetTypeWeight(int position, int value);
  // Every intensity and type weight of the working positions back to 1.
  void ResetWeights();
  // Type analysis: the intensities take the type weights, the list is reordered by them, and the weightage is
  // dropped (a type analysis replaces it).
  void UseTypeWeights();

  bool HasMervaleSymptoms() const { return hasMervale_; }
  bool HasGrisenthalSymptoms() const { return hasGrisenthal_; }

 private:
  // Re-keys the weights and marks given to the symptoms of `before` onto the working list derived since.
  void FollowSymptoms(const std::vector<SymptomPtr>& before);
  // Moves the working symptoms into the order `from` (old positions) with their weights, marks and intensity.
  void Rearrange(const std::vector<int>& from);
  void EnsureArrays(int n);

  const RecordedCase& case_;
  RepWorkingLists& lists_;
  std::vector<SymptomPtr> snapshot_;
  std::vector<int> intensity_;
  std::vector<int> typeWeight_;
  bool hasMervale_ = false;
  bool hasGrisenthal_ = false;
};

}  // namespace suite
