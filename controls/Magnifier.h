#pragma once
// CMagnifierWnd: the magnifying glass laid over a view. While the left button is held it shows an enlarged
// square or round lens of the view's image under the pointer; a right click opens its properties
// (CPropMagn: lens size, zoom and shape).
#include <QPixmap>
#include <QWidget>

namespace controls {

// Side of the square of the view that the lens enlarges: (lens size / zoom code) * 10, zoom code being
// tenths of the nominal magnification (18, 20, 25, 30).
int LensSourceSide(int lensSize, int zoomCode);
// Page indexes of the properties and the values they stand for.
int LensSizeOfIndex(int index);  // 100, 120, 150, 180
int ZoomCodeOfIndex(int index);  // 18, 20, 25, 30
int IndexOfLensSize(int size);   // anything unknown: 0
int IndexOfZoomCode(int code);   // anything unknown: 1
// Where the lens window goes for the pointer: centred on it, but moved inside the view so that its whole
// square shows near an edge (a view smaller than the lens keeps the lens at its top or left).
QPoint LensWindowPos(QPoint pointer, int lensSize, QSize view);

class CLensWnd;

class CMagnifierWnd : public QWidget {
  Q_OBJECT

 public:
  enum Shape { kRectangular = 0, kRound = 1 };

  // Covers `parent` and stays hidden until the owner shows it. The library browser and the case viewer
  // use a lens of 300 px.
  explicit CMagnifierWnd(QWidget* parent, int lensSize = 500);

  int LensShape() const { return shape_; }
  int ZoomCode() const { return zoom_; }
  int LensSize() const { return size_; }
  void SetLens(int shape, int lensSize, int zoomCode);
  bool Dragging() const { return dragging_; }
  // The lens window's top-left corner, and the corner of the lens square centred on the pointer, whose
  // middle part the lens enlarges. They differ only near the view's edges.
  QPoint LensPos() const { return lensPos_; }
  QPoint SourcePos() const { return sourcePos_; }
  const QPixmap& Snapshot() const { return snapshot_; }
  CLensWnd& Lens() { return *lens_; }

  // The magnifier's mouse cursor.
  static QCursor MagnifierCursor();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void MoveLens(QPoint pointer);
  void EditProperties();

  bool dragging_ = false;
  CLensWnd* lens_;
  QPoint lensPos_;
  QPoint sourcePos_;
  QPixmap snapshot_;
  int shape_ = kRectangular;
  int zoom_ = 20;
  int size_;
};

// The lens: paints the enlarged part of the magnifier's snapshot under its own position.
class CLensWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CLensWnd(CMagnifierWnd* magnifier);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CMagnifierWnd* magnifier_;
};

}  // namespace controls
