#pragma once
// The open materia medica dialog, in the form its program describes (OpenMatMedForm): books, the remedies
// (topics) of a book and the selected topics, opened one at a time or all at once as text or HTML views, one main
// section shown in the section dialog, two or more compared section by section, a topic kept as a favourite. The
// remedies are narrowed by the drug-property and kingdom filters, whose dialogs are reached through their
// command targets; the keynotes, properties and relations of a remedy open the keynotes dialog. Modeless and
// held once by the program: Escape and the commands that open views only hide it; Close hides it and calls
// `onClose`.
#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/RemedyChoice.h"
#include "suite/materiamedica/SelectedTopicList.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace suite {

// Runs the program's drug-property filter dialog with the properties ticked before (`selections`, updated on
// OK) and returns the filter it gives; nothing when it was cancelled.
std::optional<PropertyFilter> AskPropertyFilter(const platform::CommandTargets& targets, std::vector<int>& selections);

// The library browser's remedy filter dialogs, served by the program: the drug filter (KingdomFilter::none)
// hands back the property words and the kingdom words, the plant and animal filters the class and the types, the
// mineral filter the group and the elements; every list item is followed by ",".
struct LibraryFilterRun {
  bool accepted = false;
  std::string single;  // kingdom words, class, group
  std::string names;   // property words, types, elements
};
inline constexpr platform::TargetKey<LibraryFilterRun*> kLibraryFilterTargets{"library remedy filter dialog"};
constexpr platform::TargetKey<LibraryFilterRun*> LibraryFilterTarget(KingdomFilter filter) {
  return kLibraryFilterTargets.At(static_cast<int>(filter));
}

// How a program shows the dialog: its captions, tool tips, messages and rules. Each program's host describes its
// own form (the main program's materia medica, the library browser's per book kind); the dialog reads only this.
// An empty message is not shown.
struct OpenMatMedForm {
  // The buttons, by their ids.
  enum Button {
    kBooks = 1903,
    kAllRemedies = 1906,
    kKeynotes = 1901,
    kDrugProperty = 1899,
    kDrugRelation = 1900,
    kDrugFilter = 1869,
    kFilterMenu = 1918,
    kResetFilter = 1916,
    kAddToList = 1910,
    kOpen = 1913,
    kSections = 1914,
    kOpenAll = 1911,
    kFavorite = 1909,
    kClear = 1511,
    kClearAll = 1610,
    kCompare = 1917,
    kClose = 1915,
  };
  struct ButtonText {
    std::string caption;
    std::string tip;
  };

  std::string caption;                // the window title
  std::string kind;                   // the catalogue's kind of the books listed ("Philosophy")
  unsigned long helpTopic = 0;        // F1
  std::map<int, ButtonText> buttons;  // every button's caption and tip
  std::string booksGroup, remediesGroup, selectedGroup, searchGroup;
  std::string remediesPrefix;  // the remedies group's caption with the count: "Remedy List [12]"
  bool countListed = false;    // the count is of the titles listed, else of the book's topic numbers
  std::size_t maxTopics = kMaxSelectedTopics;
  std::string tooManyTopics;
  // The books list: the catalogue's first book of the kind under its own title, else the default materia medica
  // book under its fixed title.
  bool firstBookOfKind = false;
  // The remedy buttons (keynotes, properties, relations, filters), View All, the full name and the sections
  // arrow; the remedies' full names and properties only where the kind's topics are remedies.
  bool remedyTools = true;
  // Keynotes and relations looked up as a remedy is highlighted (their buttons disabled without), else only when
  // their button is pressed.
  bool lookUpOnHighlight = true;
  bool libraryFilters = false;           // the library browser's filter dialogs, else the repertorisation's
  bool closeEmptiesSelection = false;    // Close empties the selected topics
  bool enterOpens = false;               // Enter opens the highlighted entry, else all of them
  bool showAgainWhenNoneOpened = false;  // the dialog comes back when none of the topics could be opened
  bool highlightAdded = false;           // Add To List highlights the first selected entry
  bool sortedTopics = false;             // the topics listed in the order of their titles, also after a filter
  bool filterKeepsBooks = false;         // after a filter the books list stays, else it lists a remedy's books
  // View All, for every kind: Book lists all the kind's books, Remedy all their topics (the books list then follows
  // the highlighted topic). Without it the two buttons are disabled.
  bool viewAll = false;
  // Messages.
  std::string noTopicToAdd, dblclkBooks, noEntryToOpenAll, tooFewToCompare, noEntryForFavorite, nothingToClear;
  std::string noTopicNamed;  // followed by the entry: an entry whose topic the book does not have
  std::string noKeynotes;    // Keynotes pressed for a remedy without keynotes
};

class COpenMatMedDlg : public platform::HelpDialog {
  Q_OBJECT

 public:
  static constexpr const char* kExtractQuestion =
      "Selected Remedy does not have Materia Medica. \n Do you want Remedy Extract from Haverell->Mind ?";

