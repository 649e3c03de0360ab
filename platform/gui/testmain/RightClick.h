#pragma once
// Right clicks as the window system delivers them: only then does the toolkit follow the press with a context
// menu event, which goes on to the windows behind the one clicked unless that one takes it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace platform::testing {

// Right-clicks `at` in the widget, through its top-level window, and returns how many context menu events went on
// to the windows that hold it (swallowed, so that none of their menus opens).
inline int RightClickMenusBehind(QWidget* widget, QPoint at) {
  class Behind : public QObject {
   public:
    explicit Behind(QWidget* clicked) : m_clicked(clicked) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
      auto* window = qobject_cast<QWidget*>(receiver);
      if (event->type() != QEvent::ContextMenu || !window || window == m_clicked || !window->isAncestorOf(m_clicked))
        return false;
      ++count;
      return true;
    }
    QWidget* m_clicked;
    int count = 0;
  } behind(widget);
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, window->mapFromGlobal(widget->mapToGlobal(at)));
  return behind.count;
}

}  // namespace platform::testing
