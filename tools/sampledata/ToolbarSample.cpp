// The button pictures of the main window: "datfile\Toolbar.dat" (25 images of 24 x 24) for the main toolbar
// and "datfile\palette.dat" (20 images of 25 x 24) for the Methods palette, each a strip of images side by
// side, stored as 24-bit Windows bitmaps. Each picture is a small pictogram of what its button does, drawn
// with shapes and strokes only (no fonts: this runs without a GUI), on the button face colour, which the
// program makes transparent. Image n belongs to the bar's n-th button, separators not counted. The library
// browser's bars have theirs too: "datfile\Folvanetoolbar.dat" (16 of 20 x 20) and "datfile\FolvaneToolbal.dat"
// (14 of 28 x 26).
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using Pictogram = std::function<void(QPainter&)>;

// PaintStrip lays this colour under every picture, so it also fills the cells that have no
// pictogram.
const QColor kFace(192, 192, 192);  // the button face: transparent on the buttons
const QColor kInk(40, 40, 56);
const QColor kPaper(252, 252, 244);
const QColor kBlue(40, 100, 190);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 40, 40);
const QColor kYellow(240, 190, 30);
const QColor kBrown(140, 90, 40);
const QColor kPurple(130, 60, 160);

// Round caps and joins keep the thin outlines even where short lines meet at small size.
QPen Outline(qreal width = 1.2) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// ---- Strokes: letters and marks drawn as lines in a box, so that no font is needed

using Stroke = std::vector<QPointF>;  // points in a unit box, joined by lines

// Points are fractions of the box, so one shape serves at any size. In a box at (15, 15.5) of 6 x
// 5, the point (0.35, 0.9) lands at (17.1, 20). The pen width is not scaled with the box.
void DrawStrokes(QPainter& p, const QRectF& box, const std::vector<Stroke>& strokes, QColor colour, qreal width = 1.8) {
  p.save();
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  for (const Stroke& stroke : strokes) {
    QPolygonF line;
    for (QPointF u : stroke) line << QPointF(box.left() + u.x() * box.width(), box.top() + u.y() * box.height());
    p.drawPolyline(line);
  }
  p.restore();
}

// Nine letters and the digit 1 have shapes. Any other character, '?' among them, gives the
// question mark, so a letter used without a shape here shows up as "?". The shapes are static, so
// the returned reference stays valid.
const std::vector<Stroke>& Letter(char c) {
  static const std::vector<Stroke> kA = {{{0, 1}, {0.5, 0}, {1, 1}}, {{0.25, 0.6}, {0.75, 0.6}}};
  static const std::vector<Stroke> kE = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5}, {0.75, 0.5}}};
  static const std::vector<Stroke> kG = {
      {{1, 0.15}, {0.8, 0}, {0.2, 0}, {0, 0.25}, {0, 0.75}, {0.2, 1}, {0.8, 1}, {1, 0.8}, {1, 0.55}, {0.55, 0.55}}};
  static const std::vector<Stroke> kM = {{{0, 1}, {0, 0}, {0.5, 0.6}, {1, 0}, {1, 1}}};
  static const std::vector<Stroke> kZ = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  static const std::vector<Stroke> kF = {{{1, 0}, {0, 0}, {0, 1}}, {{0, 0.5}, {0.75, 0.5}}};
  static const std::vector<Stroke> kH = {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5}, {1, 0.5}}};
  static const std::vector<Stroke> kT = {{{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1}}};
  static const std::vector<Stroke> kX = {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
  static const std::vector<Stroke> kOne = {{{0.2, 0.25}, {0.55, 0}, {0.55, 1}}, {{0.2, 1}, {0.9, 1}}};
  static const std::vector<Stroke> kQuestion = {
      {{0.05, 0.25}, {0.25, 0}, {0.75, 0}, {0.95, 0.2}, {0.95, 0.35}, {0.5, 0.55}, {0.5, 0.72}},
      {{0.5, 0.95}, {0.5, 1}}};
  switch (c) {
    case 'A': return kA;
    case 'E': return kE;
    case 'G': return kG;
    case 'F': return kF;
    case 'H': return kH;
    case 'M': return kM;
    case 'T': return kT;
    case 'X': return kX;
    case 'Z': return kZ;
    case '1': return kOne;
    default: return kQuestion;
  }
}

