/*
 * Shows a cell's full text in a frameless window and holds the mouse grab while it is up. Show
 * measures the text in the owner's font, lets PlaceTitleTip decide on the placement, and then maps
 * the window to the screen. A move out of the hit area, a press or a double click ends the grab
 * and is sent on to the widget below.
 */
#include "controls/TitleTip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ListCtrlLogic.h"

namespace controls {

CTitleTip::CTitleTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), owner_(owner) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Without tracking, moves arrive only while a button is down.
  setMouseTracking(true);
  background_ = palette().color(QPalette::Highlight);
  textColour_ = palette().color(QPalette::HighlightedText);
}

void CTitleTip::Show(const QRect& cell, const QString& text, int xOffset) {
  // No focus widget means that no window of this application has the keyboard, so no tip appears.
  if (!QApplication::focusWidget()) return;
  const QFontMetrics metrics(owner_->font());
  const TitleTipPlacement place = PlaceTitleTip(cell, metrics.horizontalAdvance(text), xOffset, margin_);
  hit_ = place.hit;
  if (!place.show) return;
  text_ = text;
  setFont(owner_->font());
  setGeometry(QRect(owner_->mapToGlobal(place.window.topLeft()), place.window.size()));
  show();
  raise();
  update();
  grabMouse();
}

void CTitleTip::Hide() {
  // Releases the grab only if the tip holds it, so another widget's grab is left alone.
  if (QWidget::mouseGrabber() == this) releaseMouse();
  hide();
}

void CTitleTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect client = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(client, ownBackground_ ? background_ : palette().color(QPalette::ToolTipBase));
  painter.setPen(ownBackground_ ? textColour_ : palette().color(QPalette::ToolTipText));
  painter.drawText(client.adjusted(margin_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CTitleTip::mouseMoveEvent(QMouseEvent* event) {
  if (hit_.contains(event->position().toPoint())) return;
  // Hiding comes first so that PassOn looks for the widget under the pointer with the tip gone and
  // the mouse released.
  Hide();
  PassOn(event);
}

void CTitleTip::mousePressEvent(QMouseEvent* event) {
  Hide();
  PassOn(event);
}

void CTitleTip::mouseReleaseEvent(QMouseEvent* event) { PassOn(event); }

void CTitleTip::mouseDoubleClickEvent(QMouseEvent* event) {
  Hide();
  PassOn(event);
}

// The event goes to the window under the pointer, or to the owner when that is the tip itself.
void CTitleTip::PassOn(QMouseEvent* event) {
  const QPointF global = event->globalPosition();
  QWidget* target = QApplication::widgetAt(global.toPoint());
  if (!target || target == this) target = owner_;
  // The local position is worked out again because the original one is relative to the tip.
  QMouseEvent copy(event->type(), target->mapFromGlobal(global), global, event->button(), event->buttons(),
                   event->modifiers());
  QCoreApplication::sendEvent(target, &copy);
}

}  // namespace controls
