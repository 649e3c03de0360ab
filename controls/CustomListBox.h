#pragma once
// CCustomListBox: a list box whose owner draws the items (through ownerDrawItem) while the control marks
// the selection itself: a selected item is inverted and framed with a focus rectangle.
#include <QListWidget>

namespace controls {

class CCustomListBox : public QListWidget {
  Q_OBJECT

 public:
  // Item data role holding the style number given to AddItem.
  static constexpr int kStyleRole = Qt::UserRole + 0x101;

  explicit CCustomListBox(QWidget* parent = nullptr);

  // Adds a line with the owner's style number; always returns 0.
  int AddItem(const QString& text, int style = 0);

 signals:
  // Draw the item `row` into `rect` (connect directly). Without a receiver the text is drawn plainly.
  void ownerDrawItem(QPainter* painter, const QRect& rect, int row);

 private:
  friend class CustomListBoxDelegate;
  bool HasOwnerDrawing() const;
};

}  // namespace controls
