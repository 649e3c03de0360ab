/*
 * Holds the case steps of quick repertorisation: the title line, saving or discarding a speed
 * case, replacing the last recorded symptom, and the query for searching all repertories. Saving
 * goes through `CaseSession` and its hooks, and a path that ends without a saved case forgets the
 * patient begun for it. Replacing first tests the new rubric and removes the old one only when it
 * is accepted.
 */
#include "suite/repertorisation/QuickRepCase.h"

#include <algorithm>

#include "suite/repertorisation/SymptomDeletion.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

// Without a prompt hook the answer is Cancel, which counts as not Yes. `SaveQuickSpeedCase` then
// takes the saving path and never clears the case.
PromptAnswer Ask(const CaseHooks& hooks, const platform::PromptRequest& request) {
  return hooks.prompt ? hooks.prompt(request) : PromptAnswer::Cancel;
}

SpeedCaseResult SaveForNewPatient(CaseSession& session) {
  session.BeginNewPatient();  // the dialog's OK makes the new patient the current one
  const CaseHooks& hooks = session.Hooks();
  if (!hooks.runNewPatientDialog || !hooks.runNewPatientDialog()) {
    session.ForgetPatient();
    return SpeedCaseResult::NotSaved;
  }
  // Must be set before `SaveCase`, so that the case is already marked as changed today when it is
  // saved.
  session.Case().todayChanged = true;
  if (!session.SaveCase()) {
    session.ForgetPatient();  // said so; still a speed case of nobody, nothing lost
    return SpeedCaseResult::NotSaved;
  }
  return SpeedCaseResult::Saved;
}

}  // namespace

// With all name parts empty, the two separators alone leave four blanks, which is one of the
// patterns that become "Speed Case".
std::string QuickCaseTitle(const PatientInfo& patient, std::string_view visitDate) {
  std::string name = patient.title + "  " + patient.firstName + "  ";
  if (!patient.middleName.empty()) name += patient.middleName + "  ";
  name += patient.lastName;
  // A case of nobody (no name, or the speed case's own) names nobody.
  if (name == "      " || name == "    " || platform::Trim(name) == "Speed Case") name = "Speed Case";
  return " of " + name + "   Reg No. : " + patient.regno + "  Visit Date : " + std::string(visitDate);
}

SpeedCaseResult SaveQuickSpeedCase(CaseSession& session, int workingSymptoms) {
  const CaseHooks& hooks = session.Hooks();
  if (workingSymptoms <= 0) {
    Ask(hooks, {"No symptom recorded", {}, PromptButtons::Ok, PromptIcon::None, 0});
    return SpeedCaseResult::NothingRecorded;
  }
  if (Ask(hooks, {"Do you want to save Speed Case?", {}, PromptButtons::YesNo, PromptIcon::Question, 0}) ==
      PromptAnswer::Yes)
    return SaveForNewPatient(session);
  const platform::PromptRequest remove{"This action will remove all your recorded Symptoms.\n Do you want to continue?",
                                       {},
                                       PromptButtons::YesNo,
                                       PromptIcon::Warning,
                                       1};
  // Clearing needs No to the first question and Yes to this one. Any other answer here leads back
  // to saving, so the symptoms are not dropped by a dismissed box.
  if (Ask(hooks, remove) != PromptAnswer::Yes) return SaveForNewPatient(session);
  session.ClearCase();
  session.ForgetPatient();  // still no patient's case, as after the program's own question
  session.ClearSymptomLists();
  return SpeedCaseResult::Cleared;
}

RecordMessages QuickRecordMessages() {
  RecordMessages m;
  m.alreadyRecorded = "Symptom Already recorded";
  m.noRemedy = "This symptom does not have any remedies listed";
  return m;
}

bool RemoveLastRecorded(RecordedCase& rc, RepWorkingLists& lists) {
  // Empty slots at the end of the list are skipped, so the last real symptom is removed.
  int last = int(rc.recorded.size()) - 1;
  while (last >= 0 && !rc.recorded[std::size_t(last)]) --last;
  if (last < 0) return false;
  // The text is copied before the symptom is removed, and the clipboards are compared with it. A
  // clipboard loses its last entry only if the text matches, ignoring case; earlier entries stay.
  const std::string text = rc.recorded[std::size_t(last)]->text;
  for (std::vector<SymptomPtr>& clipboard : lists.clipboards)
    if (!clipboard.empty() && clipboard.back() && platform::EqualsNoCase(clipboard.back()->text, text))
      clipboard.pop_back();
  RemoveRecordedSymptom(rc, last);
  return true;
}

std::vector<std::string> ReplaceLastRecorded(RecordedCase& rc, RepWorkingLists& lists, const RubricToRecord& rubric) {
  // The checks alone first: a refusal of our own keeps the recording from filing anything.
  RubricToRecord probe = rubric;
  probe.ownRefusal = "-";
  std::vector<std::string> refusals = RecordRubric(rc, probe, QuickRecordMessages());
  // Takes off the probe's own "-" again, which relies on `RecordRubric` putting `ownRefusal` last.
  // What remains are real refusals, and they are returned with the old symptom still in place.
  refusals.pop_back();
  if (!refusals.empty()) return refusals;
  RemoveLastRecorded(rc, lists);
  return RecordRubric(rc, rubric, QuickRecordMessages());
}

// In replace mode a click records only when the last recorded text is among the deleted ones, so
// nothing is left to be replaced.
bool AlternateClickRecords(const RecordedCase& rc, bool replaceMode, std::string_view lastRecordedText) {
  if (!replaceMode) return true;
  return std::any_of(rc.deletedTexts.begin(), rc.deletedTexts.end(),
                     [&](const std::string& t) { return platform::EqualsNoCase(t, lastRecordedText); });
}

// The first history rubric contained in the symptom text decides: its query "fear dark" becomes
// "[Complete ] [Mind] fear:dark". Without a match the symptom text is returned unchanged.
std::string AllRepertoriesQuery(std::string_view symptomText, const QuickHistory& history) {
  // Queries and rubrics are paired by index, so surplus entries of the longer list are ignored.
  const std::size_t n = std::min(history.queries.size(), history.rubrics.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (symptomText.find(history.rubrics[i]) == std::string_view::npos) continue;
    std::string words = history.queries[i];
    std::replace(words.begin(), words.end(), ' ', ':');
    return "[Complete ] [Mind] " + words;
  }
  return std::string(symptomText);
}

}  // namespace suite
