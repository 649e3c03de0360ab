#pragma once
// The grades (drug marks 1 to 5, or All) a repertorisation is to count. OK leaves the choice as a grade mask.
#include <QCheckBox>
#include <array>

#include "suite/remedies/FilterChoices.h"
#include "suite/remedies/ui/FilterDialogLook.h"

namespace suite {

class CDrugMarkFilterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDrugMarkFilterDlg(const FilterDialogLook& look, QWidget* parent = nullptr);

  QCheckBox* GradeBox(int grade) const { return m_grades[std::size_t(grade - 1)]; }  // 1..5
  QCheckBox* AllBox() const { return m_all; }
  // The mask of the choice as it stands (bit g - 1 for grade g; All is 63).
  double GradeMask() const { return m_choice.Mask(); }

 private:
  void Show();

  DrugMarkChoice m_choice;
  std::array<QCheckBox*, 5> m_grades{};
  QCheckBox* m_all = nullptr;
};

}  // namespace suite