void DrawLetter(QPainter& p, char c, const QRectF& box, QColor colour, qreal width = 1.8) {
  DrawStrokes(p, box, Letter(c), colour, width);
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, QColor colour) {
  p.save();
  p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // The direction at length 1. The lower limit of 1.0 avoids dividing by zero when both ends
  // coincide; no head is drawn to a side then, as d and n are zero.
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  // The head is two short lines back from the tip, 3.5 along and 3 to each side. For the arrow
  // from (5, 17) to (11, 17), d is (1, 0) and n is (0, 1), so they end at (7.5, 20) and (7.5, 14).
  p.drawLine(to, to - 3.5 * d + 3 * n);
  p.drawLine(to, to - 3.5 * d - 3 * n);
  p.restore();
}

// ---- Parts that several pictograms share

void DrawPerson(QPainter& p, QPointF at, qreal scale, QColor colour) {
  p.save();
  // The figure is drawn around its own origin, with `at` near the neck, so position and size come
  // from the transform alone. At scale 1.1 the outline grows with it.
  p.translate(at);
  p.scale(scale, scale);
  p.setPen(Outline(1.0));
  p.setBrush(colour);
  // Shoulders first, then the head over them; the other order would cut off the chin.
  p.drawRoundedRect(QRectF(-7, 3, 14, 10), 5, 5);  // shoulders
  p.setBrush(QColor(240, 200, 160));
  p.drawEllipse(QPointF(0, -2), 4.5, 4.5);  // head
  p.restore();
}

void DrawBadge(QPainter& p, QPointF centre, QColor colour) {
  p.save();
  p.setPen(Outline(1.0));
  p.setBrush(colour);
  // The radius is fixed at 5, so a badge at (18, 18) reaches 23 and stays inside the 24 unit cell.
  p.drawEllipse(centre, 5, 5);
  p.restore();
}

void DrawPlusBadge(QPainter& p, QPointF c) {
  DrawBadge(p, c, kGreen);
  // The cross fills a 6 x 6 box around the centre, which leaves a green rim inside the badge's
  // radius of 5.
  DrawStrokes(p, QRectF(c.x() - 3, c.y() - 3, 6, 6), {{{0.5, 0}, {0.5, 1}}, {{0, 0.5}, {1, 0.5}}}, Qt::white, 1.6);
}

void DrawCheck(QPainter& p, const QRectF& box, QColor colour) {
  DrawStrokes(p, box, {{{0, 0.55}, {0.35, 0.9}, {1, 0}}}, colour, 2.0);
}

void DrawBolt(QPainter& p, const QRectF& box) {
  QPolygonF bolt;
  // The seven corners run round the bolt in order, and drawPolygon joins the last to the first. As
  // fractions of the box they let the same bolt fill a whole button or a corner of one.
  for (QPointF u : {QPointF(0.6, 0), QPointF(0.1, 0.58), QPointF(0.45, 0.58), QPointF(0.3, 1), QPointF(0.9, 0.38),
                    QPointF(0.55, 0.38), QPointF(0.8, 0)})
    bolt << QPointF(box.left() + u.x() * box.width(), box.top() + u.y() * box.height());
  p.save();
  p.setPen(Outline(1.0));
  p.setBrush(kYellow);
  p.drawPolygon(bolt);
  p.restore();
}

void DrawBook(QPainter& p, const QRectF& r, QColor cover) {
  p.save();
  p.setPen(Outline(1.0));
  p.setBrush(kPaper);
  // The pages are drawn first, set in from the left and top, and the cover then hides all but a
  // strip of them. For a book at (2, 2) of 14 x 18 that strip is 2 wide on the right and 1 high
  // below.
  p.drawRect(r.adjusted(2, 1, 0, 0));  // the pages
  p.setBrush(cover);
  p.drawRect(r.adjusted(0, 0, -2, -1));
  // The spine is a lighter shade of the cover, so it shows on any colour of book.
  p.setPen(QPen(cover.lighter(150), 1.2));
  p.drawLine(QPointF(r.left() + 3, r.top() + 1.5), QPointF(r.left() + 3, r.bottom() - 2.5));  // the spine
  p.restore();
}

