/*
 * Turns a prompt request into a message box and the pressed button back into an answer. Ask()
 * picks the thread: the GUI thread shows the box directly, a worker has it shown there and waits.
 * Show() builds the box from the tables above it.
 */
#include "platform/gui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <vector>

#include "platform/gui/QtText.h"

namespace platform {
namespace {

// The order matters: Show() counts the default button from the front of this list and takes the
// last entry for Escape.
std::vector<QMessageBox::StandardButton> ButtonsOf(PromptButtons b) {
  using SB = QMessageBox::StandardButton;
  switch (b) {
    case PromptButtons::Ok: return {SB::Ok};
    case PromptButtons::OkCancel: return {SB::Ok, SB::Cancel};
    case PromptButtons::YesNo: return {SB::Yes, SB::No};
    case PromptButtons::YesNoCancel: return {SB::Yes, SB::No, SB::Cancel};
    case PromptButtons::RetryCancel: return {SB::Retry, SB::Cancel};
    case PromptButtons::AbortRetryIgnore: return {SB::Abort, SB::Retry, SB::Ignore};
  }
  return {SB::Ok};
}

QMessageBox::Icon IconOf(PromptIcon i) {
  switch (i) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

PromptAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    case QMessageBox::Abort: return PromptAnswer::Abort;
    case QMessageBox::Ignore: return PromptAnswer::Ignore;
    // Covers Ok, the one remaining button that ButtonsOf() hands out.
    default: return PromptAnswer::Ok;
  }
}

}  // namespace

PromptAnswer QtPrompter::Ask(const PromptRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  // On the GUI thread a blocking queued call would wait for itself forever, so the box is shown
  // directly.
  if (!app || QThread::currentThread() == app->thread()) return Show(request);
  // Workers take turns, so that their boxes come one after the other rather than one inside another.
  std::lock_guard turn(workerTurn_);
  PromptAnswer answer = PromptAnswer::Ok;
  // Capturing `answer` and `request` by reference works because this call returns only after the
  // lambda has run.
  QMetaObject::invokeMethod(
      app, [&] { answer = Show(request); }, Qt::BlockingQueuedConnection);
  return answer;
}

PromptAnswer QtPrompter::Show(const PromptRequest& request) const {
  QMessageBox box(IconOf(request.icon), request.caption.empty() ? defaultCaption_ : ToQString(request.caption),
                  ToQString(request.text), QMessageBox::NoButton, QApplication::activeWindow());
  if (!request.details.empty()) box.setDetailedText(ToQString(request.details));
  auto buttons = ButtonsOf(request.buttons);
  for (auto b : buttons) box.addButton(b);
  // An index outside the list falls back to the first button: for YesNoCancel, 1 gives No and 3
  // gives Yes.
  std::size_t def = std::size_t(request.defaultButton) < buttons.size() ? std::size_t(request.defaultButton) : 0;
  box.setDefaultButton(buttons[def]);
  // Escape or closing the box counts as the last button: No for YesNo, Ignore for
  // AbortRetryIgnore, and Ok when it stands alone.
  int escape = buttons.size() == 1 ? 0 : int(buttons.size()) - 1;
  box.setEscapeButton(box.button(buttons[std::size_t(escape)]));
  return AnswerOf(box.exec());
}

}  // namespace platform
