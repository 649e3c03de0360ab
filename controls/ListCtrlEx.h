#pragma once
// CListCtrlEx: the report list of the programs' tables. It draws its rows itself so that a selected row is
// highlighted up to the window's right edge, shows the whole text of a cut first-column cell in a title
// tip, batches redraws with a nesting counter, and tells its owner about every click and key press.
#include <QMargins>
#include <QTreeWidget>

#include "controls/ListCtrlLogic.h"

namespace controls {

class CTitleTip;

class CListCtrlEx : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CListCtrlEx(QWidget* parent = nullptr);

  void SetRedrawNested(bool redraw);
  int RedrawDepth() const { return nesting_.Depth(); }

  // The selection is shown also while the list does not have the focus.
  void SetShowSelAlways(bool on);
  // Fill of rows that are not highlighted; the library browser's lists use white.
  void SetNormalRowColor(QColor colour);
  CTitleTip& TitleTip() { return *tip_; }
  // The width a cell takes as the list paints it: its text with two blanks on each side, in the first column
  // after the row's icon. Its item delegate measures cells so.
  int PaintedWidth(const QModelIndex& index) const;

  static QColor DefaultRowColor() { return QColor(204, 221, 238); }

 signals:
  // Sent after every key press and every plain left click, so that owners follow selection changes made
  // by keyboard or mouse.
  void listNotify();

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowTipAt(QPoint viewportPoint);
  int TextOffset(const QFont& font) const;
  // The font a cell is painted and measured in: the item's own, else the list's.
  QFont CellFont(const QTreeWidgetItem& item, int column) const;
  // The room on each side of a cell's text.
  QMargins TextMargins(int column, const QFont& font) const;
  int ImagesWidth(const QTreeWidgetItem& item) const;

  CTitleTip* tip_;
  RedrawNesting nesting_;
  TitleTipMoveCounter moves_;
  bool showSelAlways_ = false;
  QColor normalRow_ = DefaultRowColor();
};

}  // namespace controls
