/*
 * Evaluates the similimum answers, shows the recommendation and prints the report.
 * ShowSimilimumResult is the entry: a message from the evaluation ends it, otherwise the dialog
 * takes its texts from the evaluated total. The dialog keeps a reference to the answers, which
 * must therefore outlive it, and OnPrint passes the same object to PrintSimilimumReport.
 */
#include "suite/repertorisation/ui/SimilimResultDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/repertorisation/SimilimumReport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

QFont TimesFont(int pixels) {
  QFont f("Times New Roman");
  f.setPixelSize(pixels);
  f.setWeight(QFont::Normal);
  return f;
}

// The control id becomes the object name, by which Static finds the label again.
QLabel* AddStatic(QVBoxLayout* layout, int id, const QString& text, int pixels) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::number(id));
  label->setFont(TimesFont(pixels));
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  return label;
}

// The printer fonts, sized from the height of the printer's character line.
QFont ReportQFont(ReportFont kind, int h) {
  // With h = 40 the title is 55 pixels high, the result 60, a label 39 and a value 40. The label's
  // lower bound of 1 is there because a pixel size must be above zero.
  QFont f("Arial");
  switch (kind) {
    case ReportFont::Title:
      f.setPixelSize(h + 15), f.setWeight(QFont::DemiBold), f.setItalic(true), f.setUnderline(true);
      break;
    case ReportFont::Result: f.setPixelSize(h + 20), f.setWeight(QFont::DemiBold), f.setItalic(true); break;
    case ReportFont::Label: f.setPixelSize(std::max(1, h - 1)), f.setWeight(QFont::Light), f.setItalic(true); break;
    case ReportFont::Value: f.setPixelSize(h), f.setWeight(QFont::Medium); break;
  }
  return f;
}

}  // namespace

CSimilimResultDlg::CSimilimResultDlg(const SimilimumAnswers& answers, QWidget* parent)
    : QDialog(parent), m_answers(answers) {
  setWindowTitle("Similimum Result");
  auto* layout = new QVBoxLayout(this);
  const SimilimumScore& total = answers.total;
  AddStatic(layout, kPotency, platform::ToQString(total.potencyText), 20);
  AddStatic(layout, kAnd, "AND", 18);
  AddStatic(layout, kRepetition, platform::ToQString(total.repetitionText), 20);
  QLabel* note = AddStatic(layout, kNote, "   *** Or Try LM Potency *** ", 18);
  // The layout has already made the dialog the label's parent, so showing it here does not open a
  // window of its own.
  note->setVisible(total.high == kSimilimumLmHigh);
  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton("&Print");
  print->setObjectName(QString::number(kPrintButton));
  auto* ok = new QPushButton("&OK");
  ok->setObjectName("1");
  ok->setDefault(true);
  buttons->addWidget(print);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(print, &QPushButton::clicked, this, &CSimilimResultDlg::OnPrint);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* CSimilimResultDlg::Static(int id) const { return findChild<QLabel*>(QString::number(id)); }

void CSimilimResultDlg::OnPrint() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName("Similimum");
  if (!platform::RunPrintDialog(printer, this)) return;
  PrintSimilimumReport(printer, m_answers);
}

bool PrintSimilimumReport(QPrinter& printer, const SimilimumAnswers& answers) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::Prompt("Error in StartDoc");
    return false;
  }
  QFont base("Arial");
  base.setPointSize(11);
  const QFontMetrics metrics(base, &printer);
  const int h = metrics.height() + metrics.leading();
  const int w = metrics.averageCharWidth();  // the widest glyph would push column 80 off the page
  const std::vector<ReportPage> pages = SimilimumReport(answers);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Starting the painter already opens the first page, so a new page is needed only between
    // pages.
    if (i > 0) printer.newPage();
    for (const ReportItem& item : pages[i]) {
      const int y = item.line * h;
      // A nonzero ruleEnd makes the item a horizontal line from column x to that column, and its
      // text is not drawn.
      if (item.ruleEnd) {
        // The line is a twentieth of the row height; below h = 20 the integer division gives 0,
        // hence the minimum of 1.
        painter.setPen(QPen(Qt::black, std::max(1, h / 20)));
        painter.drawLine(item.x * w, y, item.ruleEnd * w, y);
        continue;
      }
      painter.setFont(ReportQFont(item.font, h));
      painter.drawText(QPoint(item.x * w, y), platform::ToQString(item.text));
    }
  }
  return painter.end();
}

void ShowSimilimumResult(SimilimumAnswers& answers, QWidget* parent) {
  if (const auto message = EvaluateSimilimum(answers)) {
    platform::Prompt(*message);
    return;
  }
  CSimilimResultDlg dialog(answers, parent);
  platform::RunModal(dialog);
}

}  // namespace suite
