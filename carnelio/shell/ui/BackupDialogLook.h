#pragma once
// What the backup dialogs share on the screen: the two small dialogs' colours, and the OK and Cancel buttons.
#include <QDialog>
#include <functional>

class QHBoxLayout;

namespace carnelio {

// The background (RGB 239, 239, 228) and text colour (RGB 160, 0, 0) of Auto Backup and the version-7 dialog.
void PaintBackupDialog(QWidget& dialog);

// "OK" (the default, running `onOk`) and "Cancel" (rejecting the dialog), at the right of a row.
QHBoxLayout* OkCancelRow(QDialog& dialog, std::function<void()> onOk);

}  // namespace carnelio
