#include "controls/ListCtrlEx.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <cmath>

#include "controls/TitleTip.h"

namespace controls {

namespace {

// The width a text takes when painted in `font`, to the pixel above. A text's advance has a fraction that
// QFontMetrics::horizontalAdvance rounds, often down, while eliding compares the exact width: a cell as wide as
// the rounded width would lose its last letters to an ellipsis.
int TextWidth(const QFont& font, const QString& text) {
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// Measures each cell as the list paints it, so that fitting a column to its texts leaves none of them cut.
class PaintedCellDelegate : public QStyledItemDelegate {
 public:
  explicit PaintedCellDelegate(CListCtrlEx& list) : QStyledItemDelegate(&list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(list_.PaintedWidth(index));
    return size;
  }

 private:
  const CListCtrlEx& list_;
};

// The list's header: beyond its last column it draws one blank section up to the window's right edge, so
// that the header is as wide as the row fill below it.
class ListHeader : public QHeaderView {
 public:
  explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QHeaderView::paintEvent(event);
    const int end = length() - offset();
    if (end >= viewport()->width()) return;
    QPainter painter(viewport());
    QStyleOptionHeader blank;
    initStyleOption(&blank);
    blank.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
    blank.section = count();
    blank.position = QStyleOptionHeader::End;
    style()->drawControl(QStyle::CE_HeaderSection, &blank, &painter, this);
  }
};

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  setHeader(new ListHeader(this));
  setRootIsDecorated(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  setIconSize(QSize(16, 16));
  // Columns keep the widths their owner gives them; the row highlight, not the last column, reaches the
  // window's right edge.
  header()->setStretchLastSection(false);
  tip_ = new CTitleTip(viewport());
  tip_->SetBkBrush(true);
  setItemDelegate(new PaintedCellDelegate(*this));
}

void CListCtrlEx::SetRedrawNested(bool redraw) {
  switch (nesting_.Set(redraw)) {
    case RedrawNesting::Change::StopDrawing: setUpdatesEnabled(false); break;
    case RedrawNesting::Change::ResumeDrawing:
      setUpdatesEnabled(true);
      viewport()->update();
      break;
    case RedrawNesting::Change::None: break;
  }
}

void CListCtrlEx::SetShowSelAlways(bool on) {
  showSelAlways_ = on;
  viewport()->update();
}

void CListCtrlEx::SetNormalRowColor(QColor colour) {
  normalRow_ = colour;
  viewport()->update();
}

int CListCtrlEx::TextOffset(const QFont& font) const { return 2 * QFontMetrics(font).horizontalAdvance(' '); }

QMargins CListCtrlEx::TextMargins(int column, const QFont& font) const {
  const int offset = TextOffset(font);
  return column == 0 ? QMargins(offset / 2 - 1, 0, offset, 0) : QMargins(offset, 0, offset, 0);
}

// An item without a font of its own is painted in the list's font (a painter resolves an unset font against
// the widget it paints on), not in the application's.
QFont CListCtrlEx::CellFont(const QTreeWidgetItem& item, int column) const { return item.font(column).resolve(font()); }

int CListCtrlEx::ImagesWidth(const QTreeWidgetItem& item) const {
  return item.icon(0).isNull() ? 0 : iconSize().width();
}

int CListCtrlEx::PaintedWidth(const QModelIndex& index) const {
  const QTreeWidgetItem* item = itemFromIndex(index);
  if (!item) return 0;
  const int column = index.column();
  const QFont font = CellFont(*item, column);
  const QMargins margins = TextMargins(column, font);
  const int images = column == 0 ? ImagesWidth(*item) : 0;
  return images + margins.left() + TextWidth(font, item->text(column)) + margins.right();
}

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QTreeWidgetItem* item = itemFromIndex(index);
  if (!item) return;
  painter->save();
  const int row = index.row();
  const bool selected = selectionModel()->isSelected(index);
  const bool highlighted = selected && (hasFocus() || showSelAlways_);

