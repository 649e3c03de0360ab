/*
 * Sets up push buttons that Enter does not click by default, and turns F1 into a help call with
 * the dialog's own topic, leaving other keys to QDialog.
 */
#include "lumetra/patients/ui/PatientDialogContext.h"

#include <QKeyEvent>
#include <QPushButton>

namespace lumetra {

QPushButton* MakeDialogButton(const char* text, const char* name, const char* tip) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}

void CPatientsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (showHelp_) showHelp_(HelpTopic());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace lumetra
