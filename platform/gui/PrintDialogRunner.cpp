#include "platform/gui/PrintDialogRunner.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/gui/ModalRunner.h"

namespace platform {

bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(options);
  return RunModal(dialog) == QDialog::Accepted;
}

}  // namespace platform
