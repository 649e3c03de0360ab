/*
 * Checks a rubric against the case and files it when nothing objects. RecordRubric asks
 * beforeRecord, gathers the refusals of all the checks, and only with none builds the symptom and
 * passes it to RecordedCase::StoreSymptom. An empty result therefore means that the rubric was
 * recorded.
 */
#include "suite/cases/RecordRubric.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {

char ClassOfFileNumber(int fileNumber) {
  switch (fileNumber) {
    case 0:
    case 500: return kClassMind;
    case 15:
    case 24:
    case 25:
    case 501: return kClassGeneral;
    default: return kClassParticular;
  }
}

std::vector<std::string> RecordRubric(RecordedCase& recordedCase, const RubricToRecord& rubric,
                                      const RecordMessages& messages) {
  if (recordedCase.beforeRecord)
    if (std::optional<std::string> refusal = recordedCase.beforeRecord()) return {*refusal};
  std::vector<std::string> refusals;
  for (const SymptomPtr& s : recordedCase.recorded)
    if (s && platform::EqualsNoCase(s->text, rubric.text)) refusals.push_back(messages.alreadyRecorded);
  // Fewer bytes than one entry count as no remedy: with 3-byte entries, 2 bytes are refused and 3
  // pass.
  if (rubric.remedyBytes.size() < kRemedyEntrySize) refusals.push_back(messages.noRemedy);
  const auto& deleted = recordedCase.deletedTexts;
  if (std::any_of(deleted.begin(), deleted.end(),
                  [&](const std::string& t) { return platform::EqualsNoCase(t, rubric.text); }))
    refusals.push_back(messages.deleted);
  if (!rubric.ownRefusal.empty()) refusals.push_back(rubric.ownRefusal);
  // Past this point the rubric is filed, so a new check belongs above it.
  if (!refusals.empty()) return refusals;

  RecordedSymptom symptom;
  symptom.text = rubric.text;
  symptom.book = rubric.book;
  symptom.kind = rubric.kind;
  symptom.level = rubric.level;
  symptom.symptomType = kRecordedRubricType;
  symptom.miasm = kNoMiasm;
  symptom.SetRemedyBytes(rubric.remedyBytes);
  const int position = int(recordedCase.RecordedCount());
  symptom.symptomIndex = position;
  // StoreSymptom sets neither symptomCount nor the source caption, so both are kept up here: with
  // three symptoms at 0 to 2, the new one takes position 3 and the count ends at 4.
  recordedCase.symptomCount = position;
  recordedCase.StoreSymptom(position, std::move(symptom));
  recordedCase.sourceCaptions[position] = rubric.sourceCaption;
  recordedCase.todayChanged = true;
  recordedCase.symptomCount = position + 1;
  return refusals;
}

}  // namespace suite
