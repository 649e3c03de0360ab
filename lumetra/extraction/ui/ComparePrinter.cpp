/*
 * Prints a comparison of remedies: a head, the remedies, then the symptom rows, with remedy cells
 * when the result has them. PlanComparePrint first fixes the page and line of what follows the
 * head, and the drawing keeps to that plan. Positions count in line heights and character widths
 * of the painter's starting font. Pages only go forward, so pieces must be drawn in page order.
 */
#include "lumetra/extraction/ui/ComparePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>

#include "lumetra/extraction/CompareStatistics.h"
#include "lumetra/extraction/ui/ComparePainter.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace lumetra {
namespace {

constexpr int kColumnStep = 8;

class ComparePrintout {
 public:
  ComparePrintout(QPrinter& printer, QPainter& painter, const CRepExtractor& result)
      : m_printer(printer), m_painter(painter), m_result(result), m_base(painter.font()) {
    const QFontMetrics metrics(m_base, &printer);
    m_h = std::max(metrics.height() + metrics.leading(), 1);
    m_c = std::max(metrics.maxWidth(), 1);
    const int printable = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // With 3000 printable pixels and lines of 50, the plan gets 60 - 3 = 57 lines.
    m_plan = PlanComparePrint(result, printable / m_h - 3);
  }

  void Print(const std::string& physician, const std::string& today) {
    PrintHead(physician, today);
    PrintRemedies();
    Rule(m_plan.firstRule.line);
    // The heads and the second rule are drawn without a page change, so the plan has to keep them
    // on the first rule's page.
    ColumnHeads(m_plan.columnHeads.line);
    Rule(m_plan.secondRule.line);
    for (const PrintedRow& row : m_plan.rows) PrintRow(row);
    GoTo(m_plan.lastRule.page);
    Rule(m_plan.lastRule.line);
  }

 private:
  void Text(int x, int line, const std::string& text) {
    m_painter.drawText(QPoint(x, line * m_h + m_painter.fontMetrics().ascent()), platform::ToQString(text));
  }
  void Rule(int line) { m_painter.drawLine(4 * m_c, line * m_h, 80 * m_c, line * m_h); }
  QFont Arial(int extra, int weight, bool italic = false, bool underline = false) const {
    return DesignFont("Arial", m_h + extra, weight, italic, underline);
  }

  // Does nothing for the current or an earlier page; page 0 is the one the printer starts on. A
  // page the plan lists as continued gets the column heads again between two rules.
  void GoTo(int page) {
    while (m_page < page) {
      m_printer.newPage();
      ++m_page;
      if (std::find(m_plan.continuedPages.begin(), m_plan.continuedPages.end(), m_page) !=
          m_plan.continuedPages.end()) {
        Rule(1);
        ColumnHeads(2);
        Rule(4);
      }
    }
  }

  void PrintHead(const std::string& physician, const std::string& today) {
    m_painter.setFont(Arial(0, 500));
    Text(4 * m_c, 1, "Phy. Name:");
    Text(17 * m_c, 1, physician);
    Text(60 * m_c, 1, "Date:");
    Text(66 * m_c, 1, today.substr(0, 10));
    m_painter.setFont(Arial(15, 600, true, true));
    Text(15 * m_c, 4, m_result.Title());
    m_painter.setFont(Arial(8, 600));
    Text(4 * m_c, 6, "Selected Drug");
    const bool countOnly =
        m_result.Mode() == ExtractMode::Create || m_result.Mode() == ExtractMode::SingleRemedyRubrics;
    Text(20 * m_c, 6, countOnly ? "Symptom Count:" : "Symptom Count / Total Weightage:");
  }

  void PrintRemedies() {
    const auto& names = m_result.SlotRemedyNames();
    const auto& summaries = m_result.Summaries();
    for (std::size_t i = 0; i < m_plan.remedies.size(); ++i) {
      GoTo(m_plan.remedies[i].page);
      const int line = m_plan.remedies[i].line;
      Text(4 * m_c, line, std::to_string(i + 1) + ".");
      Text(6 * m_c, line, names[i]);
      // There may be fewer summaries than remedies, but not fewer names.
      if (i < summaries.size()) Text(23 * m_c, line, summaries[i]);
    }
    GoTo(m_plan.firstRule.page);
  }

  void ColumnHeads(int line) {
    m_painter.setFont(Arial(8, 600));
    Text(4 * m_c, line, "Sr.");
    Text(25 * m_c, line, "Symptoms");
    int x = (m_plan.width + 5) * m_c;
    for (const std::string& name : m_result.SlotRemedyNames()) {
      Text(x, line, name);
      x += kColumnStep * m_c;
    }
    // GoTo can draw the heads in the middle of a row, whose next piece then needs the row font
    // back.
    m_painter.setFont(m_base);
  }

  void PrintRow(const PrintedRow& row) {
    m_painter.setFont(m_base);
    char number[16];
    std::snprintf(number, sizeof number, "%2d.", row.row + 1);
    GoTo(row.pieces.front().page);
    Text(4 * m_c, row.pieces.front().line, number);
    const int level = m_result.Rows()[std::size_t(row.row)].level;
    for (std::size_t i = 0; i < row.pieces.size(); ++i) {
      GoTo(row.pieces[i].page);
      // Later pieces of a wrapped text are indented by the level: at level 2 they start at column
      // 10, the first at 8.
      Text((i == 0 ? 8 : 8 + level) * m_c, row.pieces[i].line, row.texts[i]);
    }
    if (!m_result.HasCells()) return;
    // Cells follow one another on the line of the row's last piece. With a plan width of 40 the
    // first starts at 45; if it is empty the next starts at 47, and a four-character text there
    // puts the one after at 52.
    int column = m_plan.width + 5;
    for (int slot = 0; slot < m_result.SlotCount(); ++slot) {
      if (m_result.Cell(row.row, slot).grade == 0) {
        column += 2;
        continue;
      }
      const std::string text = platform::Trim(m_result.CellText(row.row, slot), " ");
      Text(column * m_c, row.pieces.back().line, text);
      column += int(text.size()) + 1;
    }
  }

  QPrinter& m_printer;
  QPainter& m_painter;
  const CRepExtractor& m_result;
  QFont m_base;
  int m_h = 1, m_c = 1, m_page = 0;
  ComparePrintPlan m_plan;
};

}  // namespace

bool PrintCompareResult(QPrinter& printer, const CRepExtractor& result, const std::string& physician,
                        const std::string& today) {
  printer.setDocName("Materia Medica ");
  QPainter painter;
  // Must begin before the printout is built, which takes its base font from the painter.
  if (!painter.begin(&printer)) return false;
  ComparePrintout(printer, painter, result).Print(physician, today);
  painter.end();
  return true;
}

}  // namespace lumetra
