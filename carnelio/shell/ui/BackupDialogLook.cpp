/*
 * Colours a backup dialog through its palette, which child widgets without a palette of their own
 * take over, and builds the button row that closes it.
 */
#include "carnelio/shell/ui/BackupDialogLook.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace carnelio {

void PaintBackupDialog(QWidget& dialog) {
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, QColor(239, 239, 228));
  palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
}

QHBoxLayout* OkCancelRow(QDialog& dialog, std::function<void()> onOk) {
  auto* ok = new QPushButton("OK");
  ok->setObjectName("okButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  QObject::connect(ok, &QPushButton::clicked, &dialog, std::move(onOk));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // The row and its buttons have no parent yet; Qt gives the buttons to the dialog when the caller
  // adds the row to its layout.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  return buttons;
}

}  // namespace carnelio
