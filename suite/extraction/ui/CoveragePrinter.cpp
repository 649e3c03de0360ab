/*
 * Prints a coverage result: the head, the remedy list with its summaries, then a ruled table of
 * rows and grades. The job measures the printer and plans the whole layout in its constructor, and
 * Print then draws the plan from top to bottom. At turns the pages on the way and cannot go back,
 * so drawing must follow the order of the plan.
 */
#include "suite/extraction/ui/CoveragePrinter.h"

#include <QPainter>
#include <QPrinter>
#include <cstdio>

#include "suite/extraction/CoveragePrint.h"
#include "suite/extraction/ui/ComparePrinter.h"

namespace suite {
namespace {

std::string Number(const char* format, int n) {
  char text[16];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

class CoveragePrintJob {
 public:
  // Dereferences covered and its result, so PrintCoverage must have tested both. m_base is
  // declared before m_m because measuring needs it.
  CoveragePrintJob(QPrinter& printer, QPainter& painter, const CoveragePrintout& printout)
      : m_printer(printer),
        m_painter(painter),
        m_out(printout),
        m_result(*printout.covered->result),
        m_base(painter.font()),
        m_m(MeasurePrinter(printer, m_base)) {
    std::vector<std::string> texts;
    for (const ExtractRow& row : m_result.Rows()) texts.push_back(row.text);
    m_plan = PlanCoveragePrint(int(m_result.SlotRemedyNames().size()), texts, m_m.linesPerPage);
  }

  void Print() {
    PrintResultHead(m_painter, m_m, m_out.physician, m_out.today, m_out.title, 3,
                    CoverageCountHeading(m_result.Mode()));
    const std::vector<std::string>& names = m_result.SlotRemedyNames();
    for (std::size_t i = 0; i < m_plan.remedies.size(); ++i) {
      const int line = At(m_plan.remedies[i]);
      Text(4, line, std::to_string(i + 1) + ".");
      Text(6, line, names[i]);
      if (i < m_out.summaries.size()) Text(23, line, m_out.summaries[i]);
    }
    // The head leaves its larger heading font set, and the remedy list is printed in it; the table
    // needs the base font again.
    m_painter.setFont(m_base);
    Rule(At(m_plan.firstRule));
    const int heads = At(m_plan.columnHeads);
    Text(4, heads, "Sr.");
    Text(25, heads, "Symptoms");
    for (std::size_t j = 0; j < names.size(); ++j)
      Text(CoverageGradeColumn(m_plan.width, int(j)), heads, Number("%2d", int(j) + 1));
    Rule(At(m_plan.secondRule));
    for (const PrintedRow& row : m_plan.rows) PrintRow(row);
    Rule(At(m_plan.lastRule));
  }

 private:
  // Moves to the position's page and gives its line.
  int At(const PrintPosition& position) {
    // Adds as many pages as the position lies ahead; a position on an earlier page would be drawn
    // on the current one.
    while (m_page < position.page) {
      m_printer.newPage();
      ++m_page;
    }
    return position.line;
  }
  void Text(int column, int line, const std::string& text) { PrintAt(m_painter, m_m, column * m_m.c, line, text); }
  void Rule(int line) { m_painter.drawLine(4 * m_m.c, line * m_m.h, 80 * m_m.c, line * m_m.h); }

  void PrintRow(const PrintedRow& row) {
    const int level = m_out.covered->levels[std::size_t(row.row)];
    Text(4, At(row.pieces.front()), Number("%2d.", row.row + 1));
    // Continuation pieces step in by the row's level: with level 2 they start in columns 8, 10 and
    // 12.
    for (std::size_t k = 0; k < row.pieces.size(); ++k) Text(8 + int(k) * level, At(row.pieces[k]), row.texts[k]);
    if (!m_result.HasCells()) return;
    // The grades stand beside the last piece, whose page the loop above has already reached.
    const int line = row.pieces.back().line;
    for (int slot = 0; slot < m_result.SlotCount(); ++slot) {
      const int grade = m_result.Cell(row.row, slot).grade;
      if (grade != 0) Text(CoverageGradeColumn(m_plan.width, slot), line, Number("%2d", grade));
    }
  }

  QPrinter& m_printer;
  QPainter& m_painter;
  const CoveragePrintout& m_out;
  const CRepExtractor& m_result;
  QFont m_base;
  PrintMetrics m_m;
  CoveragePrintPlan m_plan;
  int m_page = 0;
};

}  // namespace

bool PrintCoverage(QPrinter& printer, const CoveragePrintout& printout) {
  if (!printout.covered || !printout.covered->result) return false;
  printer.setDocName("Materia Medica ");
  QPainter painter;
  // The document must be started before the job is built, since the job takes its base font from
  // the painter.
  if (!painter.begin(&printer)) return false;
  CoveragePrintJob(printer, painter, printout).Print();
  painter.end();
  return true;
}

}  // namespace suite
