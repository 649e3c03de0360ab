#pragma once
// "List of Materia Medicae": the books and the topics of the chosen book, the chosen list with single topics
// and whole books ("All Topics"). OK searches only the chosen topics; Cancel chooses every topic of every book
// and also ends with Accepted; Escape leaves everything as it was, the topics' marks too (Rejected).
#include <QDialog>
#include <functional>
#include <map>

#include "suite/materiamedica/MmBookChoice.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace suite {

// What tells the book lists of the programs apart.
struct BookListOptions {
  std::string title = "List of Materia Medicae";
  bool searchInBooks = true;      // the search edit can look in the book list too ("In")
  bool selectAllPerBook = false;  // "Select All" shows whether the highlighted book is chosen whole
  bool okOnEnter = false;         // Enter runs OK
  MmBookChoiceTexts texts;
};

class CBookListDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpContext = 436;

  // Marks the chosen topics in `topics`; `help` answers F1.
  CBookListDlg(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics, std::function<void()> help,
               QWidget* parent = nullptr);
  CBookListDlg(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics, std::function<void()> help,
               BookListOptions options, QWidget* parent = nullptr);

  // The books for the search, valid after Accepted.
  const MmBookListResult& Result() const { return m_result; }

  QListWidget* BookList() const { return m_books; }
  QListWidget* TopicList() const { return m_topics; }
  QListWidget* ChosenList() const { return m_chosen; }
  QLineEdit* SearchEdit() const { return m_search; }
  QComboBox* SearchIn() const { return m_searchIn; }
  QCheckBox* SelectAllBox() const { return m_selectAll; }

  void OnChoose();
  void OnRemove();
  void OnSelectAll(bool checked);
  void OnAccept();
  void OnAllTopics();
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnBookChanged();
  void FillTopics();
  void RefreshChosen();
  void OnChangeSearch();
  void Show(const std::string& message);

  BookListOptions m_options;
  MmBookChoice m_choice;
  std::function<void()> m_help;
  MmBookListResult m_result;
  std::map<int, MatMedTopic>& m_topicTable;
  QListWidget* m_books = nullptr;
  QListWidget* m_topics = nullptr;
  QListWidget* m_chosen = nullptr;
  QLineEdit* m_search = nullptr;
  QComboBox* m_searchIn = nullptr;
  QCheckBox* m_selectAll = nullptr;
};

}  // namespace suite
