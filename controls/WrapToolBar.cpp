/*
 * Lays out tool buttons and separators in a grid on an inner panel, starting a new row after each
 * wrapCount_ slots. The slot list holds the order, and Relayout places the whole list again
 * whenever a slot, the button size or the wrap count changes. WrapToWidth turns an available width
 * into a wrap count and goes through SetWrapCount. Edge lines are painted separately and do not
 * affect the layout.
 */
#include "controls/WrapToolBar.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace controls {

void PaintBarBorders(QToolBar& bar, int borders) {
  if (!borders || bar.isFloating()) return;
  QPainter p(&bar);
  const QRect r = bar.rect();
  const QColor shadow = bar.palette().color(QPalette::Dark);
  const QColor light = bar.palette().color(QPalette::Light);
  // The shadow lines are drawn first, so the highlight wins at the top right and bottom left
  // corners where they meet.
  if (borders & kBarBorderRight) p.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
  if (borders & kBarBorderBottom) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
  if (borders & kBarBorderTop) p.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
  if (borders & kBarBorderLeft) p.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
}

// With a wrap count of 3, slots 2, 5 and 8 end their rows; a count of 0 or less never wraps.
bool IsWrappedButton(int index, int wrapCount) { return wrapCount > 0 && (index + 1) % wrapCount == 0; }

int SlotsPerRow(int width, int slotWidth, int border, int slotCount) {
  if (slotWidth <= 0) return std::max(slotCount, 1);
  // A width of 200 with borders of 5 leaves 190, which holds 8 slots of 23. The inner max keeps
  // the clamp's bounds ordered when there are no slots.
  return std::clamp((width - 2 * border) / slotWidth, 1, std::max(slotCount, 1));
}

CWrapToolBar::CWrapToolBar(const QString& title, QWidget* parent)
    : QToolBar(title, parent), panel_(new QWidget(this)), grid_(new QGridLayout(panel_)) {
  grid_->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  grid_->setSpacing(0);
  addWidget(panel_);
}

QToolButton* CWrapToolBar::AddButton(QAction* action) {
  auto* button = new QToolButton(panel_);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setIconSize(iconSize());
  AddSlot(button);
  return button;
}

void CWrapToolBar::AddSeparator() {
  auto* line = new QFrame(panel_);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  AddSlot(line);
}

void CWrapToolBar::AddSlot(QWidget* slot) {
  slots_.push_back(slot);
  Relayout();
}

QAction* CWrapToolBar::SlotAction(int index) const {
  if (index < 0 || index >= ButtonCount()) return nullptr;
  auto* button = qobject_cast<QToolButton*>(slots_[std::size_t(index)]);
  return button ? button->defaultAction() : nullptr;
}

void CWrapToolBar::SetButtonSize(QSize button, QSize image) {
  setIconSize(image);
  buttonSize_ = button;
  for (QWidget* slot : slots_) {
    auto* b = qobject_cast<QToolButton*>(slot);
    // Separators are not tool buttons and keep their own size.
    if (!b) continue;
    b->setIconSize(image);
    b->setFixedSize(button);
  }
  Relayout();
}

void CWrapToolBar::SetWrapCount(int count) {
  wrapCount_ = count;
  Relayout();
  update();
  updateGeometry();
}

void CWrapToolBar::WrapToWidth(int width) {
  // Until SetButtonSize is called buttonSize_ is invalid, and the icon width stands in for it.
  const int slotWidth = buttonSize_.isValid() ? buttonSize_.width() : iconSize().width();
  const int count = SlotsPerRow(width, slotWidth, kBorder, ButtonCount());
  // An unchanged count is skipped, so repeated calls with similar widths do not lay the bar out
  // again.
  if (count != wrapCount_) SetWrapCount(count);
}

void CWrapToolBar::SetBorders(int borders) {
  borders_ = borders;
  update();
}

void CWrapToolBar::paintEvent(QPaintEvent* event) {
  QToolBar::paintEvent(event);
  PaintBarBorders(*this, borders_);
}

// Walks the slots before this one: with a wrap count of 2, slot 3 comes out as column 1, row 1.
// The point's x is the column and its y the row.
QPoint CWrapToolBar::Cell(int index) const {
  int row = 0;
  int column = 0;
  for (int i = 0; i < index; ++i) {
    if (IsWrapped(i)) {
      ++row;
      column = 0;
    } else {
      ++column;
    }
  }
  return QPoint(column, row);
}

void CWrapToolBar::Relayout() {
  // All slots leave the grid before any is placed again, so no old cell remains; removeWidget
  // neither deletes nor hides them.
  for (QWidget* slot : slots_) grid_->removeWidget(slot);
  for (int i = 0; i < ButtonCount(); ++i) {
    const QPoint cell = Cell(i);
    grid_->addWidget(slots_[std::size_t(i)], cell.y(), cell.x());
  }
  // The bar's own layout caches the panel's size: tell it the rows changed.
  grid_->invalidate();
  panel_->adjustSize();
  panel_->updateGeometry();
  if (layout()) layout()->invalidate();
  adjustSize();
}

}  // namespace controls
