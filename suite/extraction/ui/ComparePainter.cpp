/*
 * Paints one screenful of an extraction result from the scroll position held in a CompareGrid.
 * PaintCompareGrid works in passes: rubric lines, remedy header, grade cells, summaries, captions
 * and last the selection frame. Rectangles come from two fixed cell tables laid out in design
 * units and pass through DesignRect to become device pixels. The passes share the painter's font
 * and pen, so their order matters. CompareGridLook lets another view replace row looks, summaries
 * and heading without a second painter.
 */
#include "suite/extraction/ui/ComparePainter.h"

#include <vector>

#include "suite/dataroot/AppTables.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

const QColor kCaptionColour(125, 0, 0);

// Built on first use and then reused by each paint. Cell 0 is the caption, cell n the n-th visible
// line and cell 16 the summary heading.
const std::vector<LayoutCell>& NameCells() {
  static const std::vector<LayoutCell> cells = CompareNameCells();
  return cells;
}

const std::vector<LayoutCell>& GradeCells() {
  static const std::vector<LayoutCell> cells = CompareGridCells();
  return cells;
}

}  // namespace

// The size is in pixels and does not pass through DesignScale, so a caller that wants larger text
// must pass a larger number.
QFont DesignFont(const char* face, int pixels, int weight, bool italic, bool underline) {
  QFont font(face);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

QRect DesignRect(const DesignScale& scale, const LayoutCell& cell) {
  const LayoutCell s = scale.ScaleRect(cell);
  // Layout cells exclude their right and bottom edges, while this QRect constructor includes both
  // corners, hence the - 1. A scaled cell from 8 to 602 covers pixels 8 to 601, a width of 594.
  return QRect(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
}

QRect DesignRect(const DesignScale& scale, int left, int top, int right, int bottom) {
  return DesignRect(scale, LayoutCell{left, top, right, bottom});
}

TextLook CompareLevelLook(int level) {
  const char* face = "MS Sans Serif";
  switch (level) {
    case 2: return {DesignFont(face, 15, 600), Qt::black};
    case 3: return {DesignFont(face, 15, 500), QColor(255, 0, 0)};
    case 4: return {DesignFont(face, 15, 500), QColor(0, 0, 255)};
    case 5: return {DesignFont("Times New Roman", 15, 400, true), Qt::black};
    case 6: return {DesignFont(face, 15, 500), QColor(0, 50, 40)};
    case 7: return {DesignFont(face, 15, 500), QColor(50, 50, 255)};
    case 8: return {DesignFont(face, 15, 500), QColor(50, 255, 50)};
    case 9: return {DesignFont(face, 15, 500), QColor(255, 50, 50)};
    // Level 1 shares this look with levels from 10 on.
    default: return {DesignFont(face, 15, 500), Qt::black};
  }
}

TextLook CompareGradeLook(int grade, const TextLook& previous) {
  switch (grade) {
    case 1: return {DesignFont("Arial", 16, 400), Qt::black};
    case 2: return {DesignFont("Arial", 16, 400, true), QColor(0, 0, 255)};
    case 3: return {DesignFont("Arial", 16, 700), QColor(255, 0, 0)};
    case 4: return {DesignFont("Arial", 16, 700, false, true), QColor(255, 0, 255)};
    default: return previous;
  }
}

void PaintCompareGrid(QPainter& painter, const DesignScale& scale, const CRepExtractor& result, const CompareGrid& grid,
                      const CompareGridLook& gridLook) {
  painter.setPen(Qt::black);
  painter.drawRect(DesignRect(scale, 8, 63, 602, 305));

  const std::vector<ExtractRow>& rows = result.Rows();
  for (int line = 1; line <= grid.visibleRows; ++line) {
    const int row = grid.firstRow + line - 1;
    if (row >= int(rows.size())) break;
    const QRect rect = DesignRect(scale, NameCells()[std::size_t(line)]);
    painter.fillRect(rect, Qt::white);
    const TextLook look = gridLook.rowLook ? gridLook.rowLook(row) : CompareLevelLook(rows[std::size_t(row)].level);
    painter.setFont(look.font);
    painter.setPen(look.colour);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, platform::ToQString(rows[std::size_t(row)].text));
  }

  const std::vector<std::string>& names = result.SlotRemedyNames();
  const std::vector<std::string>& summaries = gridLook.summaries ? *gridLook.summaries : result.Summaries();
  const int shown = grid.ShownSlots();
  painter.setFont(DesignFont("Arial", 16, 700));
  painter.setPen(Qt::black);
  for (int c = 0; c < shown; ++c) {
    const std::size_t slot = std::size_t(grid.firstSlot + c);
    const QRect rect = DesignRect(scale, GradeCells()[std::size_t(c)]);
    painter.fillRect(rect, Qt::white);
    // The header cell is cleared before this test, so a slot without a remedy shows blank instead
    // of an old name.
    if (slot >= names.size()) continue;
    const QString name = platform::ToQString(names[slot]);
    painter.drawText(rect, Qt::AlignCenter, gridLook.capitalNames ? name.toUpper() : name);
  }
  // The look is carried from cell to cell, left to right and down the lines, starting from the
  // header font in black. After a grade 3 and a blank, a grade 5 would therefore be drawn in the
  // bold red of the 3.
  TextLook look{painter.font(), Qt::black};
  for (int line = 1; line <= grid.visibleRows && result.HasCells(); ++line) {
    const int row = grid.firstRow + line - 1;
    if (row >= result.RowCount()) break;
    for (int c = 0; c < shown; ++c) {
      const QRect rect = DesignRect(scale, GradeCells()[std::size_t(3 * line + c)]);
      painter.fillRect(rect, Qt::white);
      const int grade = result.Cell(row, grid.firstSlot + c).grade;
      look = CompareGradeLook(grade, look);
      if (grade == 0) continue;  // a blank cell is only cleared
      painter.setFont(look.font);
      painter.setPen(look.colour);
      painter.drawText(rect, Qt::AlignCenter, platform::ToQString(result.CellText(row, grid.firstSlot + c)));
    }
  }
  // The pen alone is set here: the font is that of the last grade drawn, or the header font when
  // no grade was drawn.
  painter.setPen(QColor(255, 0, 0));
  for (int c = 0; c < shown; ++c) {
    const std::size_t slot = std::size_t(grid.firstSlot + c);
    const QRect rect = DesignRect(scale, GradeCells()[std::size_t(48 + c)]);
    painter.fillRect(rect, Qt::white);
    if (slot < summaries.size()) painter.drawText(rect, Qt::AlignCenter, platform::ToQString(summaries[slot]));
  }

  painter.setFont(DesignFont("MS Sans Serif", 15, 600));
  painter.setPen(kCaptionColour);
  painter.drawText(DesignRect(scale, NameCells()[0]), Qt::AlignCenter, "Symptoms Covered by Drugs");
  const QRect summaryLine = DesignRect(scale, NameCells()[16]);
  painter.fillRect(summaryLine, Qt::white);
  painter.setPen(QColor(255, 0, 0));
  // These two modes show a bare count such as "4", where others show count and weight such as "1 /
  // 3", so the heading must match.
  const bool countOnly = result.Mode() == ExtractMode::Create || result.Mode() == ExtractMode::SingleRemedyRubrics;
  const char* heading = countOnly ? "Symptom Count:" : "Symptom Count / Total Weightage:";
  painter.drawText(summaryLine, Qt::AlignRight | Qt::AlignVCenter,
                   gridLook.countHeading ? gridLook.countHeading : heading);

  // The frame comes last because the white fills above would erase it, and it has no brush so that
  // the text stays visible. An empty grid has no line to frame.
  if (grid.rowCount > 0) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DesignRect(scale, NameCells()[std::size_t(grid.selectedLine)]));
  }
}

}  // namespace suite
