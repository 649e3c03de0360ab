/*
 * Sends each dialog either to its own exec() or, while a scripted runner is installed, to that
 * runner's next handler.
 */
#include "platform/gui/ModalRunner.h"

#include <QMetaObject>

namespace platform {
namespace {
ScriptedModalRunner* gScripted = nullptr;
}

int RunModal(QDialog& dialog) {
  if (gScripted) return gScripted->Run(dialog);
  return dialog.exec();
}

// Runners nest: each remembers the one before it, so they must end in reverse order.
ScriptedModalRunner::ScriptedModalRunner() : previous_(gScripted) { gScripted = this; }
ScriptedModalRunner::~ScriptedModalRunner() { gScripted = previous_; }

int ScriptedModalRunner::Run(QDialog& dialog) {
  classNames_.push_back(QString::fromLatin1(dialog.metaObject()->className()));
  if (handlers_.empty()) return QDialog::Rejected;  // an unexpected dialog is cancelled
  // Taken off the queue before it runs, so a dialog opened inside the handler gets the next one.
  ModalHandler h = std::move(handlers_.front());
  handlers_.pop_front();
  return h(dialog);
}

}  // namespace platform
