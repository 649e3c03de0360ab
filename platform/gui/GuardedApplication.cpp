#include "platform/gui/GuardedApplication.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <stdexcept>

#include "platform/base/Prompt.h"

namespace platform {
namespace {

// A paste key pressed in a text box (a widget that takes typed text) while the clipboard holds nothing.
bool IsPasteOfNothing(const QObject* receiver, const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) &&
         static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste) && !ClipboardHasData();
}

// The Paste of a text box's context menu is disabled when the clipboard holds nothing as the menu is about to
// act (the clipboard may have emptied while it was open: the program that owned it ended).
void DisablePasteOfNothing(QObject* receiver, const QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonRelease && type != QEvent::KeyPress) return;
  auto* menu = qobject_cast<QMenu*>(receiver);
  if (!menu || ClipboardHasData()) return;
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String("edit-paste")) action->setEnabled(false);
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Polish) MakeLabelPlainText(receiver);
  if (IsPasteOfNothing(receiver, event)) {
    event->accept();  // taken by the text box (no shortcut acts on it either), and nothing is pasted
    return true;
  }
  DisablePasteOfNothing(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ReportEscapedError(failure);
  } catch (...) {
    ReportEscapedError(std::runtime_error("An unknown error occurred."));
  }
  return false;
}

void MakeLabelPlainText(QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label && label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
}

bool ClipboardHasData() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && !data->formats().isEmpty();
}

void ReportEscapedError(const std::exception& failure) { PromptFailure(failure, kEscapedErrorLead); }

}  // namespace platform
