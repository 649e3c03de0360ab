/*
 * Draws one picture of the table on a painter that is already active. PaintRepTable runs the steps
 * in a fixed order: the frames come first, then each visible symptom row is filled with the
 * background and written over, and names, labels, grades and totals follow. Positions stay in
 * table units until just before drawing, when the state's screen size turns them into pixels.
 * Nothing is kept from one paint to the next.
 */
#include "suite/repertorisation/ui/RepTablePainter.h"

#include <QPainter>
#include <algorithm>

#include "platform/gui/QtText.h"

namespace suite {

namespace {

const QColor kRemedyName(192, 32, 23);
const QColor kSelectedRemedy(0, 0, 255);
const QColor kSelectedSymptom(255, 0, 0);
const QColor kMarker(255, 0, 0);
const QColor kGrade(5, 67, 250);
const QColor kTotality(103, 167, 101);
const QColor kCovered(206, 139, 66);

QFont MakeFont(const char* family, int pixels, int weight) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));  // the same 100..900 scale
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The right and bottom of a TableRect lie just outside it, while both corners of a QRect lie
// inside, hence the 1 taken off: 10 to 20 becomes pixels 10 to 19, a width of 10.
QRect Pixels(const TableRect& r, ScreenSize screen) {
  const TableRect p = ToTableRect(r, screen);
  return QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1));
}

// A number centred in one line, the cell's top moved down by 2 units.
void DrawNumber(QPainter& p, const TableRect& cell, ScreenSize screen, int value) {
  TableRect box = cell;
  box.top += 2;
  p.drawText(Pixels(box, screen), Qt::AlignCenter | Qt::TextSingleLine, QString::number(value));
}

// The first two rows hold the totals, so they are taken off the room for symptoms. With 22 rows,
// 30 symptoms and firstSymptom 15 this gives min(20, 15) = 15. A result of zero or less makes the
// loops draw nothing.
int VisibleRows(const RepTableState& s, const RepCells& cells) {
  return std::min(int(cells.rows.size()) - 2, s.symptoms - s.firstSymptom);
}

int VisibleColumns(const RepTableState& s, const RepCells& cells) {
  return std::min(cells.visibleColumns, s.remedies - s.firstRemedy);
}

void DrawCellFrames(QPainter& p, const RepTableState& s, const RepCells& cells) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
  // Starts at 2 because the two totals rows get no dotted box.
  for (std::size_t i = 2; i < cells.rows.size(); ++i) p.drawRect(Pixels(cells.rows[i], s.screen));
  p.setPen(QPen(Qt::black, 1));
  for (const TableRect& cell : cells.grid) p.drawRoundedRect(Pixels(cell, s.screen), 5, 5);
}

void DrawSymptomRows(QPainter& p, const RepTableState& s, const RepCells& cells, const RepTableFonts& fonts) {
  const bool normal = s.mode == TableMode::Normal;
  p.setFont(normal ? fonts.symptoms : fonts.symptomsFull);
  for (int k = 0; k < VisibleRows(s, cells); ++k) {
    const int symptom = s.firstSymptom + k;
    const QRect box = Pixels(cells.rows[std::size_t(k) + 2], s.screen);
    // drawRect puts its right and bottom lines one pixel outside the rectangle, so moving in just
    // the left and top fills the inside and leaves all four sides of the row's frame standing.
    p.fillRect(box.adjusted(1, 1, 0, 0), s.background);
    p.setPen(normal && symptom == s.selectedSymptom ? kSelectedSymptom : Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, platform::ToQString(s.rowText(symptom)));
    const std::string_view marker = MarkerText(s.mark(symptom), s.selectedSymptomMethod);
    // There may be fewer marker cells than rows; a row without one keeps its text and goes without
    // a letter.
    if (marker.empty() || std::size_t(k) + 2 >= cells.markers.size()) continue;
    p.setPen(kMarker);
    p.drawText(Pixels(cells.markers[std::size_t(k) + 2], s.screen), Qt::AlignCenter,
               QString::fromLatin1(marker.data(), int(marker.size())));
  }
}

