/*
 * Keeps a clickable label's look, size and visited state in step with its target. SetURL stores
 * the target and refits the label. A left click goes through Open, which passes Target() to the
 * desktop and records the outcome with SetVisited, and that restyles the label through ApplyLook.
 */
#include "controls/LinkStatic.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/base/Prompt.h"
#include "platform/gui/DesktopLink.h"

namespace controls {

QRect LinkRect(const QRect& current, QSize text, Qt::Alignment alignment) {
  QRect r = current;
  if (alignment & Qt::AlignHCenter)
    r.setLeft(current.left() + (current.width() - text.width()) / 2);
  else if (alignment & Qt::AlignRight)
    r.setLeft(current.right() + 1 - text.width());
  // setLeft and setTop hold the opposite edge still and so change the size, which is why width and
  // height are set after them. A 100 wide rectangle at 10 with centred text of 40 moves its left
  // to 40, then gets width 40.
  r.setWidth(text.width());
  if (alignment & Qt::AlignVCenter) r.setTop(current.top() + (current.height() - text.height()) / 2);
  r.setHeight(text.height());
  return r;
}

CLinkStatic::CLinkStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  ApplyLook();
}

void CLinkStatic::SetURL(const QString& target) {
  m_target = target;
  // Must come before PositionWindow, which measures text().
  if (text().isEmpty()) setText(target);
  setToolTip(target);
  PositionWindow();
}

void CLinkStatic::SetVisited(bool visited) {
  m_visited = visited;
  ApplyLook();
}

void CLinkStatic::ApplyLook() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, m_visited ? kVisitedColour : kLinkColour);
  setPalette(p);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  update();
}

void CLinkStatic::PositionWindow() {
  if (!m_sizeToText) return;
  const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
  setGeometry(LinkRect(geometry(), textSize, alignment()));
}

void CLinkStatic::Open() {
  if (platform::OpenDesktopLink(Target().toStdString())) {
    SetVisited(true);
    return;
  }
  // A failed attempt also clears the visited state left by an earlier success.
  SetVisited(false);
  QApplication::beep();
  platform::Prompt(kHyperlinkFailure, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Open();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace controls
