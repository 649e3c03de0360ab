#pragma once
// The command targets through which a window of one subsystem opens a dialog or view of another that it cannot
// link to. The code that owns the dialog registers the target (TargetRegistration, under the workspace's
// targets) when it becomes part of the program; callers bind a command to the key (CommandTable::BindTarget),
// so the command is enabled exactly while the target exists, or run it with CommandTargets::Execute. A key's
// type is what the caller hands over; the command id tells the target which command ran.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/CommandTargets.h"

namespace suite {

struct MmSearchRequest;
struct MmSearchResults;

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

// The view of a kind (the numbers of ViewKinds.h), opened anew; registered while the kind has a view class.
inline constexpr platform::TargetKey<void> kViewKindTargets{"view"};
constexpr platform::TargetKey<void> ViewKindTarget(int kind) { return kViewKindTargets.At(kind); }

// The chapter picker (view kind 13) opened anew for a purpose, which chooses its picture and help: 0 Rubric
// Selection, 1 Speed Case, 2 Convert Repertory To Materia Medica, 3 Group Symptoms; and for a use of the chosen
// chapters: book views, or the Convert Repertory To Materia Medica or Group Symptom dialog that Open hands them
// to. Opened by its view-kind target, it is for Rubric Selection into book views. Argument: ChapterPickerOpening.
struct ChapterPickerOpening {
  static constexpr int kRubricSelection = 0, kSpeedCase = 1, kConvert = 2, kGroupSymptoms = 3;
  static constexpr int kForBookViews = 0, kForConvert = 1, kForGroup = 2;
  int purposeCode = kRubricSelection;
  int chapterUse = kForBookViews;
};
inline constexpr platform::TargetKey<ChapterPickerOpening> kChapterPickerTarget{"chapter picker"};
// The quick repertorisation view (kind 15) opened anew; with `repTotality` it then runs the symptom texts the
// patient records program handed over (the RepTotality dialog). Argument: QuickRepOpening.
struct QuickRepOpening {
  bool repTotality = false;
};
inline constexpr platform::TargetKey<QuickRepOpening> kQuickRepTarget{"quick repertorisation"};

// The Recorded Symptoms List dialog, first selecting the symptom at the int position (0: the first).
inline constexpr platform::TargetKey<int> kSymptomListTarget{"recorded symptoms list"};
// Convert Repertory To Materia Medica, over the chapters chosen for it. No argument.
inline constexpr platform::TargetKey<void> kRepToMatMedDlgTarget{"convert repertory to materia medica dialog"};
// The open materia medica dialog, the favourites and the Group Symptom dialog (over the chapters chosen for
// it), also shown again when the last topic view they opened closes. No argument.
inline constexpr platform::TargetKey<void> kOpenMatMedDlgTarget{"open materia medica dialog"};
// The open materia medica dialog, starting on the remedy (its abbreviation). Argument: the remedy.
// What a remedy without keynotes asks before the dialog opens on it instead.
inline constexpr const char* kNoKeynotesQuestion =
    "Keynotes of the Selected Drug are not available. Open the Materia Medica?";
inline constexpr platform::TargetKey<std::string> kOpenMatMedOnRemedyTarget{"open materia medica dialog on a remedy"};
inline constexpr platform::TargetKey<void> kFavoritesDlgTarget{"favourites dialog"};
inline constexpr platform::TargetKey<void> kGroupSymptomDlgTarget{"group symptom dialog"};
// The full remedy list of one rubric. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kFullRemedyListTarget{"full remedy list"};
// Keynotes (command 2099), Drug Properties (9923) or Drug Relation (9921) of a remedy. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kKeyNotesTarget{"keynotes dialog"};
// Adds a rubric to the combine selection and shows the Combine Symptoms dialog. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kCombineSymptomsTarget{"combine symptoms"};
// The reference of a combined symptom. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kCombineReferenceTarget{"combined symptom reference"};
// The sub-rubrics of a rubric. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kSubRubricsTarget{"sub-rubrics dialog"};
// Searches a rubric's words in every repertory (the repertory search results view). Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kAllRepertoriesSearchTarget{"search all repertories"};
// Searches a query typed in the Internal Search dialog within the rubric's chapter (fileNumber). Argument:
// BookSelection.
inline constexpr platform::TargetKey<BookSelection> kInternalSearchTarget{"search within a chapter"};
// The Repertory Search dialog. No argument.
inline constexpr platform::TargetKey<void> kRepertorySearchTarget{"repertory search dialog"};
// Asks the user for the name and the write mode of a user repertory (0 overwrite, 1 new chapter, 2 append), then
// calls `save` with the repertory's file name ("rmyrep" for MyRep) and the mode; nothing when the user cancels.
// Argument: UserRepertoryNaming.
struct UserRepertoryNaming {
  std::function<void(std::string name, int mode)> save;
};
inline constexpr platform::TargetKey<UserRepertoryNaming> kUserRepertoryNameTarget{"user repertory name dialog"};
// Extraction of one remedy over one chapter. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kRemedyExtractTarget{"remedy extract"};
// The word tools over the words of a rubric (BookSelection::rubricText), each a target of its own that is
// registered once its dialog exists: Cross References (commands 9903, 208), Themes (9934, 210), Synonyms
// (9939, 209), Similar Words (9940) and Word Meaning (9902). Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kCrossReferencesTarget{"cross references"};
inline constexpr platform::TargetKey<BookSelection> kThemesTarget{"themes"};
inline constexpr platform::TargetKey<BookSelection> kSynonymsTarget{"synonyms"};
inline constexpr platform::TargetKey<BookSelection> kSimilarWordsTarget{"similar words"};
inline constexpr platform::TargetKey<BookSelection> kWordMeaningTarget{"word meaning"};

// Commands of the main menu that open a dialog or a run of another subsystem. No argument; the command id
// tells which of two commands sharing a target ran.
inline constexpr platform::TargetKey<void> kConvertRepToMatMedTarget{"convert repertory to materia medica"};  // 32786
inline constexpr platform::TargetKey<void> kGroupSymptomsTarget{"group symptoms"};                            // 32856
inline constexpr platform::TargetKey<void> kFavoriteExtractTarget{"favorite extract dialog"};    // 32917, 32918
inline constexpr platform::TargetKey<void> kUserRepertoryTarget{"user repertory"};               // 32788
inline constexpr platform::TargetKey<void> kMatMedRepertoryTarget{"matmed repertory"};           // 32898
inline constexpr platform::TargetKey<void> kSearchMatMedTarget{"search materia medica dialog"};  // 32907
inline constexpr platform::TargetKey<void> kBookListTarget{"book list"};                         // 32920

// The materia medica search results view (kind 18) on a search. Argument: MmSearchRequest
// (suite/materiamedica/MmSearchRequest.h).
inline constexpr platform::TargetKey<MmSearchRequest> kMmSearchResultsTarget{"materia medica search results"};
// Matmed Confirmation of a book view: the rubric's words looked up in the materia medica, for the remedy
// BookSelection::remedy. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kMatMedConfirmationTarget{"materia medica confirmation"};
// Saves the hits of a materia medica search as a chapter of the materia medica repertory. Argument:
// MmSearchResults (suite/materiamedica/MmSearchRequest.h).
inline constexpr platform::TargetKey<MmSearchResults> kSaveMmSearchAsRepTarget{
    "save materia medica search as repertory"};

// A book the user made (user repertory, cured or combined symptoms, materia medica repertory), opened in a
// book view.
struct UserMadeBook {
  std::string path;        // relative to "repdata\" ("Curesym\curesym.new")
  std::string title;       // the chapter caption ("Curesym->Cured Symptoms")
  std::string caption;     // the kind of book ("Cured Symptom Repertory", BookChapter.h)
  bool freshView = false;  // open a new view even when the book is open (it may have been rewritten)
};

// The Drug Mark Filter dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr platform::TargetKey<FilterDialogRun*> kDrugMarkFilterTarget{"drug mark filter dialog"};
// The Author Filter dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr platform::TargetKey<FilterDialogRun*> kAuthorFilterTarget{"author filter dialog"};
// The Drug Filter (remedy property) dialog of the repertorisation. Argument: FilterDialogRun*.
inline constexpr platform::TargetKey<FilterDialogRun*> kRepDrugFilterTarget{"repertorisation drug filter dialog"};
// The kingdom sub-filter dialogs of the repertorisation (kingdom 1 plant, 2 mineral, 3 animal).
// Argument: FilterDialogRun*.
inline constexpr platform::TargetKey<FilterDialogRun*> kRepKingdomFilterTargets{
    "repertorisation kingdom filter dialog"};
constexpr platform::TargetKey<FilterDialogRun*> RepKingdomFilterTarget(int kingdom) {
  return kRepKingdomFilterTargets.At(kingdom);
}

// The remedy's topic in a materia medica book (BookSelection::remedy, the book in BookSelection::documentTitle).
inline constexpr platform::TargetKey<BookSelection> kRemedyMatMedTarget{"remedy materia medica topic"};

// The print preview of a page another window has just written, under its caption (the mail dialog's Print
// Preview).
struct PrintPreviewRequest {
  std::filesystem::path page;
  std::string caption;
};
inline constexpr platform::TargetKey<PrintPreviewRequest> kPrintPreviewTarget{"print preview"};

// The Symptom Covered and Not Covered dialog over the result of the open repertorisation view, first showing
// the remedy `BookSelection::remedy`. Argument: BookSelection.
inline constexpr platform::TargetKey<BookSelection> kSymptomCoveredTarget{"symptom covered dialog"};
// The Drug List of the open repertorisation view's result. No argument.
inline constexpr platform::TargetKey<void> kDrugListTarget{"drug list dialog"};

// "&Conv. Rep To MM" (9925) of the repertorisation views: the selected remedy joins the chosen remedies (refused
// when already there) and the materia medica option dialog runs over the result's remedies. Argument:
// RankedRemedySelection.
struct RankedRemedySelection {
  std::vector<std::string> ranked;  // the result's remedies in rank order, "abbreviation:score:count:"
  std::string remedy;               // the selected remedy's abbreviation
};
inline constexpr platform::TargetKey<RankedRemedySelection> kMatMedOptionTarget{"materia medica option dialog"};

}  // namespace suite
