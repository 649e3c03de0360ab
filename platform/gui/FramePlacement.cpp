#include "platform/gui/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void ShowMaximizedOnWorkArea(QWidget& frame) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
}

}  // namespace platform
