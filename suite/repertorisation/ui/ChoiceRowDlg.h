#pragma once
// A method dialog whose rows each choose one value from a drop-down list: the weights of the weightage
// dialog, the symptom types of the types dialog.
#include <QComboBox>
#include <QStringList>

#include "suite/repertorisation/ui/SymptomRowDialog.h"

namespace suite {

class CChoiceRowDlg : public CSymptomRowDlg {
  Q_OBJECT
 public:
  QComboBox* List(int row) const { return m_lists[std::size_t(row)]; }
  const std::vector<int>& Values() const { return m_values; }

 protected:
  // `values` holds the item chosen for each symptom.
  CChoiceRowDlg(std::vector<std::string> texts, const SymptomRowLook& look, const QStringList& items,
                std::vector<int> values, int listWidth, QWidget* parent);
  // The user chose `value` for `symptom` (it is already in Values()).
  virtual void Chosen(int symptom, int value) { (void)symptom, (void)value; }
  void ShowRow(int row, int symptom) override;
  void HideRow(int row) override { m_lists[std::size_t(row)]->hide(); }

 private:
  std::vector<int> m_values;
  std::array<QComboBox*, kRows> m_lists{};
};

}  // namespace suite
