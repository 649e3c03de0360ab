#pragma once
// The command targets through which a window of one subsystem opens a dialog or view of another that it cannot
// link to. The code that owns the dialog registers the target (TargetRegistration, under the workspace's
// targets) when it becomes part of the program; callers bind a command to the name (CommandTable::BindTarget),
// so the command is enabled exactly while the target exists, or run it with CommandTargets::Execute. Targets
// marked "argument: T" are run with a T in the std::any; the command id tells the target which command ran.
#include <string>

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

// The Recorded Symptoms List dialog. No argument.
inline constexpr const char* kSymptomListTarget = "recorded symptoms list";
// Convert Repertory To Materia Medica, over the chapters chosen for it. No argument.
inline constexpr const char* kRepToMatMedDlgTarget = "convert repertory to materia medica dialog";
// The open materia medica dialog, the favourites and the Group Symptom dialog (over the chapters chosen for
// it), also shown again when the last topic view they opened closes. No argument.
inline constexpr const char* kOpenMatMedDlgTarget = "open materia medica dialog";
inline constexpr const char* kFavoritesDlgTarget = "favourites dialog";
inline constexpr const char* kGroupSymptomDlgTarget = "group symptom dialog";
// The quick symptom finder, opened on the book and chapter of BookSelection::documentTitle ("Haverell->Head"),
// or on the last quick search when that is empty. Argument: BookSelection, or none.
inline constexpr const char* kQuickSearchTarget = "quick search";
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

// Commands of the main menu that open a dialog or a run of another subsystem. No argument; the command id
// tells which of two commands sharing a target ran.
inline constexpr const char* kConvertRepToMatMedTarget = "convert repertory to materia medica";  // 32786
inline constexpr const char* kGroupSymptomsTarget = "group symptoms";                            // 32856
inline constexpr const char* kFavoriteExtractTarget = "favorite extract dialog";                 // 32917, 32918
inline constexpr const char* kUserRepertoryTarget = "user repertory";                            // 32788
inline constexpr const char* kMatMedRepertoryTarget = "matmed repertory";                        // 32898
inline constexpr const char* kOpenMatMedTarget = kOpenMatMedDlgTarget;                           // 32791
inline constexpr const char* kSearchMatMedTarget = "search materia medica dialog";               // 32907
inline constexpr const char* kFavoriteRemediesTarget = kFavoritesDlgTarget;                      // 32851
inline constexpr const char* kBookListTarget = "book list";                                      // 32920

// A book the user made (user repertory, cured or combined symptoms, materia medica repertory), opened in a
// book view.
struct UserMadeBook {
  std::string path;        // relative to "repdata\" ("Curesym\curesym.new")
  std::string title;       // the chapter caption ("Curesym->Cured Symptoms")
  std::string caption;     // the kind of book ("Cured Symptom Repertory", BookChapter.h)
  bool freshView = false;  // open a new view even when the book is open (it may have been rewritten)
};
// Opens a user-made book. Argument: UserMadeBook.
inline constexpr const char* kOpenUserMadeBookTarget = "open user-made book";

}  // namespace lumetra
