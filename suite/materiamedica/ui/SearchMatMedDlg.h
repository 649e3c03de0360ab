#pragma once
// "Search Materia Medica": the modeless dialog in which the user composes a word query over the materia
// medica books from the index words (a page of 45 words paged through the whole index), the operator buttons,
// the word classes, partial words, the books and the remedies the hits are restricted to. Search does not
// search: it prepares the query (Choice()), hides the dialog and hands the query to the results view, which
// runs it with its own engine and shows the dialog again when it closes.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmQueryBuilder.h"
#include "suite/materiamedica/MoreSearchOptions.h"
#include "suite/materiamedica/ui/MmQueryControls.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace suite {

// What the dialog hands to the results view when a search starts.
struct MmSearchChoice {
  MmPreparedQuery query;
  std::vector<std::string> bookFiles;    // "<book>.idx" of each book to search
  std::vector<int> bookNumbers;          // the book column of each
  int filterMode = 1;                    // 1: every topic of the books; 0: only the topics chosen in the book list
  std::vector<int> chosenTopics;         // the topic numbers chosen in the book list
  std::vector<std::string> remedyNames;  // the remedies the hits are restricted to; empty: any
  bool quick = true;                     // Quick (paged) or Adv (complete) results
};

// What the dialog needs of the program.
struct MmSearchServices {
  MmWordFormsOf wordForms;
  // The lines of a word's "symwords" entry; throws ReportedError when the set cannot be read.
  RelatedLineSource relatedLines;
  // Opens the results view over the prepared query.
  std::function<void(const MmSearchChoice&)> startSearch;
  std::function<void(unsigned long context)> help;
  // Runs the remedy filter of a popup command (Plant 106, Animal 105, Mineral 104, More Filters 110) over the
  // candidates and returns those that pass; nothing when the dialog was cancelled. `canFilter` tells which
  // commands have their filter dialog in the program; the others stay greyed.
  std::function<std::optional<std::vector<std::string>>(int command, const std::vector<std::string>& candidates)>
      filter;
  std::function<bool(int command)> canFilter;
};

class CSearchMatMedDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpContext = 213;
  static constexpr int kPlantFilter = 106, kAnimalFilter = 105, kMineralFilter = 104, kMoreFilters = 110;

  // `tables` gives the books and the topics (the remedy list and the book list's marks).
  CSearchMatMedDlg(std::shared_ptr<CMatSrCls> engine, MatMedTables tables, MmSearchServices services,
                   QWidget* parent = nullptr);
  ~CSearchMatMedDlg() override;

  // The query the last Search prepared.
  const MmSearchChoice& Choice() const { return m_choice; }
  const MmWordClasses& Classes() const;
  int FirstRecord() const { return m_firstRecord; }
  // The text on the message line ("" when hidden).
  QString MessageLine() const;

  QLineEdit* SearchFor() const { return m_searchFor; }
  QLineEdit* QueryEdit() const { return m_query; }
  QListWidget* WordList() const { return m_words; }
  QListWidget* PartialList() const { return m_partial; }
  QScrollBar* WordScroll() const { return m_scroll; }
  QCheckBox* ClassBox(MmClassBox box) const;
  QPushButton* SearchOptionsButton() const { return m_searchOptions; }
  QListWidget* RemedyList() const { return m_remedies; }
  QListWidget* SelectedRemedies() const { return m_selected; }
  QLineEdit* RemedyFinder() const { return m_remedyFinder; }
  QCheckBox* AddDrugs() const { return m_addDrugs; }
  QRadioButton* QuickButton() const { return m_quick; }
  QRadioButton* AdvButton() const { return m_adv; }
  QMenu* FilterMenu() const { return m_filterMenu; }
  QString RemedyCaption() const;
  QString SelectedCaption() const;

  // The buttons and lists, as the user works them.
  void OnSearchForChanged(const QString& text);
  void OnChooseWord(int row);
  void OnOperator(const std::string& op);
  void OnPartial();
  void OnPartialSelection();
  void OnSearchOptions();
  void OnBooks();
  void OnAddRemedy();
  void OnAddAllRemedies();
  void OnDeleteRemedy();
  void OnRemoveAllRemedies();
  void OnFindRemedy(const QString& text);
  void OnFilter(int command);
  void OnResetFilters();
  void OnResetQuery();
  void ScrollWords(int delta);  // records; 0 with `home` or `end`
  void ShowPage(int first);
  void accept() override;  // Search

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void ShowMessage(const QString& text, int milliseconds);
  void SetClassesEnabled(bool enabled);
  void FillRemedyList(const std::vector<std::string>& names);
  void RefreshSelectedCaption();
  void UpdateFilterMenu();
  void ShowWordList();
  // `typedLine`, when given, is the query line the user wrote for the text the search parses.
  void Search(const std::string& line, const MmWordClasses& classes,
              const std::vector<std::vector<std::string>>& partialForms, const std::string& typedLine = {});
  MmWordSources Sources() const;

  std::shared_ptr<CMatSrCls> m_engine;
  MatMedTables m_tables;
  MmSearchServices m_services;
  MmQueryLine m_line;
  MmSearchChoice m_choice;
  std::vector<std::vector<std::string>> m_partialForms;  // the forms chosen for each partial word, in order
  std::vector<std::string> m_candidates;                 // the remedies the filters narrow
  int m_firstRecord = 0;
  int m_filterKind = 0;
  bool m_partialPending = false;

  QLineEdit* m_searchFor = nullptr;
  QListWidget* m_words = nullptr;
  QScrollBar* m_scroll = nullptr;
  QListWidget* m_partial = nullptr;
  MmMessageLine* m_message = nullptr;
  QLineEdit* m_query = nullptr;
  MmClassBoxes* m_classBoxes = nullptr;
  QPushButton* m_searchOptions = nullptr;
  QRadioButton* m_quick = nullptr;
  QRadioButton* m_adv = nullptr;
  QGroupBox* m_remedyGroup = nullptr;
  QGroupBox* m_selectedGroup = nullptr;
  QListWidget* m_remedies = nullptr;
  QListWidget* m_selected = nullptr;
  QLineEdit* m_remedyFinder = nullptr;
  QCheckBox* m_addDrugs = nullptr;
  QMenu* m_filterMenu = nullptr;
};

}  // namespace suite
