#pragma once
// CTitleTip: the pop-up that shows the whole text of a cut list cell over the cell. It holds the mouse
// while the pointer stays over it and hands moves and clicks outside it back to the window below.
#include <QColor>
#include <QWidget>

namespace controls {

class CTitleTip : public QWidget {
  Q_OBJECT

 public:
  // The tip belongs to `owner`, whose font it uses and to which it hands clicks back.
  explicit CTitleTip(QWidget* owner);

  // Set, the tip paints its own background and text colours; otherwise the tool-tip colours.
  void SetBkBrush(bool on) { ownBackground_ = on; }
  void SetBkColor(QColor colour) { background_ = colour; }
  void SetTextColor(QColor colour) { textColour_ = colour; }

  // Shows `text` over `cell` (in the owner's coordinates) when it is wider than the cell.
  void Show(const QRect& cell, const QString& text, int xOffset);
  void Hide();
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void PassOn(QMouseEvent* event);

  QWidget* owner_;
  QRect hit_;
  QString text_;
  bool ownBackground_ = false;
  QColor background_;
  QColor textColour_;
  int margin_ = 2;
};

}  // namespace controls
