/*
 * Feeds Qt's mouse, focus and enabled events into a HoverButtonModel and paints the button from
 * the model's answers. The handlers also call QPushButton's own, which still emits the clicked
 * signal, and then ask for a repaint. Painting reads edge, icon choice and pressed state from the
 * model and takes the positions from LayoutHoverButton.
 */
#include "controls/HoverButton.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace controls {
namespace {

QRect ToQRect(const HoverRect& r) { return QRect(r.x, r.y, r.width, r.height); }

}  // namespace

CHoverButton::CHoverButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setFlat(true);
  setAttribute(Qt::WA_Hover);
  setMinimumHeight(28);
}

void CHoverButton::SetIcon(const QIcon& in, const QIcon& out) {
  m_iconIn = in;
  // Without an "out" icon both states share one, so painting needs no special case.
  m_iconOut = out.isNull() ? in : out;
  update();
}

void CHoverButton::SetAlign(int alignment) {
  if (alignment >= 0 && alignment <= 2) m_alignment = alignment;
  update();
}

void CHoverButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  m_model.Enter(event->buttons() & Qt::LeftButton);
  update();
}

void CHoverButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  m_model.Leave();
  update();
}

void CHoverButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_model.Press();
  QPushButton::mousePressEvent(event);
  update();
}

void CHoverButton::mouseReleaseEvent(QMouseEvent* event) {
  // The model is released before the base class emits clicked, so a slot already sees the button
  // as not pressed. The model's own click result is not used here.
  if (event->button() == Qt::LeftButton) m_model.Release();
  QPushButton::mouseReleaseEvent(event);
  update();
}

// The second press of a double click is a press like the first, so the dialog gets two clicks.
void CHoverButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CHoverButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  m_model.FocusLost();
  update();
}

void CHoverButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // Reads the state after the base class has run. Disabling also clears hover and press in the
    // model.
    m_model.SetEnabled(isEnabled());
    update();
  }
}

void CHoverButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().color(QPalette::Button));
  // Only a raised or sunken edge gets a panel; otherwise the plain fill leaves the button flat.
  if (m_model.Edge() != HoverEdge::none) qDrawShadePanel(&p, r, palette(), m_model.Edge() == HoverEdge::sunken, 1);
  const QIcon& icon = m_model.ShowsInIcon() ? m_iconIn : m_iconOut;
  const QSize iconSize = icon.isNull() ? QSize() : this->iconSize();
  const HoverLayout layout = LayoutHoverButton(r.width(), r.height(), iconSize.width(), iconSize.height(),
                                               !text().isEmpty(), m_alignment, m_model.Pressed());
  if (!icon.isNull())
    icon.paint(&p, ToQRect(layout.icon), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(ToQRect(layout.caption), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

}  // namespace controls
