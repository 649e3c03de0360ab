#pragma once
// The open materia medica dialog ("Open Materia Medicae"): books, the remedies (topics) of a book and up to ten
// selected topics, opened one at a time or all at once as text or HTML views, one main section shown in the
// section dialog, two or more compared section by section (view kind 20), a topic kept as a favourite. The
// remedies are narrowed by the drug-property and kingdom filters, whose dialogs are reached through their
// command targets; the keynotes, properties and relations of a remedy open the keynotes dialog. Modeless and
// held once by the program: Escape and the commands that open views only hide it, Close destroys it.
#include <QDialog>
#include <functional>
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

// How a program shows the dialog. The main program's (no kind) lists its default materia medica book and asks to
// extract a remedy without materia medica. The library browser's lists the first catalogue book of its current
// kind under the browser's captions, offers the remedy buttons, the full name and the sections only when its
// caption is "Open Materia Medica", keeps at most eight topics and takes its help topic from the caption.
struct OpenMatMedOptions {
  std::string caption;  // the window title; empty: "Open Materia Medicae"
  std::string kind;     // the library browser's book kind as the catalogue names it ("Philosophy")
};

class COpenMatMedDlg : public platform::HelpDialog {
  Q_OBJECT

 public:
  static constexpr unsigned long kHelpTopic = 174;
  static constexpr const char* kExtractQuestion =
      "Selected Remedy does not have Materia Medica. \n Do you want Remedy Extract from Haverell->Mind ?";

  static constexpr std::size_t kLibraryMaxTopics = 8;
  static constexpr const char* kLibraryTooManyTopics = "Only eight topics can be selected";

  // `initialRemedy` is the remedy to preselect (may be empty); `onClose` destroys the dialog after Close.
  COpenMatMedDlg(MatMedViewHost& host, std::string initialRemedy, std::function<void()> onClose,
                 QWidget* parent = nullptr, OpenMatMedOptions options = {});

  // The library browser's help topic for a dialog caption: 103 Materia Medica, 61460 Philosophy, 8 Therapeutics,
  // 9 Remedy Picture, 10 Pharmacy, 11 Clinical, 12 Regional Therapeutics (the first word found wins).
  static unsigned long LibraryHelpTopic(std::string_view caption);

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
  bool IsLibrary() const { return !m_options.kind.empty(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  QPushButton* AddButton(int id, const char* caption, const char* tip, void (COpenMatMedDlg::*handler)());
  void FillRemedies();
  void ShowRemedies(const std::vector<RemedyTopicLine>& lines);
  void AddEntry();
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
  void ApplyLibraryLayout();
  std::string RemediesPrefix() const;
  const std::string& Kind() const;

  MatMedViewHost& m_host;
  OpenMatMedOptions m_options;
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
