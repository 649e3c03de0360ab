#pragma once
// What the materia medica views and dialogs need of the program that shows them: the windows they live among,
// the current topic, the view count and origin, the folders and the book catalogue. The main program
// implements it over its application object (LumetraMatMedViews.h); tests implement it over a sample root.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/CommandTable.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/KeynotePages.h"
#include "suite/materiamedica/MatMedViewState.h"
#include "suite/materiamedica/SaveAsRepertory.h"
#include "suite/materiamedica/TopicPager.h"
#include "suite/dataroot/MatMedOpening.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/Workspace.h"

namespace controls {
class CPleaseWaitDlg;
}

namespace suite {

class CRemedyTable;
struct MatHitPlace;

// What differs between the programs' Save as Repertory: the search language its wording comes from, the message
// after a save and whether the save also clears [EditRep], and the id of the Reset button. The defaults are the
// main program's.
struct SaveAsRepertoryStyle {
  QueryOperators operators = QueryOperators::MateriaMedica;
  const char* savedMessage = "Search results successfully saved as Matmed Repertory";
  bool clearEditRep = true;
  const char* resetButton = "1610";
};

// The text view's Find: the find dialog's title, how much of the typed text it keeps and whether a line holding
// any blank-separated word of it is a hit, in which case a text found nowhere first shows the last page. The
// defaults are the main program's: one word of at most 23 characters.
struct TextFindStyle {
  const char* title = "Search";
  std::size_t maxChars = kFindWordChars;
  bool anyWord = false;
};

// What differs between the programs that show these views: the view kinds they give them, the command ids of
// the text view, its paging and texts, the kind of book the current books are and the browser's forms of the
// dialogs. The defaults are the main program's.
struct MatMedProgramStyle {
  int textView = kFileDisp;
  int htmlView = kMyBrowserView;
  int compareView = kHtmalcmpView;
  int fontsCommand = cmd::kFonts;
  int magnifyCommand = cmd::kMagnify;
  int printCommand = cmd::kPrint;
  // The text view's toolbar commands; 0: the program has none.
  int largerFontCommand = 0, smallerFontCommand = 0, previousPageCommand = 0, nextPageCommand = 0, closeViewCommand = 0;
  TopicPagerLimits pagerLimits;
  TextFindStyle find;
  const char* wordNotFound = kWordNotFound;
  const char* regionSearched = kRegionSearched;
  int minFontSize = 1, maxFontSize = 96;
  std::string kindName{kMatMedBookKind};     // the catalogue kind of the current books
  std::string kindCaption{kMatMedBookKind};  // the subject the section dialog names
  // The library browser's forms: one book of the current kind in the open dialog, the section dialog's missing
  // section shown in the dialog.
  bool libraryBrowser = false;
  // Topic pages read every '%' of a section as "per ".
  bool percentAsPer = false;
  // The search results view: its title, its message when nothing is found, the command that shows its page of
  // rows, and the progress window of its run (books, query); none: the shared "please wait" window.
  int resultsView = kSearchFV;
  std::string resultsTitle = "Materia Medica Search Results";
  const char* noSearchHits = "No text found for the search word(s).";
  int resultsPrintCommand = cmd::kPrint;
  int resultsSaveCommand = 0;             // saves the Adv rows as text; 0: none
  int resultsSaveAsRepertoryCommand = 0;  // the menu's Save As Repertory; 0: the view's button only
  std::function<std::unique_ptr<controls::CPleaseWaitDlg>(int books, const std::string& query)> makeWaitDialog;
  SaveAsRepertoryStyle saveAsRepertory;
};

class MatMedViewHost {
 public:
  virtual ~MatMedViewHost() = default;

  virtual Workspace& ViewWorkspace() = 0;
  virtual const MatMedCurrentTopic& CurrentTopic() const = 0;
  virtual MatMedViewState& ViewState() = 0;
  virtual std::filesystem::path MatMedFolder() const = 0;
  virtual std::filesystem::path DataRoot() const = 0;
  virtual std::vector<MatMedBookInfo> BookCatalogue() const = 0;
  // The remedy's full name when the topic title is a known abbreviation with properties; else the title.
  virtual std::string DrugName(std::string_view topicTitle) const = 0;
  virtual void ShowHelp(unsigned long data, int command) = 0;
  // The book and topic tables the dialogs choose topics from.
  virtual const MatMedTables& TopicTables() const = 0;
  // Queues the topics in the open list and opens them as [Display] Type asks; returns how many were opened.
  virtual int OpenTopics(const std::vector<int>& topicNumbers) = 0;
  // Makes topic `number` current without opening a view, marks it chosen and keeps `sectionAnchor` ("#Mind") for
  // the section dialog; false when its book files cannot be read (reported).
  virtual bool LocateTopic(int topicNumber, const std::string& sectionAnchor = {}) = 0;
  // The first pane of the main frame's status bar.
  virtual void SetStatusText(const std::string& text) = 0;
  // The record size of the materia medica word index ([IndexSize] MatRecSize).
  virtual int MatRecordSize() const = 0;
  // Makes the topic of a search hit current, at the hit's line, with the search words to mark.
  virtual void MakeHitCurrent(const MatHitPlace& place, const std::vector<std::string>& highlightWords) = 0;

  // ---- The remedy look-ups of the keynotes dialog
  // Where the remedy's keynote record lies in "datfile\keynote.dat": offset and length. `remedy` becomes its
  // normal form ("Acon"). nullopt when the remedy has no keynotes.
  virtual std::optional<std::pair<std::uint32_t, std::uint32_t>> FindKeynotes(std::string& remedy) = 0;
  // The remedy's relation text; nullopt when it has none.
  virtual std::optional<std::string> FindDrugRelations(const std::string& remedy) = 0;
  // The remedy number of an abbreviation; nullopt when the remedy table does not know it.
  virtual std::optional<int> RemedyNumber(const std::string& abbreviation) const = 0;
  // The remedy table's full name of an abbreviation; empty when unknown.
  virtual std::string RemedyFullName(const std::string& abbreviation) const = 0;
  virtual std::optional<DrugPropertyFields> DrugProperties(int remedyNumber) const = 0;
  virtual bool HasRemedyPicture(const std::string& remedy) = 0;
  // The remedy table; nullptr before it is loaded.
  virtual const CRemedyTable* RemedyTable() const = 0;
  virtual MatMedProgramStyle ProgramStyle() const { return {}; }
};

// The shared target that shows an origin dialog again; an unset key for None.
platform::TargetKey<void> OriginDialogTarget(OriginDialog dialog);

// Called by a topic view as it goes: lowers the view count; true when it was the last view and the dialog
// the views came from is to be shown again.
bool TopicViewClosing(MatMedViewHost& host);
// Book List: the installed book list page (MetMad\Compare\BookList.htm) copied to SymStat.html and shown in a new
// HTML view titled "Book List". "Cannot Open File" without the page; a copy that cannot be written is reported
// and opens no view.
void ShowBookList(MatMedViewHost& host);
// The program's Close View command (`closeViewCommand` of its style) over `view`: the view's frame closes. Adds
// nothing when the program has no such command.
void AddCloseView(std::vector<platform::ViewCommand>& commands, int closeViewCommand, QWidget& view);
// Shows the dialog the topic views came from again through the dialog's target (nothing while that dialog is
// not part of the program, nor while the program closes its views itself).
void ShowOriginDialog(MatMedViewHost& host);

}  // namespace suite
