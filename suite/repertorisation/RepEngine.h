#pragma once
// The repertorisation engine of one view: working set, result list, display order, grade matrix and the method
// pipeline. The view owns one engine; the dialogs fill the application's working lists; the engine never
// changes the recorded case.
#include <string>
#include <vector>

#include "suite/repertorisation/GradeMatrix.h"
#include "suite/repertorisation/RemedyCatalog.h"
#include "suite/repertorisation/RemedyHitCounters.h"
#include "suite/repertorisation/RepMethodFlags.h"
#include "suite/repertorisation/RepResult.h"
#include "suite/repertorisation/RepScorer.h"
#include "suite/repertorisation/RepWorkingSet.h"

namespace suite {

// The book name the author filter shows for a book code; empty for codes without one.
std::string_view AuthorBookName(int bookCode);

class RepEngine {
 public:
  RepEngine(const RecordedCase& recorded, RepWorkingLists& lists, const RemedyCatalog& remedies)
      : lists_(lists), working_(recorded, lists), remedies_(remedies) {}

  // View start: the case becomes the working set and is scored in the Normal method, with none of the weights,
  // marks and filter picks an earlier table left in the lists.
  void Start();

  RepMethodFlags& Flags() { return flags_; }
  const RepMethodFlags& Flags() const { return flags_; }
  RepWorkingSet& WorkingSet() { return working_; }
  const RepWorkingSet& WorkingSet() const { return working_; }
  RepWorkingLists& Lists() { return lists_; }
  const RemedyCatalog& Remedies() const { return remedies_; }
  ScoringSwitches Switches() const;

  // Results.
  const RepResultList& Results() const { return results_; }
  int ResultCount() const { return results_.Count(); }
  void RescoreWeighted();
  bool ScoreUnweighted();
  void FreeResults() { results_.Clear(); }
  // Sorts by the display mode and rebuilds the grade matrix (no rescoring).
  void Recalculate();
  // The display order of the last Recalculate; empty once the result list has changed since.
  const std::vector<const RepResult*>& Sorted() const;
  // The flags as the table shows them: with the order the last Recalculate sorted by, which a method that was
  // cancelled after resetting the display mode has not changed. The titles are made from these.
  RepMethodFlags ShownFlags() const;
  const GradeMatrix& Matrix() const { return matrix_; }

  // The pipeline: applies every active method in the fixed order; true when a remedy remains.
  bool ApplyMethods();
  void ClearMethodFlags() { flags_.ClearMethodFlags(); }
  // Rebuilds working set and result from the case.
  void ResetMethods();
  // The Normal method, and the fall-back of every failed method.
  void MethodNormal();

  // The pipeline steps; true for success.
  bool ApplyAuthorFilter();
  bool ApplyCrossCombine(bool cross);
  bool UseClipboard(int clipboard);  // 0, 1, 2
  bool UseMindSymptoms() { return UseKindSymptoms(working_.Case().mind); }
  bool UseGeneralSymptoms() { return UseKindSymptoms(working_.Case().general); }
  bool UseRestSymptoms() { return UseKindSymptoms(working_.Case().particular); }
  bool ApplyAdvancedStep(bool cross);
  bool ApplyElimination();
  bool FilterByRemedyBits();  // true when a result was kept
  // Removes the results of these remedies (what a kingdom sub-filter dropped).
  void DropResults(const std::vector<int>& remedyNumbers);

  // Inner operations of the pick-based methods.
  int CountMarkedSymptoms();
  void ScorePickedSymptoms();
  void HitRemedies(int position, const RecordedSymptom& symptom, int weight, bool keepResults);
  int FilterByHitCount(int requiredHits, bool cross);
  int SplitByElimination(int requiredHits, bool secondPass, const RemedyHitCounters& column);
  int DropEliminated();
  void FreeHitCounters() { counters_.Clear(); }
  const RemedyHitCounters& HitCounters() const { return counters_; }

  // The drug filter description shown under the method title.
  std::string& DrugFilterText() { return drugFilterText_; }
  // The property filter's own description: a kingdom sub-filter shows its kingdom description before it.
  std::string& DrugFilterDescription() { return drugFilterDescription_; }
  // The books chosen for the author filter, in the order chosen, and the names it shows.
  std::vector<int>& AuthorBooks() { return authorBooks_; }
  const std::string& AuthorText() const { return authorText_; }

 private:
  bool UseKindSymptoms(const std::vector<SymptomPtr>& kind);
  // Counts the remedies of the working symptoms with that elimination tick, also into `column`; returns how many
  // symptoms it took.
  int HitColumn(int tick, RemedyHitCounters& column);
  // Rescoring that keeps only the remedies the earlier steps of the run left.
  void RescoreKeepingSurvivors();
  bool IsEliminated(int remedyNumber) const;
  void SetEliminated(int remedyNumber, bool eliminated);

  RepWorkingLists& lists_;
  RepWorkingSet working_;
  const RemedyCatalog& remedies_;
  RepMethodFlags flags_;
  RepResultList results_;
  std::vector<const RepResult*> sorted_;
  std::uint64_t sortedGeneration_ = ~std::uint64_t{0};
  ResultOrder sortedOrder_ = ResultOrder::Score;
  GradeMatrix matrix_;
  RemedyHitCounters counters_;
  std::vector<char> eliminated_;  // by remedy number
  std::string drugFilterText_;
  std::string drugFilterDescription_;
  std::string authorText_;
  std::vector<int> authorBooks_;
};

}  // namespace suite
