#pragma once
// What quick repertorisation does to the case itself: saving a speed case for a new patient, the title line of
// the case, replacing the symptom recorded last by an alternate rubric, and the query the All Repertories
// search of a quick-recorded symptom runs.
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/cases/RecordRubric.h"
#include "suite/repertorisation/RepWorkingLists.h"

namespace suite {

// The title line of the quick view: " of " + name + "   Reg No. : " + number + "  Visit Date : " + date; a case
// without a patient is "Speed Case".
std::string QuickCaseTitle(const PatientInfo& patient, std::string_view visitDate);

// Save Speed Case of the quick view: "Do you want to save Speed Case?" (Yes, No); No asks whether to remove all
// recorded symptoms, and keeping them saves after all. Saving runs the New Patient dialog; its OK saves the case
// into the new patient's file and ends the speed case (a save that fails is NotSaved: the case stays a speed
// case with its changes). Questions and messages go through the session's hooks.
enum class SpeedCaseResult { NothingRecorded, Saved, NotSaved, Cleared };
SpeedCaseResult SaveQuickSpeedCase(CaseSession& session, int workingSymptoms);

// The refusals of a quick recording, worded as the quick view words them.
RecordMessages QuickRecordMessages();

// Removes the symptom recorded last from the case without keeping it among the deleted symptoms; the last entry
// of each clipboard goes too when it has the same text (compared without regard to case). False when the case
// holds no symptom.
bool RemoveLastRecorded(RecordedCase& recordedCase, RepWorkingLists& lists);

// Replace: when `rubric` passes every check of a recording, the symptom recorded last gives way to it. The
// refusals otherwise, and then the case is unchanged.
std::vector<std::string> ReplaceLastRecorded(RecordedCase& recordedCase, RepWorkingLists& lists,
                                             const RubricToRecord& rubric);

// A double-click on an alternate records a new symptom in Record mode, and also in Replace mode when the rubric
// recorded last has since been deleted (its text is among the deleted symptoms); otherwise it replaces.
bool AlternateClickRecords(const RecordedCase& recordedCase, bool replaceMode, std::string_view lastRecordedText);

// The cleaned query words and the rubric text of each symptom recorded through quick repertorisation, in the
// order recorded; kept for the run of the program.
// The All Repertories query of a symptom: for the first remembered rubric the symptom's text contains,
// "[Complete ] [Mind] " followed by that record's query words with every blank made ':'; else the text itself.
std::string AllRepertoriesQuery(std::string_view symptomText, const QuickHistory& history);

}  // namespace suite
