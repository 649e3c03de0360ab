#pragma once
// Printing in tests: the print dialog answered by pointing its printer at a PDF file, the pages counted and
// the text read back with the poppler tools.
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/ModalRunner.h"

namespace platform {

// A modal handler for a QPrintDialog: prints to `pdf` and accepts.
ModalHandler PrintToPdf(const std::filesystem::path& pdf);

// Number of pages of a PDF file written by Qt; -1 when it cannot be read.
int PdfPageCount(const std::filesystem::path& pdf);

// A word of a PDF page as "pdftotext -bbox" places it, in points from its page's top left, with that page's size.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double pageWidth = 0, pageHeight = 0;
};
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf);

// What "pdftotext" writes for the PDF with `options` before the file name; empty when it cannot be run.
std::string PdfToText(const std::filesystem::path& pdf, const QStringList& options = {});

}  // namespace platform
