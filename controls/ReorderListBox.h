#pragma once
// CReorderListBox: a list box whose items the user reorders by dragging. It remembers that a drag took
// place (even one dropped on the item's own place), so that its owner knows whether the order may have
// changed after the dialog closes.
#include <QListWidget>

namespace controls {

class CReorderListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit CReorderListBox(QWidget* parent = nullptr);

  bool Moved() const { return moved_; }
  void ResetMoved() { moved_ = false; }
  // True from the start of a drag until its drop has moved the item (selection changes come in between).
  bool InDrag() const { return dragging_; }
  // Where an item dropped at `point` (viewport coordinates) is inserted: before the item under the point,
  // after the last item when the point lies below it, and nowhere (-1) outside the list.
  int InsertIndexAt(QPoint point) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Dragging(QPoint point);
  void Dropped(int sourceIndex, QPoint point);

  int pressRow_ = -1;
  QPoint pressPoint_;
  bool dragging_ = false;
  int lastInsert_ = -1;
  bool moved_ = false;
};

}  // namespace controls