void DrawRemedyNames(QPainter& p, const RepTableState& s, const RepCells& cells, const RepTableFonts& fonts) {
  p.setFont(fonts.remedyNames);
  for (int i = 0; i < VisibleColumns(s, cells); ++i) {
    const int remedy = s.firstRemedy + i;
    const TablePoint at = cells.RemedyNameAnchor(i);
    const bool selected = s.mode == TableMode::Normal && remedy == s.selectedRemedy;
    p.setPen(selected ? kSelectedRemedy : kRemedyName);
    // Moving and turning the painter adds up, so each name restores the plain coordinates before
    // the next anchor is applied.
    p.save();
    p.translate(ToTableX(at.x, s.screen), ToTableY(at.y, s.screen));
    p.rotate(-32);
    p.drawText(QPoint(0, 0), platform::ToQString(s.remedyName(remedy)));
    p.restore();
  }
}

void DrawRowLabels(QPainter& p, const RepTableState& s, const RepCells& cells, const RepTableFonts& fonts) {
  p.setFont(fonts.labels);
  p.setPen(Qt::black);
  const QFontMetrics metrics(fonts.labels);
  // drawText takes the baseline, so the ascent is added to make the label's point its top-left
  // corner. CRepView::SortLabelAt builds its click boxes from the same corner.
  for (const RowLabel& label : cells.labels)
    p.drawText(QPoint(ToTableX(label.at.x, s.screen), ToTableY(label.at.y, s.screen) + metrics.ascent()),
               QString::fromLatin1(label.text));
}

void DrawGrades(QPainter& p, const RepTableState& s, const RepCells& cells, const RepTableFonts& fonts) {
  p.setFont(fonts.grades);
  p.setPen(kGrade);
  const int rows = VisibleRows(s, cells);
  for (int c = 0; c < VisibleColumns(s, cells); ++c)
    for (int k = 0; k < rows; ++k) {
      const int grade = s.grade(s.firstRemedy + c, s.firstSymptom + k);
      // Grid row k + 2 skips the totals. A grade of 0 leaves the cell blank.
      const TableRect* cell = cells.Grid(k + 2, c);
      if (grade > 0 && cell) DrawNumber(p, *cell, s.screen, grade);
    }
}

void DrawTotals(QPainter& p, const RepTableState& s, const RepCells& cells, const RepTableFonts& fonts) {
  p.setFont(fonts.grades);
  for (int c = 0; c < VisibleColumns(s, cells); ++c) {
    const int remedy = s.firstRemedy + c;
    p.setPen(kTotality);
    // Unlike a grade, a total of 0 is written too.
    DrawNumber(p, *cells.Grid(0, c), s.screen, s.score(remedy));
    p.setPen(kCovered);
    DrawNumber(p, *cells.Grid(1, c), s.screen, s.count(remedy));
  }
}

}  // namespace

RepTableFonts RepTableFonts::Make() {
  RepTableFonts fonts;
  fonts.remedyNames = MakeFont("Arial", 13, 600);
  fonts.symptoms = MakeFont("Times New Roman", 16, 500);
  // Replaces the sans serif hint set by MakeFont, so that a substitute for a missing face is a
  // serif one.
  fonts.symptoms.setStyleHint(QFont::Serif);
  fonts.symptomsFull = MakeFont("Arial", 16, 600);
  fonts.labels = MakeFont("Times New Roman", 15, 600);
  fonts.labels.setStyleHint(QFont::Serif);
  fonts.grades = MakeFont("Arial", 12, 600);
  return fonts;
}

void PaintRepTable(QPainter& painter, const RepTableState& state, const RepCells& cells, const RepTableFonts& fonts) {
  painter.setBackgroundMode(Qt::TransparentMode);
  DrawCellFrames(painter, state, cells);
  DrawSymptomRows(painter, state, cells, fonts);
  DrawRemedyNames(painter, state, cells, fonts);
  DrawRowLabels(painter, state, cells, fonts);
  DrawGrades(painter, state, cells, fonts);
  DrawTotals(painter, state, cells, fonts);
}

}  // namespace suite