void DrawOpenBook(QPainter& p, const QRectF& r, QColor cover) {
  p.save();
  const qreal mid = r.center().x();
  p.setPen(Outline(1.0));
  p.setBrush(cover);
  p.drawRect(r);
  p.setBrush(kPaper);
  // Both pages sit 1.5 higher than the cover, which leaves its edge visible at the sides and
  // below. They also stick out 1.5 above `r`, so the caller has to leave room there.
  p.drawRect(QRectF(r.left() + 1.5, r.top() - 1.5, mid - r.left() - 1.5, r.height()));
  p.drawRect(QRectF(mid, r.top() - 1.5, r.right() - mid - 1.5, r.height()));
  p.setPen(QPen(Qt::gray, 1));
  // Text lines every 3 units, stopping short of the lower edge. With top 8 and height 13 they come
  // at 10.5, 13.5 and 16.5; 19.5 is past the limit of 19.
  for (qreal y = r.top() + 2.5; y < r.bottom() - 2; y += 3) {
    p.drawLine(QPointF(r.left() + 3.5, y), QPointF(mid - 2, y));
    p.drawLine(QPointF(mid + 2, y), QPointF(r.right() - 3.5, y));
  }
  p.restore();
}

void DrawMagnifier(QPainter& p, QPointF centre, qreal radius) {
  p.save();
  p.setPen(QPen(kBrown, 3.2, Qt::SolidLine, Qt::RoundCap));
  // 0.7 is about the sine of 45 degrees, so the handle starts on the rim, to the lower right. For
  // a radius of 6 at (9, 9) it runs from (13.2, 13.2) to (18, 18).
  const QPointF handle = centre + QPointF(radius * 0.7, radius * 0.7);
  p.drawLine(handle, handle + QPointF(radius * 0.8, radius * 0.8));
  p.setPen(Outline(1.6));
  // The lens is drawn after the handle, hiding its inner end, and is slightly see-through so that
  // what lies beneath still shows.
  p.setBrush(QColor(200, 230, 255, 220));
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

void DrawPage(QPainter& p, const QRectF& r, int lines) {
  p.save();
  QPainterPath page;
  // The outline leaves out a triangle of 4 units at the upper right, the page's cut corner.
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - 4, r.top());
  page.lineTo(r.right(), r.top() + 4);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  p.setPen(Outline(1.0));
  p.setBrush(kPaper);
  p.drawPath(page);
  p.setPen(QPen(kBlue, 1.2));
  // The number of lines is not checked against the height: line i lies 4 + 3i below the top, so
  // five lines need more than 16 units. Odd lines end 2 units sooner, which gives the ragged edge
  // of text.
  for (int i = 0; i < lines; ++i) {
    const qreal y = r.top() + 4 + i * 3;
    p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - (i % 2 ? 4.5 : 2.5), y));
  }
  p.restore();
}

void DrawVial(QPainter& p, const QRectF& r, QColor liquid) {
  p.save();
  p.setPen(Outline(1.0));
  p.setBrush(kPaper);
  // The glass begins 3 units down to leave room for the cork, which is drawn last, across the
  // middle 60 percent of the width.
  p.drawRoundedRect(r.adjusted(0, 3, 0, 0), 2, 2);
  p.setBrush(liquid);
  p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.5, r.width(), r.height() * 0.5), 2, 2);
  p.setBrush(kBrown);
  p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, 3));  // the cork
  p.restore();
}

void DrawListRows(QPainter& p, const QRectF& r, int rows, int marked) {
  p.save();
  p.setPen(Outline(1.0));
  p.setBrush(kPaper);
  p.drawRect(r);
  // `rows` must not be zero. A list 18 high with 4 rows gives 4.5 units each, of which the
  // highlighted bar takes 2.5.
  const qreal h = r.height() / rows;
  for (int i = 0; i < rows; ++i) {
    const QRectF row(r.left() + 1, r.top() + i * h + 1, r.width() - 2, h - 2);
    // A `marked` of -1 matches no row, so the list is drawn without a highlight.
    if (i == marked) p.fillRect(row, QColor(48, 140, 198));
    p.setPen(QPen(i == marked ? Qt::white : kInk, 1.2));
    p.drawLine(QPointF(row.left() + 2, row.center().y()), QPointF(row.right() - 2, row.center().y()));
  }
  p.restore();
}

// ---- The pictograms of the main toolbar, in button order

