#pragma once
// The print dialog of the suite, run through the modal runner so that tests can answer it: a test handler
// receives the QPrintDialog and may point its printer at a PDF file before accepting.
#include <QAbstractPrintDialog>

class QPrinter;
class QWidget;

namespace platform {

// What the dialog offers by default: the printer (including printing to a PDF file) and the page size;
// no page range, no selection, no copies.
inline constexpr QAbstractPrintDialog::PrintDialogOptions kDefaultPrintOptions =
    QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;

// Shows the print dialog for `printer`; true when the user chose to print.
bool RunPrintDialog(QPrinter& printer, QWidget* parent,
                    QAbstractPrintDialog::PrintDialogOptions options = kDefaultPrintOptions);

}  // namespace platform
