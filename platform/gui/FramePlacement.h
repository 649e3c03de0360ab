#pragma once
// A program's main window shown maximised: it is first placed on the whole work area of the screen, so that it
// fills the screen also where no window manager maximises it (a bare X server, a kiosk session).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

void ShowMaximizedOnWorkArea(QWidget& frame);

// Where a window of `size` stands centred on the work area `area` (its top-left corner), kept inside it.
QPoint CentredTopLeft(const QRect& area, const QSize& size);
// A window shown before the main window (a start-up window): centred on the screen's work area at its own size,
// not over its parent, which is still hidden.
void PlaceCentredOnWorkArea(QWidget& window);

}  // namespace platform
