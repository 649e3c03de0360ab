#pragma once
// A flat push button with an icon and a caption: flat until the pointer is over it, then with a raised edge, and
// sunken while pressed; greyed when disabled. A double click counts as a second click. Its states are
// HoverButtonModel's; this class draws them with QPainter.
#include <QIcon>
#include <QPushButton>

#include "controls/HoverButtonModel.h"

namespace controls {

class CHoverButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CHoverButton(const QString& caption, QWidget* parent = nullptr);

  // The icon shown while hovered or pressed and the one shown otherwise (`out` empty: `in` for both).
  void SetIcon(const QIcon& in, const QIcon& out = {});
  // 0 icon left of the caption, 1 above it, 2 right of it; any other value is ignored.
  void SetAlign(int alignment);
  int Align() const { return m_alignment; }
  const HoverButtonModel& Model() const { return m_model; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  HoverButtonModel m_model;
  QIcon m_iconIn, m_iconOut;
  int m_alignment = 0;
};

}  // namespace controls
