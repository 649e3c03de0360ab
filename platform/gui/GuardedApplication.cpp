/*
 * Sends every event through one try block, so an exception thrown by a handler becomes a message
 * to the user instead of unwinding through Qt's event loop. The same path sees each polish event
 * first and settles a label's text format there.
 */
#include "platform/gui/GuardedApplication.h"

#include <QLabel>
#include <stdexcept>

#include "platform/base/Prompt.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Polish) MakeLabelPlainText(receiver);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ReportEscapedError(failure);
  } catch (...) {
    // A thrown object that is not a std::exception carries no readable reason, so a general one
    // stands in.
    ReportEscapedError(std::runtime_error("An unknown error occurred."));
  }
  return false;
}

void MakeLabelPlainText(QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label && label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
}

void ReportEscapedError(const std::exception& failure) { PromptFailure(failure, kEscapedErrorLead); }

}  // namespace platform