std::vector<Pictogram> ToolbarPictograms() {
  // The position in this list is the image number a button uses. Inserting or removing an entry
  // moves the pictures of all the later buttons.
  return {
      [](QPainter& p) {  // New Patient
        DrawPerson(p, {10, 10}, 1.1, kBlue);
        DrawPlusBadge(p, {18, 18});
      },
      [](QPainter& p) {  // Select Patient
        DrawPerson(p, {10, 10}, 1.1, kBlue);
        DrawBadge(p, {18, 18}, Qt::white);
        DrawCheck(p, QRectF(15, 15.5, 6, 5), kGreen);
      },
      [](QPainter& p) { DrawBolt(p, QRectF(4, 2, 16, 20)); },  // Speed Case
      [](QPainter& p) {                                        // Save Speed Case
        p.setPen(Outline(1.0));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(220, 220, 230));
        p.drawRect(QRectF(7, 14, 10, 7));
        // The bolt goes on last, over the lower right corner of the disk.
        DrawBolt(p, QRectF(13, 11, 9, 12));
      },
      [](QPainter& p) {  // Quick Repertory
        DrawOpenBook(p, QRectF(2, 8, 18, 13), kBlue);
        DrawBolt(p, QRectF(13, 1, 9, 12));
      },
      [](QPainter& p) {  // Rubric Selection
        DrawListRows(p, QRectF(3, 3, 18, 18), 4, -1);
        DrawCheck(p, QRectF(12, 12, 9, 8), kGreen);
      },
      [](QPainter& p) {  // Repertorisation: the table of remedies by symptoms
        p.setPen(Outline(1.0));
        p.setBrush(kPaper);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        p.setPen(QPen(Qt::gray, 1));
        // Three lines each way divide the 19 x 17 frame into 4 x 4 cells of 4.75 x 4.25.
        for (int i = 1; i < 4; ++i) {
          p.drawLine(QPointF(2.5 + i * 4.75, 3.5), QPointF(2.5 + i * 4.75, 20.5));
          p.drawLine(QPointF(2.5, 3.5 + i * 4.25), QPointF(21.5, 3.5 + i * 4.25));
        }
        const QColor grades[] = {kRed, kBlue, kGreen};
        // Each triple is column, row and index into `grades`. {3, 0, 2} puts a green dot in the
        // last column of the top row, centred at (19.15, 5.6).
        const int cells[][3] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 2}, {0, 1, 1}, {2, 1, 0}, {1, 2, 2}, {2, 3, 0}, {3, 3, 1}};
        p.setPen(Qt::NoPen);
        for (const auto& c : cells) {
          p.setBrush(grades[c[2]]);
          p.drawEllipse(QPointF(4.9 + c[0] * 4.75, 5.6 + c[1] * 4.25), 1.6, 1.6);
        }
      },
      [](QPainter& p) {  // Quick Search
        DrawMagnifier(p, {9, 9}, 6);
        DrawBolt(p, QRectF(14, 1, 9, 12));
      },
      [](QPainter& p) {  // Search Repertory
        DrawBook(p, QRectF(2, 2, 14, 18), kBlue);
        DrawMagnifier(p, {14, 13}, 5);
      },
      [](QPainter& p) {  // Intelligent Word Search
        DrawPage(p, QRectF(2.5, 2.5, 14, 18), 5);
        DrawMagnifier(p, {14, 13}, 5);
        DrawStrokes(p, QRectF(17, 1, 6, 6), {{{0.5, 0}, {0.5, 1}}, {{0, 0.5}, {1, 0.5}}}, kYellow.darker(120), 1.4);
      },
      [](QPainter& p) {  // Convert Rep. To Materia Medica
        DrawBook(p, QRectF(1, 2, 9, 12), kBlue);
        DrawBook(p, QRectF(14, 10, 9, 12), kGreen);
        DrawArrow(p, {5, 17}, {11, 17}, kRed);
      },
      [](QPainter& p) {  // Group Symptoms
        // The stroke is a curly bracket with its tip at the left middle, grouping the three bars
        // beside it.
        DrawStrokes(p, QRectF(3, 3, 4, 18),
                    {{{1, 0}, {0.4, 0.05}, {0.4, 0.45}, {0, 0.5}, {0.4, 0.55}, {0.4, 0.95}, {1, 1}}}, kInk, 1.4);
        for (int i = 0; i < 3; ++i) {
          p.setPen(Outline(1.0));
          p.setBrush(i == 1 ? kGreen : kBlue);
          p.drawRect(QRectF(9.5, 3.5 + i * 6.5, 11, 4.5));
        }
      },
      [](QPainter& p) { DrawOpenBook(p, QRectF(2, 6, 20, 14), kGreen); },  // Open Materia Medica
      [](QPainter& p) {                                                    // Remedy List
        DrawListRows(p, QRectF(9.5, 3.5, 12, 17), 4, -1);
        DrawVial(p, QRectF(2, 5, 8, 16), kGreen);
      },
      [](QPainter& p) {  // Graphs
        p.setPen(Outline(1.2));
        p.drawLine(QPointF(3, 2), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(22, 21));
        const QColor colours[] = {kRed, kGreen, kBlue, kYellow};
        const int heights[] = {8, 14, 10, 17};
        p.setPen(Outline(0.8));
        // Bars stand on the axis at y = 21, so the top is 21 minus the height: the last, 17 high,
        // starts at y = 4.
        for (int i = 0; i < 4; ++i) {
          p.setBrush(colours[i]);
          p.drawRect(QRectF(5 + i * 4.3, 21 - heights[i], 3.3, heights[i]));
        }
      },
      [](QPainter& p) {  // HTML Display: a globe
        p.setPen(Outline(1.2));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
        p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
      },
      [](QPainter& p) { DrawPage(p, QRectF(4.5, 2.5, 15, 19), 6); },  // Text Display
      [](QPainter& p) {                                               // Print
        p.setPen(Outline(1.0));
        p.setBrush(kPaper);
        // Order gives the depth: the sheet going in lies behind the printer's body, the printed
        // sheet in front of it.
        p.drawRect(QRectF(6.5, 2.5, 11, 7));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        p.setPen(QPen(kBlue, 1));
        p.drawLine(QPointF(8, 17), QPointF(16, 17));
        p.drawLine(QPointF(8, 19.5), QPointF(14, 19.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
      },
      [](QPainter& p) {  // Close: a window with a red cross
        p.setPen(Outline(1.0));
        p.setBrush(kPaper);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        p.fillRect(QRectF(3, 4, 18, 4), kBlue);
        DrawStrokes(p, QRectF(7.5, 10.5, 9, 8), {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}, kRed, 2.4);
      },
      [](QPainter& p) {  // Context help: the pointer and a question mark
        QPolygonF pointer;
        // The corners run from the tip down the left side, round the tail and back along the right
        // edge.
        for (QPointF u : {QPointF(3, 2), QPointF(3, 17), QPointF(6.5, 13.5), QPointF(9, 19), QPointF(11, 18),
                          QPointF(8.5, 12.5), QPointF(13, 12.5)})
          pointer << u;
        p.setPen(Outline(1.0));
        p.setBrush(Qt::white);
        p.drawPolygon(pointer);
        DrawLetter(p, '?', QRectF(14, 4, 7, 15), kBlue, 2.2);
      },
  };
}

