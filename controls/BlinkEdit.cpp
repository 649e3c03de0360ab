#include "controls/BlinkEdit.h"

namespace controls {

// The colour object is a child of the control, deleted with it.
CBlinkEdit::CBlinkEdit(QWidget* parent) : QLineEdit(parent), colours_(*new BlinkColours(*this, ColourControl::Edit)) {}

void CBlinkEdit::showEvent(QShowEvent* event) {
  colours_.StartTimerIfBlinking();
  QLineEdit::showEvent(event);
}

CBlinkListBox::CBlinkListBox(QWidget* parent)
    : QListWidget(parent), colours_(*new BlinkColours(*this, ColourControl::ListBox)) {}

void CBlinkListBox::showEvent(QShowEvent* event) {
  colours_.StartTimerIfBlinking();
  QListWidget::showEvent(event);
}

}  // namespace controls