  const QHeaderView* head = header();
  const int first = head->logicalIndex(0);
  const int boundsLeft = head->sectionViewportPosition(first);
  const int clientRight = viewport()->width();
  const QRect rowRect(boundsLeft, option.rect.top(), clientRight - boundsLeft, option.rect.height());
  painter->fillRect(rowRect, highlighted ? palette().color(QPalette::Highlight) : normalRow_);
  painter->setPen(highlighted ? QColor(Qt::black) : palette().color(QPalette::Text));

  // The first column's small icon at the row's left (ImagesWidth).
  int x = boundsLeft;
  const QIcon icon = item->icon(0);
  if (!icon.isNull()) {
    const QSize size = iconSize();
    painter->setOpacity(highlighted ? 0.5 : 1.0);
    icon.paint(painter, QRect(QPoint(x, rowRect.top() + (rowRect.height() - size.height()) / 2), size));
    painter->setOpacity(1.0);
    x += size.width();
  }

  const QFont firstFont = CellFont(*item, 0);
  painter->setFont(firstFont);
  const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
  const QRect label(x, rowRect.top(), boundsLeft + head->sectionSize(0) - x, rowRect.height());
  const QRect firstText = label.marginsRemoved(TextMargins(0, firstFont));
  const QFontMetrics metrics(firstFont);
  painter->drawText(firstText, flags | Qt::AlignLeft,
                    metrics.elidedText(item->text(0), Qt::ElideRight, firstText.width()));

  for (int column = 1; column < columnCount(); ++column) {
    if (head->isSectionHidden(column)) continue;
    const QRect cell(head->sectionViewportPosition(column), rowRect.top(), head->sectionSize(column), rowRect.height());
    const QFont cellFont = CellFont(*item, column);
    const QRect text = cell.marginsRemoved(TextMargins(column, cellFont));
    const Qt::Alignment align = Qt::Alignment(headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
    painter->setFont(cellFont);
    painter->drawText(text, flags | (align ? align : Qt::AlignLeft),
                      QFontMetrics(cellFont).elidedText(item->text(column), Qt::ElideRight, text.width()));
  }

  if (hasFocus() && currentIndex().row() == row) {
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(
        QRect(label.left(), rowRect.top(), clientRight - label.left(), rowRect.height()).adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier)) {
    // Alt+click edits the clicked row's label; nothing else happens for it.
    QTreeWidgetItem* item = itemAt(point);
    if (!item) return;
    setFocus(Qt::MouseFocusReason);
    QMetaObject::invokeMethod(
        this,
        [this, item] {
          item->setFlags(item->flags() | Qt::ItemIsEditable);
          editItem(item, 0);
        },
        Qt::QueuedConnection);
    return;
  }
  QTreeWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  ShowTipAt(point);
  emit listNotify();
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  const bool held = event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier;
  if (!moves_.OnlyCounts(held)) ShowTipAt(event->position().toPoint());
  QTreeWidget::mouseMoveEvent(event);
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
  tip_->Hide();
  QTreeWidget::keyPressEvent(event);
  // Enter and Escape belong to the list, not to the dialog around it.
  event->accept();
  emit listNotify();
}

void CListCtrlEx::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  viewport()->update();
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event) {
  tip_->Hide();
  QTreeWidget::focusOutEvent(event);
  viewport()->update();
}

// Tips are only for the first column, and not within 10 px of its right edge.
void CListCtrlEx::ShowTipAt(QPoint point) {
  if (point.x() + 10 >= columnWidth(0)) return;
  QTreeWidgetItem* item = itemAt(point);
  const int column = header()->logicalIndexAt(point.x());
  if (!item || column < 0) return;
  QRect cell = visualRect(indexFromItem(item, column));
  cell.setRight(std::min(cell.right(), viewport()->width() - 1));
  cell.adjust(-2, -1, 0, 0);
  const bool selected = item->isSelected();
  tip_->SetBkColor(palette().color(selected ? QPalette::Highlight : QPalette::ToolTipBase));
  tip_->SetTextColor(palette().color(selected ? QPalette::HighlightedText : QPalette::ToolTipText));
  tip_->Show(cell, item->text(column), 5);
}

}  // namespace controls
