#pragma once
// CLinkStatic: a static text that is a link. It shows its text in the link colour (the visited colour once
// opened), underlined, sized to its text, with the target as tool tip and a hand cursor; a click hands the
// target (a web or "mailto:" address) to the desktop. A failure beeps and says so.
#include <QColor>
#include <QLabel>
#include <QRect>
#include <QSize>

namespace controls {

inline constexpr const char* kHyperlinkFailure =
    "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.";

// The rectangle of a link sized to its text: horizontally centred text keeps its centre, right-aligned text its
// right edge, any other its left edge; vertically centred text keeps its middle, any other its top.
QRect LinkRect(const QRect& current, QSize text, Qt::Alignment alignment);

class CLinkStatic : public QLabel {
  Q_OBJECT
 public:
  static inline const QColor kLinkColour{0, 0, 238};
  static inline const QColor kVisitedColour{85, 26, 139};

  explicit CLinkStatic(const QString& text = {}, QWidget* parent = nullptr);

  // The target to open; a link without text shows it. Resizes to the text and sets the tool tip.
  void SetURL(const QString& target);
  // The target, or the text when no target was set.
  QString Target() const { return m_target.isEmpty() ? text() : m_target; }
  void SetVisited(bool visited);
  bool Visited() const { return m_visited; }
  // Shrinks or grows the control to its text when sizing to the text is on.
  void PositionWindow();
  // Opens the target as a click does.
  void Open();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyLook();

  QString m_target;
  bool m_visited = false;
  bool m_sizeToText = true;
};

}  // namespace controls
