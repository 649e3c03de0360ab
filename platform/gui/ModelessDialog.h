#pragma once
// Showing a modeless dialog: it comes to the front with the keyboard focus, above the program's main window,
// even when the window that led to it (a menu, a closing view, a modal choice) takes the activation back
// after the dialog was shown.
class QWidget;

namespace platform {

void ShowModeless(QWidget& dialog);

}  // namespace platform
