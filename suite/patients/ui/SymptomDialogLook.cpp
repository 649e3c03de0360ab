/*
 * Builds the widgets and the font that give the dialogs a common look. Each widget belongs to the
 * parent it is given, which deletes it, and carries an object name by which findChild can reach
 * it.
 */
#include "suite/patients/ui/SymptomDialogLook.h"

#include "controls/BlinkEdit.h"
#include "controls/ImageButton.h"

namespace suite {

controls::CBlinkEdit* MakeCounter(QWidget* parent, const char* name, controls::ColourValue background, int weight) {
  auto* counter = new controls::CBlinkEdit(parent);
  counter->setObjectName(name);
  counter->setReadOnly(true);
  QFont face("Ariel");
  face.setPixelSize(15);
  face.setWeight(QFont::Weight(weight));
  counter->setFont(face);
  counter->Colours().SetBackgroundColour(background);
  return counter;
}

controls::CImageButton* MakeImageButton(QWidget* parent, const QString& caption, const char* name,
                                        QStyle::StandardPixmap image) {
  auto* button = new controls::CImageButton(caption, parent);
  button->setObjectName(name);
  // The icon comes from the parent's style, so the parent must not be null here.
  button->SetIcon(parent->style()->standardIcon(image).pixmap(16, 16), 16, 16);
  button->SetImageGap(0);
  return button;
}

// The font is taken by value, so the caller's own font stays unchanged.
QFont BoldListFont(QFont dialogFont) {
  dialogFont.setPixelSize(15);
  dialogFont.setWeight(QFont::DemiBold);
  dialogFont.setUnderline(false);
  return dialogFont;
}

}  // namespace suite
