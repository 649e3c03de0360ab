#pragma once
// Printing in tests: the print dialog answered by pointing its printer at a PDF file, and the pages counted.
#include <filesystem>

#include "platform/gui/ModalRunner.h"

namespace platform {

// A modal handler for a QPrintDialog: prints to `pdf` and accepts.
ModalHandler PrintToPdf(const std::filesystem::path& pdf);

// Number of pages of a PDF file written by Qt; -1 when it cannot be read.
int PdfPageCount(const std::filesystem::path& pdf);

}  // namespace platform
