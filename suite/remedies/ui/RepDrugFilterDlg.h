#pragma once
// The remedy properties a repertorisation's remedies must all have. It opens with the properties chosen last
// and on OK leaves the new choice: the property numbers, their mask, a description and the kingdom.
#include <QCheckBox>
#include <array>

#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/ui/FilterDialogLook.h"
#include "suite/remedies/ui/PropertyBoxes.h"

namespace suite {

class CRepDrugFilterDlg : public QDialog {
  Q_OBJECT
 public:
  CRepDrugFilterDlg(const FilterDialogLook& look, const std::vector<int>& selections, QWidget* parent = nullptr);

  QCheckBox* PropertyBox(int number) const { return m_boxes[std::size_t(number - 1)]; }  // 1..31
  PropertyChoice Choice() const;

 private:
  PropertyBoxArray m_boxes{};
};

}  // namespace suite
