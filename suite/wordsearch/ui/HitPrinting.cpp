/*
 * Turns a finished print plan into drawing calls, taking font and colour from the style and grade
 * of an item. PaintPrintPlan goes through the plan twice: first it gathers texts and fonts so that
 * PlaceColumns can work out the horizontal positions from the whole plan, then it draws. The plan
 * must be ordered by page, because the printer can only move forward.
 */
#include "suite/wordsearch/ui/HitPrinting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/base/Text.h"
#include "platform/gui/PrintColumns.h"

namespace suite {

namespace {

struct GradeLook {
  int weight;
  bool italic;
  QColor colour;
};

GradeLook LookOfGrade(int grade) {
  switch (grade) {
    case 1: return {400, false, Qt::black};
    case 2: return {400, true, QColor(0, 0, 255)};
    case 3: return {600, false, QColor(255, 0, 0)};
    case 4: return {700, false, Qt::black};
    case 5: return {700, false, QColor(255, 0, 0)};
    case 6: return {500, false, Qt::black};
    default: return {600, false, Qt::black};
  }
}

QString TextOf(const HitPrintItem& item) { return QString::fromStdString(platform::Cp1252ToUtf8(item.text)); }

QFont Arial(int pixelHeight, int weight) {
  QFont f("Arial");
  // Qt ignores a pixel size of zero or less, so 1 is the floor.
  f.setPixelSize(std::max(pixelHeight, 1));
  f.setWeight(QFont::Weight(weight));
  return f;
}

}  // namespace

namespace {

// The font an item of the plan is drawn in, for lines `h` pixels high.
QFont FontOf(const HitPrintItem& item, int h) {
  if (item.style == HitPrintStyle::Title) {
    QFont font = Arial(h + 15, 600);
    font.setItalic(true);
    font.setUnderline(true);
    return font;
  }
  if (item.style != HitPrintStyle::Remedy) return Arial(h, 500);
  const GradeLook look = LookOfGrade(item.grade);
  QFont font = Arial(h, look.weight);
  font.setItalic(look.italic);
  return font;
}

}  // namespace

void PaintPrintPlan(QPainter& painter, QPrinter& printer, const std::vector<HitPrintItem>& plan) {
  QFont base("Arial", 10);
  const QFontMetrics metrics(base, &printer);
  const int h = metrics.height() + metrics.leading();
  std::vector<platform::ColumnText> placed;
  for (const HitPrintItem& item : plan)
    placed.push_back({item.page * 1000 + item.line, item.x, TextOf(item), FontOf(item, h)});
  const platform::ColumnPlacing x = platform::PlaceColumns(printer, Arial(h, 500), placed);
  int page = 0;
  for (std::size_t k = 0; k < plan.size(); ++k) {
    const HitPrintItem& item = plan[k];
    // A jump in the page numbers leaves blank pages: going from 0 to 2 calls newPage twice.
    while (item.page > page) {
      printer.newPage();
      ++page;
    }
    painter.setFont(placed[k].font);
    painter.setPen(item.style == HitPrintStyle::Remedy ? LookOfGrade(item.grade).colour : QColor(Qt::black));
    painter.drawText(QPoint(x.x[k], item.line * h + QFontMetrics(placed[k].font).ascent()), placed[k].text);
  }
}

}  // namespace suite
