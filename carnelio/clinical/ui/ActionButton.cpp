/*
 * Builds a captioned icon button, taking the icon from the parent's style; the button gets no
 * parent here, so the caller must place it in a layout.
 */
#include "carnelio/clinical/ui/ActionButton.h"

namespace carnelio {

controls::CImageButton* ActionButton(const char* caption, const char* name, const char* tip,
                                     QStyle::StandardPixmap icon, QWidget* parent) {
  auto* button = new controls::CImageButton(caption);
  button->setObjectName(name);
  button->SetIcon(parent->style()->standardIcon(icon).pixmap(16, 16), 16, 16);
  button->SetImageGap(3);
  if (tip) button->setToolTip(tip);
  // Keeps Enter in a dialog from pressing this button just because it has the focus.
  button->setAutoDefault(false);
  return button;
}

}  // namespace carnelio
