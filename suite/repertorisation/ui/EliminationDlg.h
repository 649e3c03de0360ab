#pragma once
// Elimination: per working symptom at most one of two columns, the tick column (the remedy must be named by
// one of these symptoms) or the cross column (by every one of these). OK writes the mark list of the working
// set and the pick memory that presets the next dialog.
#include <QCheckBox>

#include "suite/repertorisation/RepWorkingLists.h"
#include "suite/repertorisation/ui/SymptomRowDialog.h"

namespace suite {

class CEliminationDlg : public CSymptomRowDlg {
  Q_OBJECT
 public:
  CEliminationDlg(RepWorkingLists& lists, std::vector<std::string> texts, SymptomRowLook look,
                  QWidget* parent = nullptr);

  QCheckBox* FirstBox(int row) const { return m_first[std::size_t(row)]; }
  QCheckBox* SecondBox(int row) const { return m_second[std::size_t(row)]; }
  // 0 no choice, 1 first column, 5 second column cleared again, 6 second column.
  const std::vector<int>& States() const { return m_states; }
  void accept() override;

 protected:
  void ShowRow(int row, int symptom) override;
  void HideRow(int row) override;

 private:
  void OnBox(int row, bool second, bool ticked);

  RepWorkingLists& m_lists;
  std::vector<int> m_states;
  std::array<QCheckBox*, kRows> m_first{};
  std::array<QCheckBox*, kRows> m_second{};
};

}  // namespace suite