// ---- The pictograms of the Methods palette, in button order

void DrawBookWithLetter(QPainter& p, QColor cover, char letter) {
  DrawBook(p, QRectF(3, 2, 18, 20), cover);
  // The letter's box starts at x = 8.5, clear of the spine line at x = 6.
  DrawLetter(p, letter, QRectF(8.5, 7, 8, 9), Qt::white);
}

void DrawBookToBook(QPainter& p, char from, char to) {
  DrawLetter(p, from, QRectF(2, 3, 7, 8), kBlue);
  DrawLetter(p, to, QRectF(15, 3, 7, 8), kGreen);
  // The arrow points right whichever letters are given, so the order of the arguments alone tells
  // the two directions apart: 'M', 'G' for one and 'G', 'M' for the other.
  DrawArrow(p, {3, 17}, {21, 17}, kRed);
}

std::vector<Pictogram> PalettePictograms() {
  return {
      [](QPainter& p) {  // Advance Combine: two sets joined
        p.setPen(Outline(1.0));
        // Both fills are partly transparent, so the overlap between x = 8.5 and 15.5 shows the two
        // colours mixed.
        p.setBrush(QColor(40, 100, 190, 170));
        p.drawEllipse(QPointF(9, 12), 6.5, 6.5);
        p.setBrush(QColor(40, 150, 70, 170));
        p.drawEllipse(QPointF(15, 12), 6.5, 6.5);
      },
      [](QPainter& p) {  // Advance Cross
        DrawArrow(p, {4, 20}, {20, 4}, kBlue);
        DrawArrow(p, {4, 4}, {20, 20}, kRed);
      },
      [](QPainter& p) {  // Drug mark
        DrawVial(p, QRectF(5, 2, 10, 20), kBlue);
        DrawBadge(p, {17, 17}, Qt::white);
        DrawCheck(p, QRectF(14, 14.5, 6, 5), kRed);
      },
      [](QPainter& p) { DrawListRows(p, QRectF(3.5, 3.5, 17, 17), 4, 1); },  // Select Symptom
      [](QPainter& p) {                                                      // Symptom Type: a label
        QPolygonF tag;
        for (QPointF u : {QPointF(3, 8), QPointF(8, 3), QPointF(21, 3), QPointF(21, 13), QPointF(8, 13)}) tag << u;
        p.setPen(Outline(1.0));
        p.setBrush(kYellow);
        // The label is moved down by 4 as it is drawn. The hole below is placed in final
        // coordinates, so moving one means moving the other.
        p.drawPolygon(tag.translated(0, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 12), 1.6, 1.6);
      },
      [](QPainter& p) { DrawBookWithLetter(p, kBlue, 'M'); },   // Mervale
      [](QPainter& p) { DrawBookWithLetter(p, kGreen, 'G'); },  // Grisenthal
      [](QPainter& p) { DrawBookWithLetter(p, kRed, 'E'); },    // Erskell
      [](QPainter& p) {                                         // Weightage: a balance
        p.setPen(Outline(1.4));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(7, 20.5), QPointF(17, 20.5));
        p.drawLine(QPointF(3, 7), QPointF(21, 5));
        p.setBrush(kYellow);
        p.setPen(Outline(1.0));
        // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 180 and spanning 180 gives the lower half of the ellipse, a hanging pan. The
        // right pan is 2 units higher, as is its end of the beam.
        p.drawChord(QRectF(0.5, 7, 9, 8), 180 * 16, 180 * 16);
        p.drawChord(QRectF(14.5, 5, 9, 8), 180 * 16, 180 * 16);
      },
      [](QPainter& p) {  // Drug Mark Set To One
        DrawVial(p, QRectF(3, 2, 10, 20), kBlue);
        DrawLetter(p, '1', QRectF(15, 6, 6, 12), kRed, 2.0);
      },
      [](QPainter& p) { DrawBookToBook(p, 'M', 'G'); },  // MVGS
      [](QPainter& p) { DrawBookToBook(p, 'G', 'M'); },  // GSMV
      [](QPainter& p) {                                  // Drug Intensity
        p.setPen(Outline(0.8));
        for (int i = 0; i < 4; ++i) {
          // The green part falls 200, 150, 100, 50, taking the bars from yellow towards red as
          // they grow. Top and height change by the same 4.5, so all stand on y = 21.5.
          p.setBrush(QColor(255, 200 - i * 50, 40));
          p.drawRect(QRectF(3.5 + i * 4.7, 18.5 - i * 4.5, 3.5, 3 + i * 4.5));
        }
      },
      [](QPainter& p) {  // Author Filter: a funnel
        QPolygonF funnel;
        for (QPointF u : {QPointF(2.5, 3.5), QPointF(21.5, 3.5), QPointF(14, 12), QPointF(14, 20), QPointF(10, 22),
                          QPointF(10, 12)})
          funnel << u;
        p.setPen(Outline(1.0));
        p.setBrush(kPurple);
        p.drawPolygon(funnel);
      },
      [](QPainter& p) {  // Mineral: a crystal
        QPolygonF gem;
        for (QPointF u : {QPointF(7, 4), QPointF(17, 4), QPointF(21, 9), QPointF(12, 21), QPointF(3, 9)}) gem << u;
        p.setPen(Outline(1.0));
        p.setBrush(QColor(110, 190, 220));
        p.drawPolygon(gem);
        // The facet lines go over the filled outline and meet at its lowest corner.
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(9, 9), QPointF(12, 21));
        p.drawLine(QPointF(15, 9), QPointF(12, 21));
      },
      [](QPainter& p) {  // Animal: a paw print
        p.setPen(Qt::NoPen);
        p.setBrush(kBrown);
        p.drawEllipse(QPointF(12, 16), 5.5, 4.5);
        for (QPointF toe : {QPointF(5, 10), QPointF(9.5, 5.5), QPointF(14.5, 5.5), QPointF(19, 10)})
          p.drawEllipse(toe, 2.3, 2.8);
      },
      [](QPainter& p) {  // Plant: a leaf
        QPainterPath leaf;
        leaf.moveTo(4, 20);
        // One curve goes from the stem at (4, 20) to the tip at (21, 3), the second returns along
        // the other side and closes the shape for filling.
        leaf.cubicTo(4, 8, 12, 3, 21, 3);
        leaf.cubicTo(21, 12, 16, 20, 4, 20);
        p.setPen(Outline(1.0));
        p.setBrush(kGreen);
        p.drawPath(leaf);
        p.setPen(QPen(kGreen.lighter(160), 1.2));
        p.drawLine(QPointF(5, 19), QPointF(17, 7));
      },
      [](QPainter& p) {  // A To Z
        DrawLetter(p, 'A', QRectF(3, 2, 8, 8), kBlue);
        DrawLetter(p, 'Z', QRectF(3, 14, 8, 8), kBlue);
        DrawArrow(p, {17, 3}, {17, 21}, kRed);
      },
  };
}

