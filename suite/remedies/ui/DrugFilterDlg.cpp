/*
 * Lets the user tick remedy properties and turns the ticks into the choice that later runs start
 * from. The constructor ticks the boxes from the caller's PropertyFilterState, which is held by
 * reference and so has to outlive the dialog. accept() gathers the ticks, decides whether the list
 * counts as narrowed, and only then stores the choice and the result texts.
 */
#include "suite/remedies/ui/DrugFilterDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/Prompt.h"

namespace suite {

// The opening count is taken here because Reset can empty the shared list before accept() needs
// the number.
CDrugFilterDlg::CDrugFilterDlg(const FilterDialogLook& look, PropertyFilterState& state, QWidget* parent,
                               DrugFilterVariant variant)
    : QDialog(parent), m_state(state), m_variant(variant), m_countAtOpening(state.selections.size()) {
  const bool library = variant == DrugFilterVariant::Library;
  setObjectName("CDrugFilterDlg");
  setWindowTitle("Drug Filter");
  ApplyFilterLook(*this, look, library ? 132 : 223);
  auto* layout = new QVBoxLayout(this);
  if (!library) layout->addWidget(MakeTitlePicture(*this, look, "drugfilt.dat"));
  layout->addWidget(
      new QLabel(library ? "Select Drug Properties For Repertorization" : "Select Drug Properties", this));
  m_boxes = AddPropertyBoxes(*this, *layout, false);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  m_reset = buttons->addButton("&Reset", QDialogButtonBox::ResetRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  // accept() is virtual, so this connection reaches the override below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_reset, &QPushButton::clicked, this, [this] { Reset(); });
  layout->addWidget(buttons);
  TickProperties(m_boxes, state.selections);
}

void CDrugFilterDlg::accept() {
  PropertyChoice choice = CollectProperties(TickedProperties(m_boxes));
  // Set but never cleared: a flag raised by an OK that is then refused still holds at the next OK.
  if (Narrowed(m_countAtOpening, choice.selections.size(), m_resetPressed)) m_narrowed = true;
  // Nothing chosen: the shared choice stays as it was, so Cancel still leaves the last filter in place.
  if (choice.selections.empty() && m_variant == DrugFilterVariant::List) {
    platform::Prompt("Select Drug Property for filter.");
    return;
  }
  m_state.selections = std::move(choice.selections);
  m_state.requiredBits = choice.mask;
  m_propertyNames = std::move(choice.propertyNames);
  m_kingdomText = std::move(choice.kingdomText);
  QDialog::accept();
}

void CDrugFilterDlg::Reset() {
  // Remembered because unticked boxes alone do not tell accept() that Reset was used.
  m_resetPressed = true;
  m_state.selections.clear();
  for (QCheckBox* box : m_boxes) box->setChecked(false);
}

}  // namespace suite
