#pragma once
// Editing the recorded symptoms of a case as the symptom-list dialogs do: deleting and restoring symptoms,
// choosing a symptom's type and miasm, reordering the case, rebuilding the class and type lists, and the
// texts the dialogs show and save. Every change applies to the case at once; the caller decides when the
// case file is written.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordedCase.h"

namespace suite {

// The three clipboards of the repertorisation: own lists of recorded symptoms.
using SymptomClipboards = std::array<std::vector<SymptomPtr>, 3>;

// Moves the symptom at `position` to the end of the deleted lists and closes the gap; the repertorisation's
// copy of the case loses it too. From each clipboard the first symptom with the same text (compared without
// regard to case) goes too. The class lists, the
// type list and the symptom count are left for the closing step (RebuildClassLists, RebuildSymptomTypes).
void DeleteRecordedSymptom(RecordedCase& rc, int position, SymptomClipboards* clipboards);

// Takes the symptom at `position` out of the case as DeleteRecordedSymptom does, without keeping it on the
// deleted lists: it was deleted in another window, not here.
void DropRecordedSymptom(RecordedCase& rc, int position);

// Puts deleted symptom `index` back as the last symptom of the case (and of its repertorisation copy) and takes
// it off the deleted lists.
void UndeleteSymptom(RecordedCase& rc, int index);
// Puts every deleted symptom back, in deletion order, and empties the deleted lists.
void UndeleteAllSymptoms(RecordedCase& rc);

// Gives the symptom at `position` a type and miasm; it also takes the case's symptom count as its recording
// index. The record is replaced by a changed copy in every case list that holds it.
void SetSymptomChoice(RecordedCase& rc, int position, int type, int miasm);

// The class lists from the recorded symptoms: 'M' and 'G' by their letter, anything else to 'F'.
void RebuildClassLists(RecordedCase& rc);
// The type of each recorded position, taken from the symptom itself, so that a type stays with its symptom
// after a restore or a reorder.
std::vector<int> SymptomTypesOfCase(const RecordedCase& rc);
// The case's type list from `types` (one per recorded position); empty when `types` is.
void RebuildSymptomTypes(RecordedCase& rc, const std::vector<int>& types);

// Orders of the More Options dialog. Evaluation: by symptom type 0..typeCount-1 (26, no type, after them),
// Miasm: by miasm 0..7, then none. A type or miasm outside those goes to a last group, in case order, so the
// order always holds every symptom once.
enum class SymptomOrder { Normal, Evaluation, Miasm };
inline constexpr int kMiasmCount = 8;
std::vector<int> OrderedPositions(const RecordedCase& rc, SymptomOrder order, int typeCount);
// Makes `positions` (every recorded position once) the case order of the recorded symptoms, their texts and
// their remedy counts. The class, type and repertorisation lists are not changed.
void ApplySymptomOrder(RecordedCase& rc, const std::vector<int>& positions);

// The book code shown in brackets before a symptom (" " for 0 and for codes outside the table).
std::string_view BookCodeText(int book);
// A line of the Recorded Symptoms List: "3. [MV]..." (from the text's first "]"), or "3. [MV] text" when the
// text has no "]"; cut at 2999 characters.
std::string SymptomListLine(int position, const RecordedSymptom& symptom);
// A line of the More Options list: "3. " and the text.
std::string NumberedSymptomLine(int position, const std::string& text);

// The lines of "symptype.dat" (CR LF or LF ended).
std::vector<std::string> SplitSymptomTypeLines(std::string_view bytes);
// Reads "datfile\symptype.dat" of the data root: its lines, or the message to show (missing or empty file).
struct SymptomTypeFile {
  std::vector<std::string> types;
  std::string error;
};
SymptomTypeFile ReadSymptomTypeFile(const std::filesystem::path& dataRoot);

// The patient's name as the dialogs show it: title, first, middle and last name joined by two blanks.
struct PatientInfo;
std::string PatientHeadingName(const PatientInfo& patient);
bool IsSpeedCaseName(const std::string& headingName);

// The text file of the symptom list (lines ended by CR LF).
struct SymptomListHeading {
  std::string patientName;  // as the dialog shows it ("Speed Case" for a speed case)
  std::string visitDate;
  std::string physician;
};
std::string SymptomListText(const RecordedCase& rc, const SymptomListHeading& heading);

}  // namespace suite
