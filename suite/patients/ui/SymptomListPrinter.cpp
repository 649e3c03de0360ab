/*
 * Prints a symptom list and saves it as text. PrintSymptomListOn measures the line height on the
 * printer, has the pages planned to fit, gathers the items of all pages into one flat list to
 * place the columns, and then draws them in that same order. For saving, asking for the path and
 * writing the file are separate calls.
 */
#include "suite/patients/ui/SymptomListPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintColumns.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SaveTextDialog.h"

namespace suite {

bool PrintSymptomList(const std::vector<std::string>& symptoms, const SymptomPrintHeading& heading, QWidget* parent) {
  QPrinter printer;
  if (!platform::RunPrintDialog(printer, parent)) return false;
  return PrintSymptomListOn(printer, symptoms, heading);
}

bool PrintSymptomListOn(QPrinter& printer, const std::vector<std::string>& symptoms,
                        const SymptomPrintHeading& heading) {
  if (!printer.isValid()) {
    platform::Prompt("Error during Printer Setup");
    return false;
  }
  printer.setDocName("Patient's Recorded Symptom ");
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::Prompt("Error in StartDoc");
    return false;
  }
  // Measured against the printer, so h is in its device units and the pixel sizes below follow its
  // resolution.
  const QFontMetrics device(QFont("Arial", 10), &printer);
  const int h = device.height() + device.leading();
  QFont body("Arial");
  body.setPixelSize(h);
  body.setWeight(QFont::Weight(500));
  body.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
  QFont title = body;
  title.setPixelSize(h + 15);
  title.setWeight(QFont::DemiBold);
  title.setItalic(true);
  title.setUnderline(true);

  // Three lines fewer than fit: a height of 6600 with h = 100 gives 66 - 3 = 63.
  const int linesPerPage = painter.device()->height() / h - 3;
  const std::vector<PrintPage> pages = PlanSymptomPages(symptoms, heading, linesPerPage);
  std::vector<platform::ColumnText> placed;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const PrintItem& item : pages[p])
      placed.push_back({int(p) * 1000 + item.line, item.column, platform::ToQString(item.text),
                        item.font == PrintFont::Title ? title : body});
  const platform::ColumnPlacing x = platform::PlaceColumns(printer, body, placed);
  // k runs on across the pages, so these loops must visit the items in the order in which placed
  // was filled.
  std::size_t k = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !printer.newPage()) break;  // a failed page ends the printing with what was printed
    for (const PrintItem& item : pages[p]) {
      painter.setFont(placed[k].font);
      // drawText takes the baseline, so the ascent of the font just set is added to the top of the
      // line.
      painter.drawText(QPoint(x.x[k], item.line * h + painter.fontMetrics().ascent()), placed[k].text);
      ++k;
    }
  }
  painter.end();
  return true;
}

std::optional<std::filesystem::path> AskSymptomListPath(QWidget* parent) {
  return platform::AskSaveTextPath(parent, "SymptomList.txt", {"Text Files (*.txt)"});
}

bool WriteSymptomListFile(const std::filesystem::path& path, const std::string& contents) {
  try {
    // Mode 0600 lets only the file's owner read and write it.
    platform::AtomicWriteFile(path, contents, 0600);  // a patient's symptoms
    return true;
  } catch (const std::exception&) {
    platform::Prompt("Error creating file, aborting saving");
    return false;
  }
}

}  // namespace suite
