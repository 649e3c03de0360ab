#include "suite/wordsearch/ui/HitPrinting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/base/Text.h"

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

QFont Arial(int pixelHeight, int weight) {
  QFont f("Arial");
  f.setPixelSize(std::max(pixelHeight, 1));
  f.setWeight(QFont::Weight(weight));
  return f;
}

}  // namespace

void PaintPrintPlan(QPainter& painter, QPrinter& printer, const std::vector<HitPrintItem>& plan) {
  QFont base("Arial", 10);
  const QFontMetrics metrics(base, &printer);
  const int h = metrics.height() + metrics.leading();
  const int w = metrics.maxWidth();
  int page = 0;
  for (const HitPrintItem& item : plan) {
    while (item.page > page) {
      printer.newPage();
      ++page;
    }
    QFont font = Arial(h, 500);
    QColor colour = Qt::black;
    if (item.style == HitPrintStyle::Title) {
      font = Arial(h + 15, 600);
      font.setItalic(true);
      font.setUnderline(true);
    } else if (item.style == HitPrintStyle::Remedy) {
      const GradeLook look = LookOfGrade(item.grade);
      font = Arial(h, look.weight);
      font.setItalic(look.italic);
      colour = look.colour;
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(item.x * w, item.line * h + QFontMetrics(font).ascent()),
                     QString::fromStdString(platform::Cp1252ToUtf8(item.text)));
  }
}

}  // namespace suite
