/*
 * Passes F1 to the help callback, using up the key even when none is set, leaves other keys to
 * QDialog, and builds image buttons owned by the dialog.
 */
#include "lumetra/repertory/ui/RepertoryDialog.h"

#include <QKeyEvent>

#include "controls/ImageButton.h"

namespace lumetra {

void CRepertoryDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (help_) help_(helpTopic_);
    return;
  }
  QDialog::keyPressEvent(event);
}

controls::CImageButton* CRepertoryDialog::AddImageButton(const QString& caption, const char* name,
                                                         QStyle::StandardPixmap image, const QString& tip) {
  auto* button = new controls::CImageButton(caption, this);
  button->setObjectName(name);
  button->SetIcon(style()->standardIcon(image).pixmap(16, 16), 16, 16);
  button->SetImageGap(0);
  // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one.
  button->setAutoDefault(false);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

}  // namespace lumetra