  // `initialRemedy` is the remedy to preselect (may be empty); `onClose` destroys the dialog after Close.
  COpenMatMedDlg(MatMedViewHost& host, OpenMatMedForm form, std::string initialRemedy = {},
                 std::function<void()> onClose = {}, QWidget* parent = nullptr);

  // Fills the lists and preselects the initial remedy. False when the dialog ended instead: the remedy has no
  // topic in the default book (after the extract question; m_bOpenMatMedRefused is then set).
  bool OnInitDialog();

  void OnSelchangeRemedies();
  void OnDblclkRemedies();
  void OnDblclkBooks();
  void OnChangeSearch();
  void OnAddToList();
  void OnSelchangeSelected();
  void OnClear();
  void OnClearAll();
  void OnOpen();
  void OnOpenAll();
  void OnSectionsMenu();
  // The main sections ("#Mind") of the highlighted entry's topic, as the sections menu offers them; empty after
  // a message when there is no entry or the topic cannot be read.
  std::vector<std::string> SectionsMenuAnchors();
  // A section command: the section dialog on the highlighted entry's topic.
  void OnSection(const std::string& anchor);
  void OnCompare();
  void OnFavorite();
  void OnKeynotes();
  void OnDrugProperty();
  void OnDrugRelation();
  void OnDrugFilter();
  void OnFilterMenu();
  void OnKingdomFilter(KingdomFilter filter);
  void OnResetFilter();
  void OnViewAllBooks();
  void OnViewAllRemedies();
  // A book highlighted in the books list of a book's topics: its topics.
  void OnSelchangeBooks();
  void OnClose();

  bool IsBookFirst() const { return m_bBookFirst; }
  KingdomFilter FilterKingdom() const { return m_nFilterKingdom; }
  const SelectedTopicList& Selected() const { return m_selected; }
  const std::vector<std::string>& TopicSections() const { return m_arrTopicSections; }
  QListWidget& Books() { return *m_lstBooks; }
  QListWidget& Remedies() { return *m_lstRemedies; }
  QListWidget& SelectedList() { return *m_lstSelected; }
  QLineEdit& SearchEdit() { return *m_edtSearch; }
  QGroupBox& RemediesGroup() { return *m_grpRemedies; }
  QLabel& FullName() { return *m_stcFullName; }
  QPushButton* Button(int id) const;
  const OpenMatMedForm& Form() const { return m_form; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  QPushButton* AddButton(int id, void (COpenMatMedDlg::*handler)());
  void ShowMessage(const std::string& text);
  void FillRemedies();
  // The topics of the highlighted book; false when the book list names no book of the tables.
  bool ShowHighlightedBook();
  void ShowRemedies(const std::vector<RemedyTopicLine>& lines);
  bool AddEntry();
  void UpdateButtons();
  const RemedyTopicLine* SelectedRemedy() const;
  std::string SelectedRemedyName() const;
  int HighlightedEntry() const;
  // Makes the topic of entry `index` current and reads it; nullopt (after a message where one is due) when it
  // cannot be.
  std::optional<std::string> ReadEntryTopic(int index);
  void ScanSections(int index);
  void OpenEntries(const std::vector<std::string>& entries);
  void ApplyFilter(const std::vector<RemedyTopicLine>& kept, const char* captionPrefix);
  std::optional<PropertyFilter> AskDrugFilter();
  void ApplyLibraryKingdomFilter(KingdomFilter filter);
  void ExtractFromMind();
  void HideRemedyTools();
  const std::string& Kind() const { return m_form.kind; }

  MatMedViewHost& m_host;
  OpenMatMedForm m_form;
  std::string m_strInitialRemedy;
  std::function<void()> m_onClose;
  std::vector<MatMedBookInfo> m_catalogue;
  std::string m_strBookCode;
  BookTopicRange m_range;
  bool m_bBookFirst = true;
  bool m_bRemediesShown = false;
  KingdomFilter m_nFilterKingdom = KingdomFilter::none;
  std::vector<RemedyTopicLine> m_remedies;   // the remedies list's lines
  std::vector<RemedyTopicLine> m_remedySet;  // the set the filters narrow down
  std::vector<int> m_propertySelections;     // the drug filter's last choice
  SelectedTopicList m_selected;
  std::vector<std::string> m_arrTopicSections;

  QListWidget* m_lstBooks;
  QListWidget* m_lstRemedies;
  QListWidget* m_lstSelected;
  QLineEdit* m_edtSearch;
  QComboBox* m_cboAuthor;
  QLabel* m_stcFullName;
  QGroupBox* m_grpRemedies;
  QGroupBox* m_grpBooks;
  QGroupBox* m_grpSearch;
  QGroupBox* m_grpSelected;
  QGroupBox* m_grpFullName;
  QGroupBox* m_grpViewAll;
  std::map<int, QPushButton*> m_buttons;
};

}  // namespace suite
