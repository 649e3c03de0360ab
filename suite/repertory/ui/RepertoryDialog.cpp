/*
 * Builds a dialog's buttons through the shared MakeImageButton, then adds what a dialog needs on
 * top.
 */
#include "suite/repertory/ui/RepertoryDialog.h"

#include "controls/ImageButton.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"

namespace suite {

controls::CImageButton* CRepertoryDialog::AddImageButton(const QString& caption, const char* name,
                                                         QStyle::StandardPixmap image, const QString& tip) {
  controls::CImageButton* button = MakeImageButton(this, caption.toLatin1().constData(), image);
  button->setObjectName(name);
  // A push button in a QDialog is auto-default, so Enter could press it unintentionally.
  button->setAutoDefault(false);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

}  // namespace suite
