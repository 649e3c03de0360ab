/*
 * Turns a left-button drag into a moving lens over a still image of the view. The press grabs the
 * parent into a snapshot, each move recomputes the lens position and the source position, and
 * CLensWnd reads both back from its magnifier to paint the enlarged part. The release hides the
 * lens and lets the live view show through again. The free functions hold the size, zoom and
 * placement arithmetic and translate between property page indexes and values.
 */
#include "controls/Magnifier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "controls/PropMagn.h"
#include "platform/gui/ModalRunner.h"

namespace controls {

// The division truncates before the multiplication, so the side is a multiple of 10: size 150 at
// code 18 gives 8 * 10 = 80. A code of zero or less yields the lens size itself, which means no
// enlargement and no division by zero.
int LensSourceSide(int lensSize, int zoomCode) { return zoomCode > 0 ? (lensSize / zoomCode) * 10 : lensSize; }

int LensSizeOfIndex(int index) {
  static constexpr int kSizes[] = {100, 120, 150, 180};
  return index >= 0 && index < 4 ? kSizes[index] : kSizes[0];
}

// An index out of range gives 20, the entry at index 1, which is also the index IndexOfZoomCode
// falls back to.
int ZoomCodeOfIndex(int index) {
  static constexpr int kZooms[] = {18, 20, 25, 30};
  return index >= 0 && index < 4 ? kZooms[index] : kZooms[1];
}

int IndexOfLensSize(int size) {
  switch (size) {
    case 120: return 1;
    case 150: return 2;
    case 180: return 3;
    default: return 0;
  }
}

int IndexOfZoomCode(int code) {
  switch (code) {
    case 18: return 0;
    case 25: return 2;
    case 30: return 3;
    default: return 1;
  }
}

// The upper limit is applied first and zero last, so zero wins when the view is smaller than the
// lens. In a view 400 wide, a lens of 100 with the pointer at 390 gets min(340, 300) = 300.
QPoint LensWindowPos(QPoint pointer, int lensSize, QSize view) {
  auto along = [lensSize](int at, int length) { return std::max(0, std::min(at - lensSize / 2, length - lensSize)); };
  return {along(pointer.x(), view.width()), along(pointer.y(), view.height())};
}

CMagnifierWnd::CMagnifierWnd(QWidget* parent, int lensSize)
    : QWidget(parent), lens_(new CLensWnd(this)), size_(lensSize) {
  setCursor(MagnifierCursor());
  // The right button opens the properties as it goes down; the view below must not show its menu after them.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setGeometry(parent->rect());
  // The parent must not be null. Its resize events are watched because a child widget outside a
  // layout does not follow its parent's size.
  parent->installEventFilter(this);
  hide();
}

// Only stores the values; the lens window takes a new size at the next MoveLens.
void CMagnifierWnd::SetLens(int shape, int lensSize, int zoomCode) {
  shape_ = shape;
  size_ = lensSize;
  zoom_ = zoomCode;
}

QCursor CMagnifierWnd::MagnifierCursor() {
  QPixmap glass(32, 32);
  glass.fill(Qt::transparent);
  QPainter p(&glass);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(20, 20, 29, 29);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 255, 255, 160));
  p.drawEllipse(QPoint(12, 12), 9, 9);
  p.end();
  // The hot spot is the centre of the drawn glass, so the pointer position is the point seen
  // through its middle.
  return QCursor(glass, 12, 12);
}

// The glass always covers its view.
bool CMagnifierWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void CMagnifierWnd::paintEvent(QPaintEvent*) {
  // Not dragging, nothing is drawn, so the view shows through.
  if (!dragging_) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, snapshot_);
}

void CMagnifierWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return EditProperties();
  if (event->button() != Qt::LeftButton) return;
  // The snapshot is taken of the view as it is now, without any lens drawn on it.
  snapshot_ = parentWidget()->grab(geometry());
  // Set after the grab, which renders child widgets too: while this is false, paintEvent adds no
  // old snapshot to the new one.
  dragging_ = true;
  MoveLens(event->position().toPoint());
  lens_->show();
  update();
}

