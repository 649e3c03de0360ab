#pragma once
// A program's main window shown maximised: it is first placed on the whole work area of the screen, so that it
// fills the screen also where no window manager maximises it (a bare X server, a kiosk session).
class QWidget;

namespace platform {

void ShowMaximizedOnWorkArea(QWidget& frame);

}  // namespace platform
