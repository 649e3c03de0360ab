/*
 * Prints a symptom list, or asks for a text file and writes to it. For printing,
 * PlanSymptomListPages assigns each text a page, line and column, and the loop turns these into
 * pixels with the body font's metrics. An empty path from AskSymptomListFile means that no file
 * was chosen.
 */
#include "lumetra/patients/ui/SymptomListPrinter.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <fstream>

#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace lumetra {

bool PrintSymptomList(QWidget* parent, const SymptomListHeading& heading, const std::vector<std::string>& symptoms) {
  QPrinter printer;
  printer.setDocName("Patient's Recorded Symptom ");
  if (!platform::RunPrintDialog(printer, parent)) {
    platform::Prompt("Error during Printer Setup");
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::Prompt("Error in StartDoc");
    return false;
  }
  QFont body("Arial");
  body.setWeight(QFont::Medium);
  body.setStyleHint(QFont::SansSerif);
  body.setPointSize(10);
  const QFontMetrics metrics(body, &printer);
  const int h = metrics.height() + metrics.leading();
  const int w = metrics.maxWidth();
  // Three lines of each page stay free: a height of 3000 with h = 50 gives 60 - 3 = 57.
  const int linesPerPage = printer.pageLayout().paintRectPixels(printer.resolution()).height() / h - 3;
  QFont title(body);
  title.setPixelSize(h + 15);
  title.setWeight(QFont::DemiBold);
  title.setItalic(true);
  title.setUnderline(true);

  int page = 0;
  for (const PrintedText& t : PlanSymptomListPages(heading, symptoms, linesPerPage)) {
    // The painter already starts on the first page, so page 0 needs no newPage; the plan has to
    // come in page order.
    if (t.page != page) {
      printer.newPage();
      page = t.page;
    }
    painter.setFont(t.title ? title : body);
    // drawText takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(t.column * w, t.line * h + metrics.ascent(), platform::ToQString(t.text));
  }
  return painter.end();
}

std::string AskSymptomListFile(QWidget* parent, const std::string& defaultName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter("Text Files (*.txt)");
  dialog.setDefaultSuffix("txt");
  if (!defaultName.empty()) dialog.selectFile(platform::ToQString(defaultName));
  if (platform::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

bool SaveSymptomListFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  // Tested after close, when buffered data has been written, so it covers failures to open, write
  // and flush.
  if (!out) {
    platform::Prompt("Error creating file, aborting saving");
    return false;
  }
  return true;
}

}  // namespace lumetra