// ---- The library browser's bars: the top bar's 16 commands, and the bottom bar's Search and Open of each of
// the seven book kinds, told apart by the colour of the book's cover.

const QColor kKindCovers[] = {kRed, kBlue, kGreen, kPurple, kBrown, kYellow, QColor(40, 160, 170)};

std::vector<Pictogram> FolvaneTopPictograms() {
  const auto letters = [](char a, char b, QColor colour) {
    // The captures are copies because the returned function is called after `letters` has
    // finished; references to its parameters would be dangling by then.
    return [=](QPainter& p) {
      DrawLetter(p, a, QRectF(3, 6, 8, 12), colour);
      DrawLetter(p, b, QRectF(13, 6, 8, 12), colour);
    };
  };
  return {
      [](QPainter& p) {  // Search Materia Medica
        DrawBook(p, QRectF(2, 3, 14, 18), kRed);
        DrawMagnifier(p, {15, 11}, 5);
      },
      [](QPainter& p) { DrawOpenBook(p, QRectF(2, 6, 20, 13), kRed); },  // Open Materia Medica
      [](QPainter& p) {                                                  // Open Favorite
        DrawBook(p, QRectF(2, 3, 14, 18), kBlue);
        DrawBadge(p, {17, 17}, kYellow);
      },
      [](QPainter& p) {  // Copy
        DrawPage(p, QRectF(3, 2, 11, 14), 3);
        // The second page overlaps the first and is drawn later, so it lies in front like a copy
        // laid on top.
        DrawPage(p, QRectF(10, 8, 11, 14), 3);
      },
      [](QPainter& p) {
        DrawMagnifier(p, {10, 10}, 6);
      },                 // Find
      [](QPainter& p) {  // Find Next
        DrawMagnifier(p, {9, 9}, 5);
        DrawArrow(p, {12, 20}, {22, 20}, kBlue);
      },
      letters('H', 'T', kBlue),    // HTML View
      letters('T', 'X', kInk),     // Text View
      letters('F', 'A', kPurple),  // Fonts
      [](QPainter& p) {            // larger font
        // The two font buttons share a letter and differ in its size and in the arrow: large with
        // an arrow up here, small with an arrow down in the next.
        DrawLetter(p, 'A', QRectF(2, 4, 12, 16), kInk);
        DrawArrow(p, {18, 20}, {18, 4}, kGreen);
      },
      [](QPainter& p) {  // smaller font
        DrawLetter(p, 'A', QRectF(3, 10, 8, 10), kInk);
        DrawArrow(p, {18, 4}, {18, 20}, kRed);
      },
      [](QPainter& p) {
        DrawArrow(p, {21, 12}, {3, 12}, kBlue);
      },  // previous page
      [](QPainter& p) {
        DrawArrow(p, {3, 12}, {21, 12}, kBlue);
      },                 // next page
      [](QPainter& p) {  // Close View
        DrawPage(p, QRectF(3, 2, 14, 19), 4);
        DrawStrokes(p, QRectF(12, 12, 10, 10), {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}, kRed, 2.2);
      },
      [](QPainter& p) {
        DrawBadge(p, {12, 12}, kBlue);
      },                 // About
      [](QPainter& p) {  // context help
        DrawArrow(p, {3, 3}, {11, 11}, kInk);
        DrawLetter(p, '?', QRectF(12, 6, 9, 14), kBlue);
      },
  };
}

