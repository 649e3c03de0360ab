#pragma once
// "More Search Options": per query word its Vital, Essential and Rest related words, one class shown at a
// time, moved into three selected lists; OK gives every query word its alternatives (Alternatives()).
#include <QDialog>
#include <array>
#include <functional>

#include "suite/materiamedica/MoreSearchOptions.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace suite {

class CMoreSearchOptionsDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpContext = 136;

  // `queryText` holds the query's words and operators without "*"; `related` reads a word's "symwords" entry.
  CMoreSearchOptionsDlg(std::string_view queryText, RelatedLineSource related, std::function<void()> help,
                        QWidget* parent = nullptr);

  // Per query word: the word, then its selected related words; valid after Accepted.
  const std::vector<std::vector<std::string>>& Alternatives() const { return m_alternatives; }

  QComboBox* QueryWords() const { return m_words; }
  QRadioButton* ClassButton(int cls) const { return m_classButtons[std::size_t(cls)]; }
  QListWidget* RelatedList() const { return m_related; }
  QListWidget* SelectedList(int cls) const { return m_selected[std::size_t(cls)]; }
  QLineEdit* Finder() const { return m_finder; }
  // The finder in the selected list that SelectedFinderIn() names.
  QLineEdit* SelectedFinder() const { return m_selectedFinder; }
  QComboBox* SelectedFinderIn() const { return m_selectedFinderIn; }
  QString SelectedTitle(int cls) const;

  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();
  // The selected list that Remove and Remove All work on (the one that last took the focus).
  void SetActiveList(int cls) { m_active = cls; }
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int ShownClass() const;
  void ShowClass();
  void RefreshSelected(int cls);
  void OnFind(const QString& text);
  static void FindIn(QListWidget* list, const QString& text);
  void Show(const std::string& message);

  MoreSearchOptions m_options;
  std::function<void()> m_help;
  std::vector<std::vector<std::string>> m_alternatives;
  int m_active = -1;
  QComboBox* m_words = nullptr;
  std::array<QRadioButton*, 3> m_classButtons{};
  QListWidget* m_related = nullptr;
  std::array<QListWidget*, 3> m_selected{};
  QLabel* m_relatedTitle = nullptr;
  std::array<QLabel*, 3> m_selectedTitles{};
  QLineEdit* m_finder = nullptr;
  QLineEdit* m_selectedFinder = nullptr;
  QComboBox* m_selectedFinderIn = nullptr;
};

}  // namespace suite
