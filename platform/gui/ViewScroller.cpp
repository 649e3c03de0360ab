/*
 * Fits a view into its window and scrolls when the view needs more room. A resize of the area, or
 * a layout request seen by the event filter, leads to FitView, which measures the view with
 * ViewExtent and sets its size. The room of a maximised window is remembered, and ScaledViewRoom
 * reads it for views that scale their controls.
 */
#include "platform/gui/ViewScroller.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace platform {

QSize ViewExtent(const QWidget& view) {
  QSize needed = view.minimumSize();
  if (view.layout()) return needed.expandedTo(view.minimumSizeHint());
  const QRect controls = view.childrenRect();  // the shown controls only
  // QRect::right() is the last pixel inside, hence the + 1. A control at x = 10 and 100 wide ends
  // at 109 and needs a width of 110, the margin on its left included.
  if (controls.isValid()) needed = needed.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
  return needed;
}

QSize ScaledViewRoom(const QWidget& view) {
  // Before the window was ever maximised the remembered size is invalid (-1 by -1), and expandedTo
  // then leaves the view's own size.
  for (const QWidget* w = view.parentWidget(); w; w = w->parentWidget())
    if (auto* scroller = qobject_cast<const ViewScroller*>(w)) return view.size().expandedTo(scroller->MaximisedRoom());
  return view.size();
}

ViewScroller::ViewScroller(QWidget* view) {
  setFrameShape(QFrame::NoFrame);
  // FitView sets the view's size itself; the area's own resizing would compete with it.
  setWidgetResizable(false);
  setWidget(view);
  // The view keeps the focus the frame gives its window, and decides whether the window may close.
  setFocusPolicy(view->focusPolicy());
  setFocusProxy(view);
  view->installEventFilter(this);
}

QSize ViewScroller::sizeHint() const {
  const QWidget* view = widget();
  if (!view) return QScrollArea::sizeHint();
  const QSize hint = view->sizeHint();
  return hint.isValid() ? hint.expandedTo(ViewExtent(*view)) : ViewExtent(*view);
}

void ViewScroller::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (auto* window = qobject_cast<const QMdiSubWindow*>(parentWidget()); window && window->isMaximized())
    maximisedRoom_ = maximumViewportSize();
  FitView();
}

void ViewScroller::closeEvent(QCloseEvent* event) {
  // Closing the view runs its own close handling. If it refuses, the ignored event keeps the
  // window open.
  if (widget() && !widget()->close()) event->ignore();
}

bool ViewScroller::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = QScrollArea::eventFilter(watched, event);
  if (watched == widget() && event->type() == QEvent::LayoutRequest) FitView();
  return handled;
}

void ViewScroller::FitView() {
  QWidget* view = widget();
  if (!view || fitting_) return;
  // Resizing the view can lead back here; the flag makes such a nested call return.
  fitting_ = true;
  // The room without scroll bars first: a view that fits there needs none.
  const QSize whole = maximumViewportSize();
  view->resize(whole);
  QSize needed = ViewExtent(*view);
  // Each scroll bar a view needs takes room from the other direction.
  bool across = false, down = false;
  // Two passes, because one bar can make the other necessary. With room for 100 by 100, bars of 10
  // and a need of 95 by 120, the first pass finds only down; the second sees 95 > 90 and sets
  // across too.
  for (int pass = 0; pass < 2; ++pass) {
    across = needed.width() > whole.width() - (down ? verticalScrollBar()->sizeHint().width() : 0);
    down = needed.height() > whole.height() - (across ? horizontalScrollBar()->sizeHint().height() : 0);
  }
  QSize room = whole;
  if (down) room.rwidth() -= verticalScrollBar()->sizeHint().width();
  if (across) room.rheight() -= horizontalScrollBar()->sizeHint().height();
  if (room != whole) {
    // Views may arrange their controls by their size, so the need is measured again in the smaller
    // room.
    view->resize(room);
    needed = ViewExtent(*view);
  }
  view->resize(room.expandedTo(needed));
  fitting_ = false;
}

}  // namespace platform