std::vector<Pictogram> FolvaneKindPictograms() {
  std::vector<Pictogram> pictograms;
  // All the Search pictures come first, then all the Open ones, so kind k has images k and k + 7:
  // green, kind 2, is images 2 and 9. `cover` is captured by value because it changes with each
  // pass.
  for (QColor cover : kKindCovers)
    pictograms.push_back([cover](QPainter& p) {
      DrawBook(p, QRectF(2, 3, 14, 18), cover);
      DrawMagnifier(p, {15, 11}, 5);
    });
  for (QColor cover : kKindCovers)
    pictograms.push_back([cover](QPainter& p) { DrawOpenBook(p, QRectF(2, 6, 20, 13), cover); });
  return pictograms;
}

// ---- The strips

QImage PaintStrip(const std::vector<Pictogram>& pictograms, int count, int width, int height) {
  QImage strip(count * width, height, QImage::Format_ARGB32);
  // Painting starts on a transparent strip, so that the soft edges keep their transparency until
  // the strip is laid on the face colour.
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  // The shorter of list and strip sets the limit. The main toolbar has 20 pictograms for 25 cells,
  // so the last five stay plain face colour.
  for (std::size_t i = 0; i < pictograms.size() && int(i) < count; ++i) {
    p.save();
    // A pictogram is drawn in 24 x 24; a smaller cell gets it scaled down.
    const qreal scale = std::min({1.0, width / 24.0, height / 24.0});
    // Moves to the cell's left edge and centres the picture in it. In a 28 x 26 cell the scale is
    // 1 and the margins are 2 and 1; in a 20 x 20 cell the scale is 20/24 and there is no margin.
    p.translate(int(i) * width + (width - 24 * scale) / 2.0, (height - 24 * scale) / 2.0);
    p.scale(scale, scale);
    // Keeps strokes that run past the 24 units out of the neighbouring image. It is set after the
    // scaling, so it is given in the pictogram's own units.
    p.setClipRect(QRectF(0, 0, 24, 24));
    pictograms[i](p);
    // Undoes position, scale and clip together, so the next cell starts from the strip's origin.
    p.restore();
  }
  // Ends painting on the strip before it is read as an image below.
  p.end();
  // Soft edges blend into the face colour; what was not drawn is the face colour exactly.
  QImage onFace(strip.size(), QImage::Format_RGB32);
  onFace.fill(kFace);
  QPainter face(&onFace);
  face.drawImage(0, 0, strip);
  return onFace;
}

