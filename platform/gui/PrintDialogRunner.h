#pragma once
// The print dialog of the suite, run through the modal runner so that tests can answer it: a test handler
// receives the QPrintDialog and may point its printer at a PDF file before accepting.
#include <QAbstractPrintDialog>
#include <filesystem>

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
// a print to a file RefusedPrintFile refuses, which is never opened (the dialog's OK asks it before the dialog
// looks at the file itself).
bool RunPrintDialog(QPrinter& printer, QWidget* parent,
                    QAbstractPrintDialog::PrintDialogOptions options = kDefaultPrintOptions);

// The same, telling a cancelled dialog from a choice refused after saying why (no printer, a file refused).
enum class PrintChoice { Print, Cancelled, Refused };
[[nodiscard]] PrintChoice ChoosePrinter(QPrinter& printer, QWidget* parent,
                                        QAbstractPrintDialog::PrintDialogOptions options = kDefaultPrintOptions);

// Whether a print into `file` must not go ahead, after saying why: a FIFO (whose open would wait for good), a
// device or a socket stands at the name, or the file is one of the programs' own (RefusedAsOwnFile).
bool RefusedPrintFile(const std::filesystem::path& file);

}  // namespace platform
