#pragma once
// "Search Journals": Folvane's modeless search dialog over the books of one kind, titled by the kind. The user
// composes a query of up to seven words from the kind's word index (a page of 45 words paged by its own scroll
// bar and the list's keys) or typed with the prefix finder, joins them with the operator buttons, widens them
// (word forms, related words by class, a partial word's picks, More Options), chooses books and Quick or Adv
// listing. Search does not search: it prepares the query, hides the dialog and hands the request over to the
// results view. Each show starts a fresh query on the same window.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "folvane/search/JournalSearch.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MoreSearchOptions.h"
#include "suite/materiamedica/ui/MmQueryControls.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace controls {
class CMyScroll;
}

namespace folvane {

// What the dialog needs of the program.
struct JournalSearchServices {
  // The forms of a word that the index holds, the word first.
  suite::MmWordFormsOf wordForms;
  // The item lines of a word's "symwords" entry: for the search (throws suite::ReportedError when the set
  // cannot be read) and for More Options (which shows its own messages).
  suite::RelatedLineSource relatedLines;
  suite::RelatedLineSource moreOptionsLines;
  // Whether the results view is there to take a search, and the hand-over.
  std::function<bool()> canSearch;
  std::function<void(const suite::MmSearchRequest&)> startSearch;
  std::function<void(unsigned long data, int command)> help;
};

class CSearchJournalsDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpButtonData = 131296;
  static constexpr unsigned long kBookListHelp = 237;
  static constexpr int kShortMessage = 500, kLongMessage = 1000;

  // `tables` are the kind's books and topics; the book list marks its topics.
  CSearchJournalsDlg(std::shared_ptr<suite::CMatSrCls> engine, suite::MatMedTables& tables,
                     JournalSearchServices services, const std::string& title, QWidget* parent = nullptr);
  ~CSearchJournalsDlg() override;

  // The request the last accepted Search handed over, and the query line it read (m_strQuery).
  const suite::MmSearchRequest& Request() const { return m_request; }
  const std::string& LastQuery() const { return m_lastQuery; }
  const suite::MmBookListResult& Books() const { return m_books; }
  int FirstRecord() const { return m_firstRecord; }
  QString StatusText() const;  // the timed status field, "" while hidden

  QLineEdit* SearchFor() const { return m_searchFor; }
  QLineEdit* QueryEdit() const { return m_query; }
  QListWidget* WordList() const { return m_words; }
  controls::CMyScroll* WordScroll() const { return m_scroll; }
  QListWidget* RelatedList() const { return m_related; }
  QCheckBox* ClassBox(suite::MmClassBox box) const;
  QPushButton* SearchButton() const { return m_search; }
  QPushButton* SearchOptionsButton() const { return m_searchOptions; }
  QRadioButton* QuickButton() const { return m_quick; }
  QRadioButton* AdvButton() const { return m_adv; }
  QComboBox* GradeBox() const { return m_grade; }

  // What the user does.
  void OnSearchForChanged(const QString& text);
  void OnChooseWord(int row);
  void OnOperator(const std::string& token);
  void OnPartial();
  void OnRelatedSelection();
  void OnBooks();
  void OnSearchOptions();
  void OnReset();
  void MovePage(WordPageMove move);
  void ShowPage(int first);
  void accept() override;  // Search and Enter; Cancel hides the dialog as any reject does

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void WidenToWidestWord();
  void ShowStatus(const QString& text, int milliseconds);
  void ShowWordList();
  void SetClassesEnabled(bool enabled);
  void ResetForNewQuery();
  void OnScroll(int action, int thumb);
  void OnHelpKey();
  bool Search(JournalQuery query);

  std::shared_ptr<suite::CMatSrCls> m_engine;
  suite::MatMedTables& m_tables;
  JournalSearchServices m_services;
  suite::MmQueryLine m_line;
  std::vector<std::vector<std::string>> m_picks;  // per partial word: the related-word list's picks
  suite::MmBookListResult m_books;
  suite::MmSearchRequest m_request;
  std::string m_lastQuery;
  std::string m_lastListWord;  // the last word the prefix finder put into the query
  int m_firstRecord = 0;
  bool m_starred = false;  // a partial word is pending: the prefix finder rests

  QLineEdit* m_searchFor = nullptr;
  QLineEdit* m_query = nullptr;
  QListWidget* m_words = nullptr;
  controls::CMyScroll* m_scroll = nullptr;
  QListWidget* m_related = nullptr;
  suite::MmMessageLine* m_status = nullptr;
  suite::MmClassBoxes* m_classBoxes = nullptr;
  QPushButton* m_search = nullptr;
  QPushButton* m_searchOptions = nullptr;
  QRadioButton* m_quick = nullptr;
  QRadioButton* m_adv = nullptr;
  QComboBox* m_grade = nullptr;
};

}  // namespace folvane
