#include "controls/WrapToolBar.h"

#include <QGridLayout>
#include <QToolButton>

namespace controls {

bool IsWrappedButton(int index, int wrapCount) { return wrapCount > 0 && (index + 1) % wrapCount == 0; }

CWrapToolBar::CWrapToolBar(const QString& title, QWidget* parent)
    : QToolBar(title, parent), panel_(new QWidget(this)), grid_(new QGridLayout(panel_)) {
  grid_->setContentsMargins(5, 5, 5, 5);
  grid_->setSpacing(0);
  addWidget(panel_);
}

QToolButton* CWrapToolBar::AddButton(QAction* action) {
  auto* button = new QToolButton(panel_);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setIconSize(iconSize());
  buttons_.push_back(button);
  Relayout();
  return button;
}

void CWrapToolBar::SetButtonSize(QSize button, QSize image) {
  setIconSize(image);
  for (QToolButton* b : buttons_) {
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
  for (QToolButton* b : buttons_) grid_->removeWidget(b);
  for (int i = 0; i < ButtonCount(); ++i) {
    const QPoint cell = Cell(i);
    grid_->addWidget(buttons_[std::size_t(i)], cell.y(), cell.x());
  }
  // The bar's own layout caches the panel's size: tell it the rows changed.
  grid_->invalidate();
  panel_->adjustSize();
  panel_->updateGeometry();
  if (layout()) layout()->invalidate();
  adjustSize();
}

}  // namespace controls
