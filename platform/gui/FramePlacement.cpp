/*
 * Places top-level windows on the primary screen's available area, either filling it or centred in
 * it; without a screen no position is set.
 */
#include "platform/gui/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

void ShowMaximizedOnWorkArea(QWidget& frame) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
}

QPoint CentredTopLeft(const QRect& area, const QSize& size) {
  // A length of 800 in a room of 1920 starts 560 in; one longer than the room starts at its edge.
  const auto along = [](int start, int room, int length) { return start + std::max(0, (room - length) / 2); };
  return {along(area.left(), area.width(), size.width()), along(area.top(), area.height(), size.height())};
}

void PlaceCentredOnWorkArea(QWidget& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // Comes first, since the centring needs the final size.
  window.adjustSize();
  window.move(CentredTopLeft(screen->availableGeometry(), window.frameGeometry().size()));
}

}  // namespace platform
