#pragma once
// The command targets through which a window of one subsystem opens a dialog or view of another that it cannot
// link to. The code that owns the dialog registers the target (TargetRegistration, under the workspace's
// targets) when it becomes part of the program; callers bind a command to the name (CommandTable::BindTarget),
// so the command is enabled exactly while the target exists, or run it with CommandTargets::Execute. Targets
// marked "argument: T" are run with a T in the std::any; the command id tells the target which command ran.
#include <cstdint>
#include <string>
#include <vector>

namespace lumetra {

// What a window hands over about the rubric (and, for remedy commands, the remedy) the user selected.
struct BookSelection {
  std::string rubricText;     // the rubric with its ancestors, as recorded ("Mind - anxiety - night")
  std::string remedyBytes;    // the rubric's remedy list, bytes as stored
  std::string chapterPath;    // the chapter file the rubric comes from
  std::string documentTitle;  // folder "->" chapter ("Haverell->Mind")
  int bookCode = 0;
  int fileNumber = 0;
  int rubricIndex = -1;  // 0-based record of the rubric in its chapter, -1 when unknown
  std::string remedy;    // the selected remedy's abbreviation, empty for rubric commands
};

// What a filter dialog run through its target hands back to the window that asked: `accepted` after OK, and
// the choice the dialog made.
struct FilterDialogRun {
  bool accepted = false;
  double drugMarkMask = 0;       // the drug mark filter's grade mask
  std::vector<int> authorCodes;  // the author filter's book codes, in code order
  // The property filter: in, the chosen property numbers to preset; out, the new ones (in number order), their
  // mask, the description of the choice and its kingdom (1 plant, 2 mineral, 3 animal, 0 none).
  std::vector<int> propertySelections;
  std::uint32_t requiredBits = 0;
  std::string propertyDescription;
  int kingdomChoice = 0;
  // A kingdom sub-filter: in, the remedy numbers of the result; out, those to drop and the kingdom description.
  std::vector<int> resultRemedies;
  std::vector<int> dropRemedies;
  std::string kingdomDescription;
};

// The Recorded Symptoms List dialog. No argument.
inline constexpr const char* kSymptomListTarget = "recorded symptoms list";
// Convert Repertory To Materia Medica, over the chapters chosen for it. No argument.
inline constexpr const char* kRepToMatMedDlgTarget = "convert repertory to materia medica dialog";
// The full remedy list of one rubric. Argument: BookSelection.
inline constexpr const char* kFullRemedyListTarget = "full remedy list";
// Keynotes (command 2099), Drug Properties (9923) or Drug Relation (9921) of a remedy. Argument: BookSelection.
inline constexpr const char* kKeyNotesTarget = "keynotes dialog";
// Adds a rubric to the combine selection and shows the Combine Symptoms dialog. Argument: BookSelection.
inline constexpr const char* kCombineSymptomsTarget = "combine symptoms";
// The reference of a combined symptom. Argument: BookSelection.
inline constexpr const char* kCombineReferenceTarget = "combined symptom reference";
// The sub-rubrics of a rubric. Argument: BookSelection.
inline constexpr const char* kSubRubricsTarget = "sub-rubrics dialog";
// Searches a rubric's words in every repertory (the repertory search results view). Argument: BookSelection.
inline constexpr const char* kAllRepertoriesSearchTarget = "search all repertories";
// The Repertory Search dialog. No argument.
inline constexpr const char* kRepertorySearchTarget = "repertory search dialog";
// Extraction of one remedy over one chapter. Argument: BookSelection.
inline constexpr const char* kRemedyExtractTarget = "remedy extract";

// The Drug Mark Filter dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr const char* kDrugMarkFilterTarget = "drug mark filter dialog";
// The Author Filter dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr const char* kAuthorFilterTarget = "author filter dialog";
// The Drug Filter (remedy property) dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr const char* kRepDrugFilterTarget = "repertorisation drug filter dialog";
// The kingdom sub-filter dialogs of the repertorisation (kingdom 1 plant, 2 mineral, 3 animal).
// Argument: FilterDialogRun*.
inline std::string RepKingdomFilterTarget(int kingdom) {
  return "repertorisation kingdom filter dialog " + std::to_string(kingdom);
}

}  // namespace lumetra
