#include "platform/gui/PrintDialogRunner.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace platform {

bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(options | QAbstractPrintDialog::PrintToFile);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  // Without a printer Qt leaves the output on a PDF file: one the user did not name is no printing at all.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  if (toFile ? printer.outputFileName().isEmpty() : !printer.isValid()) {
    Prompt(kNoPrinter, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  return !toFile || !RefusedAsOwnFile(PathFromQString(printer.outputFileName()));
}

}  // namespace platform
