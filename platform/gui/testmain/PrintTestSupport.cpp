/*
 * Lets a test print into a PDF file and look at the result. PrintToPdf answers the print dialog;
 * afterwards the page count is taken from the file's bytes, and the text and word positions from
 * the output of pdftotext, which PdfWords gets through PdfToText.
 */
#include "platform/gui/testmain/PrintTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace platform {

ModalHandler PrintToPdf(const std::filesystem::path& pdf) {
  // The path is copied into the handler, which runs after this call has returned. A dialog that is
  // no print dialog makes the cast throw.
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
  // False both when the tool could not be started and when it took over 30 seconds.
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  const std::string html = PdfToText(pdf, {"-bbox"});
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  double width = 0, height = 0;
  static const std::regex either(R"re(<page [^>]*>|<word [^>]*>[^<]*</word>)re");
  // Pages and words are met in document order, so each word gets the size of the page tag last
  // seen before it.
  for (auto it = std::sregex_iterator(html.begin(), html.end(), either); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch m;
    if (std::regex_search(tag, m, page)) {
      width = std::stod(m[1]);
      height = std::stod(m[2]);
    } else if (std::regex_search(tag, m, word)) {
      // The text is kept as the html writes it, character references included.
      words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), width, height});
    }
  }
  return words;
}

}  // namespace platform
