#pragma once
// The look the recorded-symptom dialogs share: their coloured counters, image buttons and list fonts.
#include <QFont>
#include <QStyle>

#include "controls/BlinkColours.h"

namespace controls {
class CBlinkEdit;
class CImageButton;
}  // namespace controls

namespace suite {

// A read-only counter field on a steady background, in the dialogs' "Ariel" face.
controls::CBlinkEdit* MakeCounter(QWidget* parent, const char* name, controls::ColourValue background,
                                  int weight = QFont::DemiBold);
controls::CImageButton* MakeImageButton(QWidget* parent, const QString& caption, const char* name,
                                        QStyle::StandardPixmap image);
// The dialog font at height 15, weight 600, no underline (symptom lists); the plain one for remedy lists.
QFont BoldListFont(QFont dialogFont);

}  // namespace suite
