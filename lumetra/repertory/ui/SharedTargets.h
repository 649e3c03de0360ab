#pragma once
// The command targets through which a window of one subsystem opens a dialog or view of another that it cannot
// link to. The code that owns the dialog registers the target (TargetRegistration, under the workspace's
// targets) when it becomes part of the program; callers bind a command to the name (CommandTable::BindTarget),
// so the command is enabled exactly while the target exists, or run it with CommandTargets::Execute. Targets
// marked "argument: T" are run with a T in the std::any; the command id tells the target which command ran.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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
// A selection of a recorded symptom's text alone (a window that shows no chapter).
inline BookSelection SymptomSelection(std::string text, int bookCode) {
  BookSelection s;
  s.rubricText = std::move(text);
  s.bookCode = bookCode;
  return s;
}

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

// The Recorded Symptoms List dialog. No argument, or the int position of the symptom to select first.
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
// Searches a query typed in the Internal Search dialog within the rubric's chapter (fileNumber). Argument:
// BookSelection.
inline constexpr const char* kInternalSearchTarget = "search within a chapter";
// The Repertory Search dialog. No argument.
inline constexpr const char* kRepertorySearchTarget = "repertory search dialog";
// Asks the user for the name and the write mode of a user repertory (0 overwrite, 1 new chapter, 2 append), then
// calls `save` with the repertory's file name ("rmyrep" for MyRep) and the mode; nothing when the user cancels.
// Argument: UserRepertoryNaming.
struct UserRepertoryNaming {
  std::function<void(std::string name, int mode)> save;
};
inline constexpr const char* kUserRepertoryNameTarget = "user repertory name dialog";
// Extraction of one remedy over one chapter. Argument: BookSelection.
inline constexpr const char* kRemedyExtractTarget = "remedy extract";
// The word tools over the words of a rubric (BookSelection::rubricText), each a target of its own that is
// registered once its dialog exists: Cross References (commands 9903, 208), Themes (9934, 210), Synonyms
// (9939, 209), Similar Words (9940) and Word Meaning (9902). Argument: BookSelection.
inline constexpr const char* kCrossReferencesTarget = "cross references";
inline constexpr const char* kThemesTarget = "themes";
inline constexpr const char* kSynonymsTarget = "synonyms";
inline constexpr const char* kSimilarWordsTarget = "similar words";
inline constexpr const char* kWordMeaningTarget = "word meaning";

// Commands of the main menu that open a dialog or a run of another subsystem. No argument; the command id
// tells which of two commands sharing a target ran.
inline constexpr const char* kConvertRepToMatMedTarget = "convert repertory to materia medica";  // 32786
inline constexpr const char* kGroupSymptomsTarget = "group symptoms";                            // 32856
inline constexpr const char* kFavoriteExtractTarget = "favorite extract dialog";                 // 32917, 32918
inline constexpr const char* kUserRepertoryTarget = "user repertory";                            // 32788
inline constexpr const char* kMatMedRepertoryTarget = "matmed repertory";                        // 32898
inline constexpr const char* kSearchMatMedTarget = "search materia medica dialog";               // 32907
inline constexpr const char* kBookListTarget = "book list";                                      // 32920

// The materia medica search results view (kind 18) on a search. Argument: MmSearchRequest
// (lumetra/materiamedica/MmSearchRequest.h).
inline constexpr const char* kMmSearchResultsTarget = "materia medica search results";
// Saves the hits of a materia medica search as a chapter of the materia medica repertory. Argument:
// MmSearchResults (lumetra/materiamedica/MmSearchRequest.h).
inline constexpr const char* kSaveMmSearchAsRepTarget = "save materia medica search as repertory";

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

// The Symptom Covered and Not Covered dialog over the result of the open repertorisation view, first showing
// the remedy `BookSelection::remedy`. Argument: BookSelection.
inline constexpr const char* kSymptomCoveredTarget = "symptom covered dialog";
// The Drug List of the open repertorisation view's result. No argument.
inline constexpr const char* kDrugListTarget = "drug list dialog";

// "&Conv. Rep To MM" (9925) of the repertorisation views: the selected remedy joins the chosen remedies (refused
// when already there) and the materia medica option dialog runs over the result's remedies. Argument:
// RankedRemedySelection.
struct RankedRemedySelection {
  std::vector<std::string> ranked;  // the result's remedies in rank order, "abbreviation:score:count:"
  std::string remedy;               // the selected remedy's abbreviation
};
inline constexpr const char* kMatMedOptionTarget = "materia medica option dialog";

}  // namespace lumetra
