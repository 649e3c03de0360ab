#pragma once
// What an MDI child window shows: its view, inside a scroll area that scrolls once the window is smaller than
// the view needs. A view with a layout needs its layout's least size; a view whose controls are placed by hand
// is first given the whole window and then needs the box of the controls it placed there. Tile can so make a
// window as small as the area allows, and no control is cut off beyond reach.
#include <QScrollArea>

namespace platform {

// The least size that shows all of `view`, as it is laid out now.
QSize ViewExtent(const QWidget& view);

// The room a view that scales its controls to its window lays them out in: its own size, but never less than
// its window gave it when last maximised in its workspace. A smaller (tiled) window so keeps the controls' size
// and scrolls to them, as the windows of views with controls of a fixed size do.
QSize ScaledViewRoom(const QWidget& view);

class ViewScroller : public QScrollArea {
  Q_OBJECT
 public:
  explicit ViewScroller(QWidget* view);

  QWidget* View() const { return widget(); }
  // The room the view had when its window was last maximised; invalid before that.
  QSize MaximisedRoom() const { return maximisedRoom_; }
  // The view's own size hint: a window opens as large as it did without the scroll area.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the view the room of the window, or more where it needs more (the scroll bars then show).
  void FitView();
  bool fitting_ = false;
  QSize maximisedRoom_;
};

}  // namespace platform