void WriteStrip(const std::filesystem::path& file, const QImage& strip) {
  const int width = strip.width(), height = strip.height();
  // Bitmap rows are padded to a multiple of 4 bytes. A width of 25 would need 75 bytes and get 76;
  // the toolbar's 600 pixels need 1800, which already fits.
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = std::uint32_t(stride) * height;
  platform::AtomicWriteFile(file, [&](platform::ByteWriter& w) {
    w.Text("BM");
    // The size of the whole file: the 14 byte file header, the 40 byte information header and the
    // pixels. For the main toolbar's 600 x 24 that is 54 + 43200 = 43254.
    w.U32(14 + 40 + pixelBytes);
    // Two reserved 16-bit fields, written as one zero.
    w.U32(0);
    // Where the pixels start; with no colour table they follow the two headers directly.
    w.U32(14 + 40);
    // The information header starts here with its own length.
    w.U32(40);
    w.I32(width);
    w.I32(height);  // positive: the bottom row comes first
    // One plane, then the bits per pixel; the 0 after them means no compression.
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(pixelBytes);
    w.U32(2835);  // 72 dpi
    w.U32(2835);
    // The two counts of palette colours, zero because 24-bit pixels hold their colour themselves.
    w.U32(0);
    w.U32(0);
    // Runs from the last row up, to match the positive height in the header; the other direction
    // would show the strip upside down.
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        const QRgb pixel = strip.pixel(x, y);
        // The format stores blue first, then green and red.
        w.U8(std::uint8_t(qBlue(pixel)));
        w.U8(std::uint8_t(qGreen(pixel)));
        w.U8(std::uint8_t(qRed(pixel)));
      }
      // Fills the row up to `stride`, and writes nothing when three bytes per pixel already come
      // to a multiple of 4.
      for (int pad = width * 3; pad < stride; ++pad) w.U8(0);
    }
  });
}

void WriteToolbarBitmaps(SampleContext& ctx) {
  std::filesystem::path datfile = platform::ResolveDataPath(ctx.root, "datfile");
  std::filesystem::create_directories(datfile);
  // The numbers are count, cell width and cell height. They have to match how the program cuts the
  // strip, since the file itself records just the total size.
  WriteStrip(datfile / "Toolbar.dat", PaintStrip(ToolbarPictograms(), 25, 24, 24));
  WriteStrip(datfile / "palette.dat", PaintStrip(PalettePictograms(), 20, 25, 24));
  WriteStrip(datfile / "Folvanetoolbar.dat", PaintStrip(FolvaneTopPictograms(), 16, 20, 20));
  // Here list and strip agree: seven kinds with two pictures each fill the 14 cells.
  WriteStrip(datfile / "FolvaneToolbal.dat", PaintStrip(FolvaneKindPictograms(), 14, 28, 26));
}

// Step 150 runs after the folders and settings of step 100. The pictures need nothing from the
// later steps.
SampleRegistration reg(150, "toolbar bitmaps", WriteToolbarBitmaps);

}  // namespace
}  // namespace sampledata
