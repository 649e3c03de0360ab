/*
 * Prints an extraction result as a paged table: head, list of remedies, column heads, then the
 * numbered rows with their grades. MeasurePrinter turns the printer and font into a line height, a
 * column width and a page length, and PlanComparePrint uses that length to assign pages and lines
 * before anything is drawn. ComparePrintout then follows the plan strictly forwards, since a
 * printer cannot return to a finished page. Positions are in text columns and lines, multiplied
 * into pixels at the moment of drawing.
 */
#include "suite/extraction/ui/ComparePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>

#include "suite/extraction/CompareStatistics.h"
#include "suite/extraction/ui/ComparePainter.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

// Columns between the starts of neighbouring remedy names in the column heads.
constexpr int kColumnStep = 8;
constexpr int kPrintColumns = 81;  // the rules end at column 80

class ComparePrintout {
 public:
  // The painter's font on entry is kept as the base font. It must be measured before the plan is
  // made, because the plan depends on linesPerPage.
  ComparePrintout(QPrinter& printer, QPainter& painter, const CRepExtractor& result)
      : m_printer(printer), m_painter(painter), m_result(result), m_base(painter.font()) {
    m_metrics = MeasurePrinter(printer, m_base);
    m_h = m_metrics.h;
    m_c = m_metrics.c;
    m_plan = PlanComparePrint(result, m_metrics.linesPerPage);
  }

  void Print(const std::string& physician, const std::string& today) {
    PrintHead(physician, today);
    PrintRemedies();
    Rule(m_plan.firstRule.line);
    // No GoTo comes between the first rule, the heads and the second rule, so the plan has to keep
    // all three on one page.
    ColumnHeads(m_plan.columnHeads.line);
    Rule(m_plan.secondRule.line);
    for (const PrintedRow& row : m_plan.rows) PrintRow(row);
    GoTo(m_plan.lastRule.page);
    Rule(m_plan.lastRule.line);
  }

