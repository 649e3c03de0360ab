/*
 * Scores the working symptoms into a result list, narrows that list by the active methods and
 * sorts it for display. ApplyMethods reads the flags, changes the working set or the results in a
 * fixed order and reports whether it succeeded; it does not sort. A caller must therefore run
 * Recalculate after a change to the results, because Sorted() stays empty until the display order
 * matches the list again. Scoring takes its switches from the flags, so these must be set before a
 * rescore.
 */
#include "suite/repertorisation/RepEngine.h"

#include <algorithm>
#include <array>

namespace suite {

namespace {

// Indexed by book code, so a name's position is its code: 1 gives "Mervale", 7 gives "Therap", and
// 18 is past the end and has no name.
constexpr std::array<std::string_view, 18> kAuthorBookNames = {
    "",        "Mervale", "Yarlow",   "Grisen",    "Haverrell", "Erskell", "Nolvey",  "Therap", "Fever",
    "Special", "Rare",    "Complete", "Fenwright", "Zorell",    "Ivesham", "Jassels", "Ostley", "Rimbold"};

constexpr std::string_view kAuthorSeparator = "  ,  ";

}  // namespace

std::string_view AuthorBookName(int bookCode) {
  return bookCode > 0 && bookCode < static_cast<int>(kAuthorBookNames.size()) ? kAuthorBookNames[bookCode] : "";
}

// The values are passed by position, with the scale-down switch before the scale-up one.
ScoringSwitches RepEngine::Switches() const {
  return {flags_.GradeScaleDown, flags_.GradeScaleUp, flags_.DrugMarkSetToOne, flags_.DrugMarkMode,
          GradeMaskFromDouble(lists_.drugMarkGradeMask)};
}

void RepEngine::Start() {
  // Nothing of a table closed before applies: its weights, marks and filter picks were given to its symptoms.
  lists_.ClearTableLists();
  working_.Start();
  // The flags go back to their defaults before the scoring below, which reads them through
  // Switches().
  flags_ = RepMethodFlags{};
  flags_.NormalMode = true;
  RescoreWeighted();
  Recalculate();
}

// The suite:: prefix is needed: without it the name would find this member, not the free function
// that scores.
void RepEngine::RescoreWeighted() { suite::RescoreWeighted(results_, working_, Switches(), remedies_); }

bool RepEngine::ScoreUnweighted() { return suite::ScoreUnweighted(results_, working_, Switches(), remedies_); }

// Stores the generation and the order it sorted by along with the pointers, so Sorted() can tell a
// stale order and ShownFlags() can report the one really on display.
void RepEngine::Recalculate() {
  sorted_ = SortResults(results_, flags_.DisplayMode);
  sortedGeneration_ = results_.Generation();
  sortedOrder_ = flags_.DisplayMode;
  matrix_.Build(sorted_, working_.WorkingCount());
}

RepMethodFlags RepEngine::ShownFlags() const {
  RepMethodFlags shown = flags_;
  shown.DisplayMode = sortedOrder_;
  return shown;
}

const std::vector<const RepResult*>& RepEngine::Sorted() const {
  static const std::vector<const RepResult*> kNone;
  return sortedGeneration_ == results_.Generation() ? sorted_ : kNone;
}

// A false return leaves the working set and results as the failing step left them; RunPipeline
// then rebuilds everything through MethodNormal.
bool RepEngine::ApplyMethods() {
  auto& f = flags_;
  // A kingdom filter acts once, from its own command; the next run drops it.
  if (f.KingdomCode > 0 && f.MethodDrugFilter && f.KingdomFilterPending) {
    f.KingdomCode = 0;
    f.MethodDrugFilter = false;
    f.KingdomFilterPending = false;
    drugFilterText_.clear();
  }
  if (f.MethodAuthorFilter && !ApplyAuthorFilter()) return false;

  const bool advanced = f.MethodAdvanceCombine || f.MethodAdvanceCross;
  bool narrowed = false;  // a step left only some of the remedies: later rescoring must not bring others back
  // Combine keeps a remedy with at least one hit, cross only one with as many hits as symptoms
  // picked. With three picked symptoms, a remedy hit twice stays in combine and goes in cross.
  if ((f.MethodSelectedSymptom || f.MethodCombine) && !advanced) {
    RescoreWeighted();
    if (!ApplyCrossCombine(false)) return false;
    narrowed = true;
  }
  if (f.MethodCross && !advanced) {
    RescoreWeighted();
    if (!ApplyCrossCombine(true)) return false;
    narrowed = true;
  }

  // Only the first clipboard asked for applies, and it ends the run.
  const std::array<bool*, 3> clipboards = {&f.MethodClipboard1, &f.MethodClipboard2, &f.MethodClipboard3};
  for (int k = 0; k < 3; ++k) {
    if (!*clipboards[k]) continue;
    if (UseClipboard(k)) return true;
    *clipboards[k] = false;
    return false;
  }

  if (f.MethodMind) {
    FreeResults();
    if (!UseMindSymptoms()) return false;
  }
  if (f.MethodRest) {
    FreeResults();
    if (!UseRestSymptoms()) return false;
  }
  if (f.MethodGeneral) {
    FreeResults();
    if (!UseGeneralSymptoms()) return false;
  }

  // The advanced steps run only without a plain pick method, which is why their command clears the
  // pick flags first.
  const bool picked = f.MethodSelectedSymptom || f.MethodCombine || f.MethodCross;
  if (f.MethodAdvanceCombine && !picked) {
    RescoreWeighted();
    if (!ApplyAdvancedStep(false)) return false;
    narrowed = true;
  }
  if (f.MethodAdvanceCross && !picked) {
    RescoreWeighted();
    if (!ApplyAdvancedStep(true)) return false;
    narrowed = true;
  }
  if (f.MethodElimination) {
    RescoreWeighted();
    if (!ApplyElimination()) return false;
    narrowed = true;
  }
  if (f.MethodWeightage || f.MethodMervalian || f.MethodErskell || f.MethodGrisenthal || f.DrugMarkMode || f.MethodAToZ)
    narrowed ? RescoreKeepingSurvivors() : RescoreWeighted();
  if (f.MethodDrugFilter) FilterByRemedyBits();
  return ResultCount() != 0;
}

// Notes the remaining remedy numbers before the scoring rebuilds the list. If 4 and 9 are left,
// the table has ten places with 4 and 9 set; a remedy 12 that scoring brings back lies past its
// end and is dropped.
void RepEngine::RescoreKeepingSurvivors() {
  std::vector<char> survived;
  for (const RepResult& r : results_.Items()) {
    if (r.remedyNumber >= static_cast<int>(survived.size())) survived.resize(std::size_t(r.remedyNumber) + 1, 0);
    survived[std::size_t(r.remedyNumber)] = 1;
  }
  RescoreWeighted();
  results_.Retain([&survived](const RepResult& r) {
    return r.remedyNumber < static_cast<int>(survived.size()) && survived[std::size_t(r.remedyNumber)];
  });
}

// Leaves the order and matrix empty and NormalMode off, so the caller must set the mode it wants
// and call Recalculate. The lists and weights are reset before the rescore, which would otherwise
// use the old ones.
void RepEngine::ResetMethods() {
  drugFilterText_.clear();
  drugFilterDescription_.clear();
  lists_.ClearTableLists();
  flags_.NormalMode = false;
  lists_.workingSymptoms.clear();
  FreeResults();
  FreeHitCounters();
  sorted_.clear();
  matrix_.Clear();
  working_.TakeCaseSnapshot();
  working_.BuildWorkingList();
  working_.ResetWeights();
  RescoreWeighted();
}

void RepEngine::MethodNormal() {
  flags_.DrugMarkSetToOne = false;
  ClearMethodFlags();
  ResetMethods();
  flags_.DisplayMode = ResultOrder::Score;
  flags_.NormalMode = true;
  Recalculate();
}

bool RepEngine::UseClipboard(int clipboard) {
  if (clipboard < 0 || clipboard >= static_cast<int>(lists_.clipboards.size())) return false;
  return UseKindSymptoms(lists_.clipboards[clipboard]);
}

// Adds to the snapshot and does not replace it, so the commands empty the snapshot first when only
// this kind should count.
bool RepEngine::UseKindSymptoms(const std::vector<SymptomPtr>& kind) {
  if (kind.empty()) return false;
  for (const auto& s : kind) working_.AddToSnapshot(s);
  working_.BuildWorkingList();
  ScoreUnweighted();
  return true;
}

// The flag is on afterwards only if a symptom matched. The snapshot is replaced after the search,
// so a filter that finds nothing leaves the working set as it was.
bool RepEngine::ApplyAuthorFilter() {
  flags_.MethodAuthorFilter = false;
  authorText_.clear();
  std::vector<SymptomPtr> chosen;
  for (int book : authorBooks_) {
    for (const auto& s : working_.Snapshot()) {
      if (s->book != book) continue;
      chosen.push_back(s);
      const std::string_view name = AuthorBookName(book);
      if (authorText_.find(name) == std::string::npos) (authorText_ += name) += kAuthorSeparator;
    }
  }
  if (chosen.empty()) return false;
  // The text ends with the two blanks of the last separator.
  if (authorText_.size() >= 3) authorText_.resize(authorText_.size() - 3);
  flags_.MethodAuthorFilter = true;
  working_.ReplaceSnapshot(std::move(chosen));
  working_.BuildWorkingList();
  RescoreWeighted();
  return true;
}

// Every required bit must be present: with 101 required, a word of 111 passes and 011 does not.
bool RepEngine::FilterByRemedyBits() {
  const std::uint32_t required = lists_.requiredRemedyBits;
  // A remedy the table does not know has no properties: it passes only when nothing is required.
  results_.Retain([&](const RepResult& r) { return (remedies_.PropertyWord(r.remedyNumber) & required) == required; });
  if (flags_.KingdomCode != 0)
    for (int i = 0; i < results_.Count(); ++i) results_.At(i).kingdomMark = flags_.KingdomCode;
  return !results_.Empty();
}

void RepEngine::DropResults(const std::vector<int>& remedyNumbers) {
  results_.Retain([&remedyNumbers](const RepResult& r) {
    return std::find(remedyNumbers.begin(), remedyNumbers.end(), r.remedyNumber) == remedyNumbers.end();
  });
}

}  // namespace suite
