/*
 * Turns left-button mouse events on a single-selection list into a drag that moves one row. A
 * press records the row and the point, a move that reaches the platform's drag distance starts the
 * drag and tracks the insertion slot, and the release moves the item and clears the drag state.
 * Painting reads that same state to draw the mark, so a change of slot requests a repaint.
 */
#include "controls/ReorderListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

CReorderListBox::CReorderListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

int CReorderListBox::InsertIndexAt(QPoint point) const {
  // Letting go outside the list is how the user abandons a drag.
  if (!viewport()->rect().contains(point)) return -1;
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : count();
}

void CReorderListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  pressRow_ = index.isValid() ? index.row() : -1;
  pressPoint_ = event->position().toPoint();
}

void CReorderListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Once a drag runs, the distance no longer counts, so coming back to the press point does not
  // hand the moves to the base class.
  if (pressRow_ >= 0 && (event->buttons() & Qt::LeftButton) &&
      (dragging_ || (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance())) {
    Dragging(point);
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void CReorderListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    // The drop comes before the reset because InDrag() has to stay true while the current row
    // changes.
    Dropped(pressRow_, event->position().toPoint());
    dragging_ = false;
    pressRow_ = -1;
    lastInsert_ = -1;
    unsetCursor();
    viewport()->update();
    return;
  }
  pressRow_ = -1;
  QListWidget::mouseReleaseEvent(event);
}

// The insertion mark follows the pointer; the cursor keeps its no-drop shape, yet a drop still moves.
void CReorderListBox::Dragging(QPoint point) {
  dragging_ = true;
  moved_ = true;
  setCursor(Qt::ForbiddenCursor);
  const int insert = InsertIndexAt(point);
  if (insert != lastInsert_) {
    lastInsert_ = insert;
    viewport()->update();
  }
}

void CReorderListBox::Dropped(int sourceIndex, QPoint point) {
  int dest = InsertIndexAt(point);
  // Slots n and n + 1 both leave row n where it is.
  if (sourceIndex < 0 || dest < 0 || sourceIndex == dest || sourceIndex == dest - 1) return;
  // Taking the item out shifts the later rows up by one: row 1 dropped before row 4 is inserted at
  // 3.
  if (sourceIndex < dest) --dest;
  QListWidgetItem* item = takeItem(sourceIndex);
  insertItem(dest, item);
  setCurrentRow(dest);
}

void CReorderListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!dragging_ || lastInsert_ < 0) return;
  QPainter painter(viewport());
  const int y = lastInsert_ < count() ? visualItemRect(item(lastInsert_)).top()
                                      : (count() > 0 ? visualItemRect(item(count() - 1)).bottom() + 1 : 0);
  painter.fillRect(QRect(0, y - 1, viewport()->width(), 3), palette().color(QPalette::Text));
}

}  // namespace controls
