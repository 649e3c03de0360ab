/*
 * Builds a dialog from three pages of radio buttons and fills or reads them together.
 * CPropMagnPage gives each button its index as group id, so Value and SetValue work on ids alone;
 * CPropMagn shows the pages as tabs.
 */
#include "controls/PropMagn.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Magnifier.h"

namespace controls {

CPropMagnPage::CPropMagnPage(const QStringList& choices, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < choices.size(); ++i) {
    auto* radio = new QRadioButton(choices[i], this);
    group_->addButton(radio, i);
    layout->addWidget(radio);
  }
  layout->addStretch();
  SetValue(0);
}

int CPropMagnPage::Value() const { return group_->checkedId(); }

void CPropMagnPage::SetValue(int index) {
  // An index without a button leaves the choice as it was.
  if (QAbstractButton* radio = group_->button(index)) radio->setChecked(true);
}

CPropMagn::CPropMagn(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), tabs_(new QTabWidget(this)) {
  setWindowTitle(caption);
  size_ = new CPPSize(tabs_);
  zoom_ = new CPPZoom(tabs_);
  shape_ = new CPPShape(tabs_);
  tabs_->addTab(size_, "Size");
  tabs_->addTab(zoom_, "Zoom");
  tabs_->addTab(shape_, "Shape");
  tabs_->setCurrentIndex(firstPage);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
}

// Takes a lens size and a zoom code, whereas GetValues returns indexes, so its results cannot be
// passed back in here unconverted: size index 2 stands for "150".
void CPropMagn::SetValues(int shape, int lensSize, int zoomCode) {
  shape_->SetValue(shape);
  size_->SetValue(IndexOfLensSize(lensSize));
  zoom_->SetValue(IndexOfZoomCode(zoomCode));
}

// Reads the buttons as they stand, after Cancel too, so the caller has to look at the dialog's
// result first.
void CPropMagn::GetValues(int& shape, int& sizeIndex, int& zoomIndex) const {
  shape = shape_->Value();
  sizeIndex = size_->Value();
  zoomIndex = zoom_->Value();
}

}  // namespace controls
