#pragma once
// What the HTML view gives its callers to print: the documents of the page shown, one per frame in document
// order. Printing shows the print dialog and prints each frame's document that has something to read (a frame of
// only a background is left out) from a new sheet, laid out for the printer's page with margins of 2 cm. An empty
// HtmlDocument (no page shown) prints nothing.
#include <QPointer>
#include <QTextDocument>
#include <vector>

#include "platform/gui/HtmlFrame.h"

class QPrinter;
class QWidget;

namespace platform {

class HtmlDocument {
 public:
  HtmlDocument() = default;
  // The pages the frames show now.
  explicit HtmlDocument(const std::vector<HtmlFrame*>& frames);

  bool IsEmpty() const;
  // The documents of those pages that are still shown (a later page replaces them).
  std::vector<const QTextDocument*> Documents() const;

  // The print dialog, then printing; false when nothing is shown, the dialog is cancelled or the printer
  // cannot start.
  bool Print(QWidget* parent) const;
  // Prints on `printer` as it is set up; false when nothing is shown or the printer cannot start.
  bool PrintTo(QPrinter& printer) const;

 private:
  struct Page {
    QPointer<HtmlFrame> frame;
    int serial;
  };
  std::vector<Page> pages_;
};

}  // namespace platform
