#pragma once
// CMyScroll: the scroll bar of the custom-drawn views. The view keeps its first visible line or column in
// the bar's own position (ScrollModel) and calls the stepping operations when the user scrolls; the bar
// moves only when the view sets the position, as the view draws from it.
#include <QScrollBar>

#include "controls/ScrollModel.h"

namespace controls {

class CMyScroll : public QScrollBar {
  Q_OBJECT

 public:
  explicit CMyScroll(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The range of the window; the position may lie outside it when the owner sets it so.
  void SetScrollRange(int minimum, int maximum);

  int Pos() const { return model_.Pos(); }
  int Page() const { return model_.Page(); }
  void SetPage(int page) { model_.SetPage(page); }

  void SetPos(int pos) { model_.SetPos(pos); }
  void LineUp() { model_.LineUp(); }
  void LineDown() { model_.LineDown(); }
  void LineLeft() { model_.LineLeft(); }
  void LineRight() { model_.LineRight(); }
  void PageUp() { model_.PageUp(); }
  void PageLeft() { model_.PageLeft(); }
  void PageDown() { model_.PageDown(); }

 signals:
  // The user asked to scroll: `action` is a QAbstractSlider::SliderAction, `thumb` the position the
  // thumb was dragged or stepped to. The owner answers with the stepping operations.
  void scrollRequested(int action, int thumb);

 private:
  void OnAction(int action);

  ScrollModel model_;
};

}  // namespace controls