void CMagnifierWnd::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  setCursor(Qt::BlankCursor);
  MoveLens(event->position().toPoint());
  update();
  lens_->update();
}

void CMagnifierWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  lens_->hide();
  dragging_ = false;
  setCursor(MagnifierCursor());
  parentWidget()->update();
  update();
}

void CMagnifierWnd::MoveLens(QPoint pointer) {
  // Left unclamped, so it may be negative or reach past the view; the lens then still enlarges
  // what is under the pointer although its window has been pushed inside.
  sourcePos_ = pointer - QPoint(size_ / 2, size_ / 2);
  lensPos_ = LensWindowPos(pointer, size_, size());
  lens_->setGeometry(lensPos_.x(), lensPos_.y(), size_, size_);
}

void CMagnifierWnd::EditProperties() {
  CPropMagn sheet("Magnifying Glass Properties", nullptr, 0);
  // The sheet is filled with values but answers with page indexes, hence the conversion below.
  // Cancelling leaves the lens as it was.
  sheet.SetValues(shape_, size_, zoom_);
  if (platform::RunModal(sheet) != QDialog::Accepted) return;
  int shape = 0, sizeIndex = 0, zoomIndex = 0;
  sheet.GetValues(shape, sizeIndex, zoomIndex);
  SetLens(shape, LensSizeOfIndex(sizeIndex), ZoomCodeOfIndex(zoomIndex));
}

CLensWnd::CLensWnd(CMagnifierWnd* magnifier) : QWidget(magnifier), magnifier_(magnifier) { hide(); }

void CLensWnd::paintEvent(QPaintEvent*) {
  const QPixmap& snapshot = magnifier_->Snapshot();
  if (snapshot.isNull()) return;
  const int size = magnifier_->LensSize();
  const QPoint at = magnifier_->SourcePos();
  const int side = LensSourceSide(size, magnifier_->ZoomCode());
  // Centres the source square within the lens square. With size 150 and code 25 the side is 60 and
  // the inset 75 - 30 = 45, so 60 units are stretched over 150.
  const int a = size / 2 - side / 2;
  // The snapshot holds device pixels; on a scaled screen there are more of them than view units.
  const qreal dpr = snapshot.devicePixelRatio();
  auto pixels = [dpr](const QRect& r) { return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr); };
  const QRectF source = pixels(QRect(at.x() + a, at.y() + a, side, side));
  const QRect whole(0, 0, size, size);

  QPainter painter(this);
  painter.fillRect(whole, palette().color(QPalette::Base));  // beyond the view's edge the lens shows blank
  if (magnifier_->LensShape() == CMagnifierWnd::kRectangular) {
    painter.drawPixmap(QRectF(whole), snapshot, source);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline covers one pixel more than the width and height given, so size - 1 keeps
    // it inside the window.
    painter.drawRect(0, 0, size - 1, size - 1);
    painter.drawRect(2, 2, size - 5, size - 5);
    return;
  }
  QPainterPath circle;
  circle.addEllipse(whole);
  painter.setClipPath(circle);
  painter.drawPixmap(QRectF(whole), snapshot, source);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRect(1, 1, size - 3, size - 3));
  painter.drawEllipse(QRect(2, 2, size - 5, size - 5));
  // The corners outside the circle show the view unenlarged, so the lens looks round.
  QPainterPath square;
  square.addRect(whole);
  // This replaces the circular clip with its complement. The source is LensPos, not SourcePos,
  // because the corners must match the view directly beneath the window.
  painter.setClipPath(square.subtracted(circle));
  painter.drawPixmap(QRectF(whole), snapshot, pixels(QRect(magnifier_->LensPos(), QSize(size, size))));
}

}  // namespace controls
