#include "platform/gui/testmain/PasteOfNothing.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "platform/gui/TextBox.h"

namespace platform::testing {
namespace {

QString TextOf(const QWidget& box) {
  if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->text();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(&box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<const QTextEdit*>(&box)) return rich->toHtml();
  return {};
}

bool IsEditableTextBox(const QWidget& w) {
  if (auto* line = qobject_cast<const QLineEdit*>(&w)) return !line->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) return !plain->isReadOnly();
  if (auto* rich = qobject_cast<const QTextEdit*>(&w)) return !rich->isReadOnly();
  return false;
}

// Opens the box's context menu as a right click does; while it is open, the clipboard empties and its Paste is
// chosen. A box that opens no menu of its own, or one without Paste, is left as it is.
void PasteFromContextMenu(QWidget& box) {
  QGuiApplication::clipboard()->setText("copied");
  auto* area = qobject_cast<QAbstractScrollArea*>(&box);
  QWidget* target = area ? area->viewport() : &box;
  const auto choosePaste = [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    EmptyClipboard();
    for (QAction* action : menu->actions())
      if (action->objectName() == QLatin1String("edit-paste")) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
      }
    if (menu->isVisible()) menu->close();
  };
  QTimer inMenu;
  inMenu.setSingleShot(true);
  QObject::connect(&inMenu, &QTimer::timeout, choosePaste);
  inMenu.start(0);
  const QPoint at = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);  // a menu run in a loop of its own is acted on by the timer there
  if (inMenu.isActive()) {  // a menu that only popped up, or none
    inMenu.stop();
    choosePaste();
  }
}

// A middle click, which pastes the selection where the window system keeps one.
void PasteSelection(QWidget& box) {
  auto* area = qobject_cast<QAbstractScrollArea*>(&box);
  QWidget* target = area ? area->viewport() : &box;
  QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
}

// A multi-line box whose insert from a mime source is the toolkit's own, which takes a source of no format (the
// middle click's selection included) unguarded.
bool InsertsUnguarded(const QWidget& box) {
  if (qobject_cast<const QPlainTextEdit*>(&box)) return !qobject_cast<const PlainTextBox*>(&box);
  if (qobject_cast<const QTextEdit*>(&box)) return !qobject_cast<const RichTextBox*>(&box);
  return false;
}

}  // namespace

void EmptyClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(new QMimeData);
  if (clipboard->supportsSelection()) clipboard->setMimeData(new QMimeData, QClipboard::Selection);
}

std::vector<std::string> PastesOfNothingThatChanged(QWidget& window) {
  std::vector<std::string> changed;
  for (QWidget* box : window.findChildren<QWidget*>()) {
    if (!box->isVisibleTo(&window) || !box->isEnabled() || !IsEditableTextBox(*box)) continue;
    std::string name = box->metaObject()->className();
    if (!box->objectName().isEmpty()) name += " " + box->objectName().toStdString();
    if (InsertsUnguarded(*box)) {  // a paste of nothing there would end the test run
      changed.push_back(name + ": pastes through the toolkit's unguarded insert");
      continue;
    }
    const QString before = TextOf(*box);
    EmptyClipboard();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    PasteFromContextMenu(*box);
    EmptyClipboard();
    PasteSelection(*box);
    if (TextOf(*box) != before) changed.push_back(name + ": a paste with nothing copied changed its text");
  }
  EmptyClipboard();
  return changed;
}

}  // namespace platform::testing
