#pragma once
// "Drug List": the remedies of a repertorisation result with their totality and symptoms covered, sorted by
// totality or by name; typing the first letters finds a remedy; choosing one scrolls the open repertorisation
// views to it (scrollToRemedy, with the remedy's position in the views' own order); the symptoms it covers
// open in the Symptom Covered dialog.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "suite/remedies/DrugList.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace suite {

struct DrugListInput {
  std::vector<std::string> names;  // the hand-over texts in the view's order
  std::function<int(const std::string& name)> remedyNumber;
  std::function<void(const std::string& remedy, QWidget* parent)> symptomCovered;  // empty: button disabled
  std::function<void()> help;
};

class CDrugListDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDrugListDlg(DrugListInput input, QWidget* parent = nullptr);

  QStringList Items() const;
  int SelectedItem() const;
  DrugListOrder Order() const { return m_order; }

  void SortBy(DrugListOrder order);
  void OnSearchChanged(const QString& text);
  // A click on item `row` (selects it and scrolls the views).
  void ClickItem(int row);
  void OnSymptomsCovered();

 signals:
  // The views of the result scroll their remedy columns so that `position` (their own order) comes first.
  void scrollToRemedy(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void JumpViews(int row);

  DrugListInput m_input;
  std::vector<DrugListEntry> m_entries;
  DrugListOrder m_order = DrugListOrder::ByTotality;
  QListWidget* m_list = nullptr;
  QLineEdit* m_search = nullptr;
  QRadioButton* m_byRemedy = nullptr;
  QRadioButton* m_byTotality = nullptr;
};

}  // namespace suite
