#include "platform/gui/ModelessDialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The program's main window: the active window, else the first main window shown.
QWidget* OwnerFor(const QWidget& dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != &dialog && !active->isModal()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &dialog && w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}

// A dialog made without a parent widget is a window of its own; tied to the main window it stays above it.
void KeepAboveOwner(QWidget& dialog) {
  if (dialog.parentWidget()) return;
  dialog.winId();
  QWindow* handle = dialog.windowHandle();
  if (!handle || handle->transientParent()) return;
  if (QWidget* owner = OwnerFor(dialog)) {
    owner->winId();
    handle->setTransientParent(owner->windowHandle());
  }
}

void Activate(QWidget& dialog) {
  dialog.raise();
  dialog.activateWindow();
  if (QWidget* focus = dialog.focusWidget()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

void ShowModeless(QWidget& dialog) {
  KeepAboveOwner(dialog);
  dialog.show();
  Activate(dialog);
  // Work queued before this call (a view closing itself, a menu's end) may activate the main window again.
  QTimer::singleShot(0, &dialog, [d = QPointer<QWidget>(&dialog)] {
    if (d && d->isVisible()) Activate(*d);
  });
}

}  // namespace platform
