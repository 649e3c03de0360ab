#include "controls/BlinkEdit.h"

namespace controls {

// The colour object is a child of the control, deleted with it.
CBlinkEdit::CBlinkEdit(QWidget* parent) : QLineEdit(parent), colours_(*new BlinkColours(*this, ColourControl::Edit)) {}

CBlinkListBox::CBlinkListBox(QWidget* parent)
    : QListWidget(parent), colours_(*new BlinkColours(*this, ColourControl::ListBox)) {}

}  // namespace controls
