/*
 * Answers F1 by asking the virtual HelpTopic at each press, so an override follows the dialog's
 * present state; other keys keep QDialog's handling, such as Escape closing the dialog.
 */
#include "platform/gui/HelpDialog.h"

#include <QKeyEvent>

namespace platform {

HelpDialog::HelpDialog(unsigned long helpTopic, ShowHelp showHelp, QWidget* parent)
    : QDialog(parent), helpTopic_(helpTopic), showHelp_(std::move(showHelp)) {}

void HelpDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (showHelp_) showHelp_(HelpTopic());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace platform