 private:
  void Text(int x, int line, const std::string& text) { PrintAt(m_painter, m_metrics, x, line, text); }
  void Rule(int line) { m_painter.drawLine(4 * m_c, line * m_h, 80 * m_c, line * m_h); }
  QFont Arial(int extra, int weight, bool italic = false, bool underline = false) const {
    return DesignFont("Arial", m_h + extra, weight, italic, underline);
  }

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
    const bool countOnly =
        m_result.Mode() == ExtractMode::Create || m_result.Mode() == ExtractMode::SingleRemedyRubrics;
    PrintResultHead(m_painter, m_metrics, physician, today, m_result.Title(), 4,
                    countOnly ? "Symptom Count:" : "Symptom Count / Total Weightage:");
  }

  void PrintRemedies() {
    const auto& names = m_result.SlotRemedyNames();
    const auto& summaries = m_result.Summaries();
    // Printed in the font PrintResultHead set last, so PrintHead must come first. The plan may
    // hold no more remedies than there are names, while a missing summary is left out.
    for (std::size_t i = 0; i < m_plan.remedies.size(); ++i) {
      GoTo(m_plan.remedies[i].page);
      const int line = m_plan.remedies[i].line;
      Text(4 * m_c, line, std::to_string(i + 1) + ".");
      Text(6 * m_c, line, names[i]);
      if (i < summaries.size()) Text(23 * m_c, line, summaries[i]);
    }
    GoTo(m_plan.firstRule.page);
  }

  void ColumnHeads(int line) {
    m_painter.setFont(Arial(8, 600));
    Text(4 * m_c, line, "Sr.");
    Text(25 * m_c, line, "Symptoms");
    // With a plan width of 40 the names start at columns 45, 53 and 61.
    int x = (m_plan.width + 5) * m_c;
    for (const std::string& name : m_result.SlotRemedyNames()) {
      Text(x, line, name);
      x += kColumnStep * m_c;
    }
    // GoTo can draw these heads in the middle of a row, whose remaining pieces must continue in
    // the base font.
    m_painter.setFont(m_base);
  }

  // A row has at least one piece, with one text for each piece. Its number stands beside the first
  // piece and its grades beside the last, which may be on a later page.
  void PrintRow(const PrintedRow& row) {
    m_painter.setFont(m_base);
    char number[16];
    std::snprintf(number, sizeof number, "%2d.", row.row + 1);
    GoTo(row.pieces.front().page);
    Text(4 * m_c, row.pieces.front().line, number);
    const int level = m_result.Rows()[std::size_t(row.row)].level;
    for (std::size_t i = 0; i < row.pieces.size(); ++i) {
      GoTo(row.pieces[i].page);
      // Continuation pieces are indented by the level: at level 3 the first piece starts at column
      // 8 and the others at 11.
      Text((i == 0 ? 8 : 8 + level) * m_c, row.pieces[i].line, row.texts[i]);
    }
    if (!m_result.HasCells()) return;
    int column = m_plan.width + 5;
    for (int slot = 0; slot < m_result.SlotCount(); ++slot) {
      if (m_result.Cell(row.row, slot).grade == 0) {
        // A blank advances two columns, the same as a one-character grade and its space. With
        // width 40, the cells "3", blank and "1" put the 3 at column 45 and the 1 at 49.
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
  PrintMetrics m_metrics;
  int m_h = 1, m_c = 1, m_page = 0;
  ComparePrintPlan m_plan;
};

}  // namespace

PrintMetrics MeasurePrinter(QPrinter& printer, const QFont& font) {
  const QFontMetrics metrics(font, &printer);
  PrintMetrics m;
  m.h = std::max(metrics.height() + metrics.leading(), 1);
  const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
  // The narrower of the widest character and 1/81 of the printable width, so that the rules fit
  // the page. With 4860 printable pixels and a widest character of 70, a column is 60. The lower
  // limits of 1 keep sizes from becoming 0, which for the height would break the division below.
  m.c = std::max(std::min(metrics.maxWidth(), printable.width() / kPrintColumns), 1);
  // Three lines are held back from each page: 6600 pixels at 100 a line give 66 - 3 = 63.
  m.linesPerPage = printable.height() / m.h - 3;
  return m;
}

void PrintAt(QPainter& painter, const PrintMetrics& m, int x, int line, const std::string& text) {
  // drawText expects the baseline, so the ascent of the current font is added to put the top of
  // the text at the line. Larger fonts start at the same top but reach further down.
  painter.drawText(QPoint(x, line * m.h + painter.fontMetrics().ascent()), platform::ToQString(text));
}

void PrintResultHead(QPainter& painter, const PrintMetrics& m, const std::string& physician, const std::string& today,
                     const std::string& title, int titleLine, const char* countHeading) {
  const int c = m.c;
  painter.setFont(DesignFont("Arial", m.h, 500));
  PrintAt(painter, m, 4 * c, 1, "Phy. Name:");
  PrintAt(painter, m, 17 * c, 1, physician);
  PrintAt(painter, m, 60 * c, 1, "Date:");
  // Keeps at most the first ten characters; a shorter text is printed whole.
  PrintAt(painter, m, 66 * c, 1, today.substr(0, 10));
  painter.setFont(DesignFont("Arial", m.h + 15, 600, true, true));
  PrintAt(painter, m, 15 * c, titleLine, title);
  painter.setFont(DesignFont("Arial", m.h + 8, 600));
  PrintAt(painter, m, 4 * c, 6, "Selected Drug");
  PrintAt(painter, m, 20 * c, 6, countHeading);
}

bool PrintCompareResult(QPrinter& printer, const CRepExtractor& result, const std::string& physician,
                        const std::string& today) {
  printer.setDocName("Materia Medica ");
  QPainter painter;
  // When the printer cannot be opened, the caller gets false and nothing has been drawn.
  if (!painter.begin(&printer)) return false;
  ComparePrintout(printer, painter, result).Print(physician, today);
  painter.end();
  return true;
}

}  // namespace suite
