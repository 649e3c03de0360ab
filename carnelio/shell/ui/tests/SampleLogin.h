#pragma once
// The sample physician's log-in, answered the way a user types it.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/ModalRunner.h"

namespace carnelio {

// Queues the answer to the log-in dialog: the sample root's password typed, then OK.
inline void QueueSampleLogin(platform::ScriptedModalRunner& runner) {
  runner.Queue([](QDialog& login) {
    auto* password = login.findChild<QLineEdit*>("passwordEdit");
    password->setText("sample42");
    emit password->textEdited(password->text());
    login.findChild<QPushButton*>("okButton")->click();
    return login.result();
  });
}

}  // namespace carnelio
