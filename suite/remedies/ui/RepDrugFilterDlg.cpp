/*
 * Builds the drug filter dialog from shared look, tick-box and button helpers, and starts it with
 * the caller's earlier selections ticked. `Choice` reads the boxes afresh at each call.
 */
#include "suite/remedies/ui/RepDrugFilterDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace suite {

CRepDrugFilterDlg::CRepDrugFilterDlg(const FilterDialogLook& look, const std::vector<int>& selections, QWidget* parent)
    : QDialog(parent) {
  setObjectName("CRepDrugFilterDlg");
  setWindowTitle("Drug Filter");
  ApplyFilterLook(*this, look, 132);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitlePicture(*this, look, "drugfilt.dat"));
  layout->addWidget(new QLabel("Select Drug Properties For Repertorisation", this));
  m_boxes = AddPropertyBoxes(*this, *layout, true);
  layout->addWidget(MakeOkCancel(*this, "&OK"));
  // Ticking has to wait until `AddPropertyBoxes` has filled `m_boxes`.
  TickProperties(m_boxes, selections);
}

PropertyChoice CRepDrugFilterDlg::Choice() const { return CollectProperties(TickedProperties(m_boxes)); }

}  // namespace suite
