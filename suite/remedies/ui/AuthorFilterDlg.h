#pragma once
// The repertory authors whose symptoms a repertorisation is to use. OK leaves the chosen book codes in code
// order.
#include <QCheckBox>
#include <array>
#include <vector>

#include "suite/remedies/FilterChoices.h"
#include "suite/remedies/ui/FilterDialogLook.h"

namespace suite {

class CAuthorFilterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAuthorFilterDlg(const FilterDialogLook& look, QWidget* parent = nullptr);

  QCheckBox* BookBox(int code) const { return m_boxes[std::size_t(code - 1)]; }  // 1..17
  std::vector<int> AuthorCodes() const;

 private:
  std::array<QCheckBox*, 17> m_boxes{};
};

}  // namespace suite
