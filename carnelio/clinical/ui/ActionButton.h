#pragma once
// The action buttons of the clinical dialogs and views: a caption with a 16 x 16 icon three pixels before it.
#include <QStyle>

#include "controls/ImageButton.h"

namespace carnelio {

// `tip` may be null for a button without a tool tip.
controls::CImageButton* ActionButton(const char* caption, const char* name, const char* tip,
                                     QStyle::StandardPixmap icon, QWidget* parent);

}  // namespace carnelio
