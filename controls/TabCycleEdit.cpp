/*
 * Keeps Tab and Shift+Tab inside a ring of three fields by catching the keys before the line edit
 * sees them. The ids that define the ring are stored as a dynamic property on the widgets, so
 * SetControlId has to run before a field can be found.
 */
#include "controls/TabCycleEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace controls {

int NextTabCycleId(int id) {
  switch (id) {
    case 9906: return 9907;
    case 9907: return 9908;
    case 9908: return 9906;
    default: return 0;
  }
}

int ControlId(const QWidget* widget) { return widget ? widget->property(kControlIdProperty).toInt() : 0; }

void SetControlId(QWidget* widget, int id) { widget->setProperty(kControlIdProperty, id); }

CTabCycleEdit::CTabCycleEdit(QWidget* owner, QWidget* parent) : QLineEdit(parent ? parent : owner), owner_(owner) {}

// Handled here and not in keyPressEvent because QWidget::event already uses Tab to move the focus.
bool CTabCycleEdit::event(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QLineEdit::event(event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return QLineEdit::event(event);
  const int next = NextTabCycleId(ControlId(QApplication::focusWidget() ? QApplication::focusWidget() : this));
  if (next != 0) {
    for (QWidget* child : owner_->findChildren<QWidget*>()) {
      if (ControlId(child) == next) {
        child->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  // Accepted even when no next field was found, so the focus then stays put.
  event->accept();
  return true;
}

}  // namespace controls
