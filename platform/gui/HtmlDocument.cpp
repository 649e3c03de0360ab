#include "platform/gui/HtmlDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextFrame>
#include <memory>

#include "platform/gui/PrintDialogRunner.h"

namespace platform {
namespace {

// Resolution the documents are laid out for on the screen; the printer's layout scales from it.
constexpr double kScreenDpi = 96.0;
constexpr double kMarginInches = 2 / 2.54;

// Lays out a copy of `document` for the printer's pages and paints them; the first page follows a new sheet
// unless `first`.
void PrintDocument(const QTextDocument& document, QPrinter& printer, QPainter& painter, bool first) {
  // The copy keeps `document` as parent, so that pictures still come from the page's files.
  std::unique_ptr<QTextDocument> copy(document.clone(const_cast<QTextDocument*>(&document)));
  QAbstractTextDocumentLayout* layout = copy->documentLayout();
  layout->setPaintDevice(&printer);
  QTextFrameFormat format = copy->rootFrame()->frameFormat();
  format.setMargin(kMarginInches * kScreenDpi);  // scaled to the printer by the layout
  copy->rootFrame()->setFrameFormat(format);
  const QSizeF page(printer.width(), printer.height());
  copy->setPageSize(page);
  for (int i = 0; i < copy->pageCount(); ++i) {
    if (!first || i > 0) printer.newPage();
    QRectF view(0, i * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    painter.restore();
  }
}

// A frame with nothing to read (no text, no picture: only a background, as a frameset's bottom strip) is no page
// of the topic and is not printed.
bool HoldsContent(const QTextDocument& document) { return !document.toPlainText().trimmed().isEmpty(); }

}  // namespace

HtmlDocument::HtmlDocument(const std::vector<HtmlFrame*>& frames) {
  for (HtmlFrame* frame : frames)
    if (!frame->PagePath().empty()) pages_.push_back(Page{frame, frame->Serial()});
}

bool HtmlDocument::IsEmpty() const { return Documents().empty(); }

std::vector<const QTextDocument*> HtmlDocument::Documents() const {
  std::vector<const QTextDocument*> shown;
  for (const Page& page : pages_)
    if (page.frame && page.frame->Serial() == page.serial) shown.push_back(page.frame->document());
  return shown;
}

bool HtmlDocument::Print(QWidget* parent) const {
  if (IsEmpty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  if (!RunPrintDialog(printer, parent)) return false;
  return PrintTo(printer);
}

bool HtmlDocument::PrintTo(QPrinter& printer) const {
  std::vector<const QTextDocument*> documents = Documents();
  std::erase_if(documents, [](const QTextDocument* d) { return !HoldsContent(*d); });
  if (documents.empty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (std::size_t i = 0; i < documents.size(); ++i) PrintDocument(*documents[i], printer, painter, i == 0);
  return painter.end();
}

}  // namespace platform
