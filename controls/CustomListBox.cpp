/*
 * Paints list items through a delegate in two layers: the item's content, drawn by whoever
 * receives ownerDrawItem or else as plain text, and then the selection mark on top. The style
 * number is only stored with the item for the owner to read.
 */
#include "controls/CustomListBox.h"

#include <QMetaMethod>
#include <QPainter>
#include <QStyledItemDelegate>

namespace controls {

class CustomListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit CustomListBoxDelegate(CCustomListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    // Saved and restored around the owner's drawing so that its pen, brush or clipping does not
    // affect the selection mark.
    painter->save();
    painter->fillRect(r, list_->palette().color(QPalette::Base));
    if (list_->HasOwnerDrawing()) {
      emit list_->ownerDrawItem(painter, r, index.row());
    } else {
      painter->setPen(list_->palette().color(QPalette::Text));
      painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    }
    painter->restore();
    if (!(option.state & QStyle::State_Selected)) return;
    painter->save();
    // XOR with white inverts each colour channel: 0 becomes 255 and 255 becomes 0. It must follow
    // the content, which it inverts.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->fillRect(r, Qt::white);
    painter->restore();
    painter->save();
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced to stay inside the item.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->restore();
  }

 private:
  CCustomListBox* list_;
};

CCustomListBox::CCustomListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new CustomListBoxDelegate(this));
}

int CCustomListBox::AddItem(const QString& text, int style) {
  // Passing the list as parent appends the item and gives the list ownership.
  auto* item = new QListWidgetItem(text, this);
  item->setData(kStyleRole, style);
  return 0;
}

bool CCustomListBox::HasOwnerDrawing() const {
  return isSignalConnected(QMetaMethod::fromSignal(&CCustomListBox::ownerDrawItem));
}

}  // namespace controls
