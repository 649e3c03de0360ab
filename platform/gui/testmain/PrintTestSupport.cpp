#include "platform/gui/testmain/PrintTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

ModalHandler PrintToPdf(const std::filesystem::path& pdf) {
  return [pdf](QDialog& dialog) {
    QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    return int(QDialog::Accepted);
  };
}

int PdfPageCount(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  if (!in) return -1;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string page = "/Type /Page\n";  // "/Type /Pages" is the page tree, not a page
  int count = 0;
  for (std::size_t at = bytes.find(page); at != std::string::npos; at = bytes.find(page, at + 1)) ++count;
  return count;
}

std::string PdfToText(const std::filesystem::path& pdf, const QStringList& options) {
  QProcess process;
  process.start("pdftotext", QStringList(options) << QString::fromStdString(pdf.string()) << "-");
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

}  // namespace platform
