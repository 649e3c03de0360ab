#include "platform/gui/PrintDialogRunner.h"

#include <sys/stat.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace platform {

namespace {

// The dialog's own check of its file name opens the file (to see it can be written): a file name it must not open
// is refused before, in place of its OK, and the dialog stays open for another name.
void CheckFileBeforeTheDialog(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* file = dialog.findChild<QLineEdit*>("filename");
  if (!buttons || !file) return;
  QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
    if (file->isEnabled() && !file->text().isEmpty() && RefusedPrintFile(PathFromQString(file->text()))) return;
    QMetaObject::invokeMethod(&dialog, "_q_checkFields");
  });
}

}  // namespace

bool RefusedPrintFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    Prompt(file.filename().string() + " is not a plain file (a pipe or a device); nothing was printed. Print to "
                                      "another file name.",
           PromptButtons::Ok, PromptIcon::Warning);
    return true;
  }
  return RefusedAsOwnFile(file);
}

PrintChoice ChoosePrinter(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(options | QAbstractPrintDialog::PrintToFile);
  CheckFileBeforeTheDialog(dialog);
  if (RunModal(dialog) != QDialog::Accepted) return PrintChoice::Cancelled;
  // Without a printer Qt leaves the output on a PDF file: one the user did not name is no printing at all.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  if (toFile ? printer.outputFileName().isEmpty() : !printer.isValid()) {
    Prompt(kNoPrinter, PromptButtons::Ok, PromptIcon::Warning);
    return PrintChoice::Refused;
  }
  if (toFile && RefusedPrintFile(PathFromQString(printer.outputFileName()))) return PrintChoice::Refused;
  return PrintChoice::Print;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options) {
  return ChoosePrinter(printer, parent, options) == PrintChoice::Print;
}

}  // namespace platform
