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

inline constexpr const char* kNoPrinter =
    "No printer is installed. Choose \"Print to File (PDF)\" in the Print dialog to print into a file.";

// Shows the print dialog for `printer`, which always offers printing to a PDF file beside the printers; true
// when the user chose to print. Print without a printer to print on says so (kNoPrinter) and gives false; so does
// a print to a file that is one of the programs' own (RefusedAsOwnFile), which is never written over.
bool RunPrintDialog(QPrinter& printer, QWidget* parent,
                    QAbstractPrintDialog::PrintDialogOptions options = kDefaultPrintOptions);

}  // namespace platform
