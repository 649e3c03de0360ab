/*
 * Prints the table page by page. RunRepPrint asks for the range and PrintRepTable for the printer;
 * the range is then planned into pages, and DrawRepPrintPage draws each with a PageDrawer of its
 * own. PageDrawer works in hundredths of an inch and converts to device dots at the moment of
 * drawing, so one layout serves every resolution. RepViewPrintContent gathers what a view prints,
 * but its row texts are read from the engine while printing, so the engine must outlive the
 * content.
 */
#include "suite/repertorisation/ui/RepTablePrinter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/RepTableLayout.h"
#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr int kStoredTextPrinted = 90;
const QColor kRemedyName(192, 32, 23);
const QColor kMarker(255, 0, 0);
const QColor kMethodTitle(255, 130, 190);
const QColor kAuthorText(90, 255, 90);
const QColor kDrugFilterText(196, 136, 136);
const QColor kRule(5, 67, 250);
const char* const kHeaderFace = "AmerType Md BT";

// One page being drawn: the painter, the printer's units and the page's place in the table.
class PageDrawer {
 public:
  PageDrawer(QPainter& p, int dpiX, int dpiY, const RepPrintContent& content, const RepPrintLook& look)
      : p_(p), dpiX_(dpiX), dpiY_(dpiY), c_(content), look_(look) {}

  // Whole-number division drops the fraction: 35 units are 210 dots at 600 dpi, and 33 rather than
  // 33.6 at 96 dpi.
  int ToPrintX(int x) const { return x * dpiX_ / 100; }
  int ToPrintY(int y) const { return y * dpiY_ / 100; }

  // The steps share the painter's font, pen and background mode, so each sets what it needs and
  // those that turn on the opaque mode turn it off again. A new step must do the same.
  void Draw(const RepPrintPlan& plan, const RepPrintPage& page) {
    const int p0 = look_.gridOrigin;
    p_.setBackgroundMode(Qt::TransparentMode);
    UseFont("Arial", 20, 700, Qt::black, true, true);
    Text(p0 - 15, 3, look_.pageTitle);
    Frame();
    SymptomRows(page);
    Grades(page);
    Totals(page);
    RemedyNames(page);
    Header();
    Footer(plan, page);
    RowLabels();
    MethodTitle();
    UseFont("Times New Roman", 18, 400, Qt::black);
    Text(875, 685, page.pageText);
  }

 private:
  QRect Box(int left, int top, int right, int bottom) const {
    return QRect(QPoint(ToPrintX(left), ToPrintY(top)), QPoint(ToPrintX(right) - 1, ToPrintY(bottom) - 1));
  }
  // Cells are numbered row by row from the top left, the two totals rows first. With 15 columns
  // and grid origin 475, cell 32 is column 2 of row 2: left 475 + 70 = 545, top 162 + 44 = 206. A
  // box is 28 by 20 units in a step of 35 by 22, which leaves the gaps.
  QRect Cell(int g) const {
    const int left = look_.gridOrigin + 35 * (g % kPrintColumns), top = 162 + 22 * (g / kPrintColumns);
    return Box(left, top, left + 28, top + 20);
  }
  void Rounded(const QRect& r) { p_.drawRoundedRect(r, ToPrintX(10) / 2.0, ToPrintY(10) / 2.0); }

  void UseFont(const char* family, int height, int weight, QColor colour, bool italic = false, bool underline = false) {
    QFont font(family);
    // The header face is seldom installed: it falls back to a serif rather than to a wider default face.
    if (QString(family) == kHeaderFace) font.setFamilies({kHeaderFace, "Liberation Serif"});
    // The height is given in device dots. Qt refuses a pixel size of 0, so a very small result is
    // raised to 1.
    font.setPixelSize(std::max(1, ToPrintY(height)));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    p_.setFont(font);
    p_.setPen(colour);
  }
  // Text whose top-left corner is at (x, y).
  void Text(int x, int y, const std::string& text) {
    p_.drawText(QPoint(ToPrintX(x), ToPrintY(y) + p_.fontMetrics().ascent()), platform::ToQString(text));
  }
  // A row label from (x, y), moved left where the printer's face is wider than the room before the grid, so that
  // it never runs over the first box of its row.
  void LabelBeforeGrid(int x, int y, const std::string& text) {
    // For example, at 100 dpi with the grid at 475 the room ends at 470. "Totality" starts at 405
    // while it is at most 65 dots wide; at 80 dots it starts at 390 instead.
    const int room = ToPrintX(look_.gridOrigin - 5);
    const int left = std::min(ToPrintX(x), room - p_.fontMetrics().horizontalAdvance(platform::ToQString(text)));
    p_.drawText(QPoint(left, ToPrintY(y) + p_.fontMetrics().ascent()), platform::ToQString(text));
  }
  // A number centred in one line, the cell's top moved down by 2 units.
  void Number(const QRect& cell, int value) {
    p_.drawText(cell.adjusted(0, ToPrintY(2), 0, 0), Qt::AlignCenter | Qt::TextSingleLine, QString::number(value));
  }
  void Rule(int y) {
    // A pen of width 0 draws a line one dot wide at any resolution.
    p_.setPen(QPen(kRule, 0));
    p_.drawLine(ToPrintX(72), ToPrintY(y), ToPrintX(1000), ToPrintY(y));
  }

  void Frame() {
    p_.setPen(QPen(Qt::black, 0));
    p_.setBrush(Qt::NoBrush);
    // The frame round the symptom texts ends 5 units before the grid. Its foot at 644 is the foot
    // of the twentieth symptom row: 162 + 22 * 21 + 20.
    Rounded(Box(70, 204, look_.gridOrigin - 5, 644));
    // All boxes of the grid are drawn, also those a partly filled page leaves empty.
    for (int g = 0; g < kPrintColumns * (kPrintRows + 2); ++g) Rounded(Cell(g));
  }

  void SymptomRows(const RepPrintPage& page) {
    for (int k = 0; k < page.symptomRows; ++k) {
      const int symptom = page.firstSymptom + k, top = 162 + 22 * (k + 2);
      // Set again for each row, because a marker leaves the pen red.
      UseFont("Arial", 14, 400, Qt::black);
      Text(75, top, c_.table.rowText(symptom));
      const std::string_view marker = MarkerText(c_.table.mark(symptom), c_.table.selectedSymptomMethod);
      // With the default of 25 marker cells and 20 rows, k + 2 reaches 21 at most and no marker is
      // dropped. A look with fewer cells leaves the lower rows without one.
      if (marker.empty() || k + 2 >= look_.markerCells) continue;
      p_.setPen(kMarker);
      Text(56, top, std::string(marker));
    }
  }

  // Keeps the table's functions from being asked for a remedy outside the table; its column stays
  // blank.
  bool Exists(int remedy) const { return remedy >= 0 && remedy < c_.table.remedies; }

  void Grades(const RepPrintPage& page) {
    UseFont("Courier New", 14, look_.gradeWeight, look_.gradeColour);
    for (int c = 0; c < page.remedyColumns; ++c)
      for (int k = 0; k < page.symptomRows; ++k) {
        const int remedy = page.firstRemedy + c;
        const int grade = Exists(remedy) ? c_.table.grade(remedy, page.firstSymptom + k) : 0;
        // 30 is the two totals rows of 15 cells. Row k = 1, column c = 3 gives cell 48, which
        // Cell() places in row 3, column 3.
        if (grade > 0) Number(Cell(30 + kPrintColumns * k + c), grade);
      }
  }

  void Totals(const RepPrintPage& page) {
    p_.setBackgroundMode(look_.opaqueTotals ? Qt::OpaqueMode : Qt::TransparentMode);
    p_.setBackground(Qt::white);
    for (int c = 0; c < page.remedyColumns; ++c) {
      // The numbers of the column before changed the pen, so black is set again for the boxes.
      p_.setPen(QPen(Qt::black, 0));
      Rounded(Cell(c));
      Rounded(Cell(c + kPrintColumns));
      const int remedy = page.firstRemedy + c;
      if (!Exists(remedy)) continue;
      UseFont("Courier New", 14, look_.totalsWeight, look_.scoreColour);
      Number(Cell(c), c_.table.score(remedy));
      p_.setPen(look_.countColour);
      Number(Cell(c + kPrintColumns), c_.table.count(remedy));
    }
    p_.setBackgroundMode(Qt::TransparentMode);
  }

  void RemedyNames(const RepPrintPage& page) {
    QFont font("Arial");
    // The size is taken from the horizontal resolution because the names stand upright: the height
    // of their letters runs across the page.
    font.setPixelSize(std::max(1, ToPrintX(18)));
    p_.setFont(font);
    p_.setPen(kRemedyName);
    p_.save();
    if (look_.remedyNameBandTop > 0)
      p_.setClipRect(
          Box(look_.gridOrigin, look_.remedyNameBandTop, look_.gridOrigin + 35 * kPrintColumns, look_.remedyNameY + 5));
    // Stops at the first column without a remedy, as the columns after it have none either.
    for (int c = 0; c < page.remedyColumns && Exists(page.firstRemedy + c); ++c) {
      p_.save();
      p_.translate(ToPrintX(look_.gridOrigin + 35 * c + look_.remedyNameShift), ToPrintY(look_.remedyNameY));
      p_.rotate(-90);  // reads upwards, its top towards the left
      // After the turn the text's downward axis points right across the page, so the ascent puts
      // the tops of the letters on the column position just set.
      p_.drawText(QPoint(0, p_.fontMetrics().ascent()), platform::ToQString(c_.table.remedyName(page.firstRemedy + c)));
      p_.restore();
    }
    p_.restore();
  }

  void Header() {
    const PatientInfo& pi = c_.patient;
    const std::string name = pi.title + "  " + pi.firstName + "  " + pi.middleName + "  " + pi.lastName;
    const int p0 = look_.gridOrigin;
    const std::pair<int, const char*> labels[] = {
        {72, "Patient Name :  "}, {p0 + 15, "Reg_No. :  "}, {810, "Rep_Date : "}};
    UseFont(kHeaderFace, 18, 600, Qt::black);
    for (const auto& [x, label] : labels) Text(x, 33, label);
    UseFont("Arial", 18, 400, Qt::black, true);
    Text(202, 33, name);
    Text(p0 + 97, 33, pi.regno);
    Text(900, 33, c_.visitDate);
    // Drawn last, since Rule changes the pen.
    Rule(55);
  }

  void Footer(const RepPrintPlan& plan, const RepPrintPage& page) {
    const int p0 = look_.gridOrigin;
    UseFont("Times New Roman", 18, 400, Qt::black);
    Text(90, 656, page.symptomRange);
    Text(p0 - 165, 656, plan.totalSymptoms);
    Text(p0 + 15, 656, page.remedyRange);
    Text(p0 + 345, 656, plan.totalRemedies);
    Rule(650);
    Rule(682);
  }

  void RowLabels() {
    UseFont("Arial", 18, 600, Qt::black);
    p_.setBackgroundMode(Qt::OpaqueMode);
    // The labels get a box in the table's background colour, which covers whatever they lie on.
    p_.setBackground(c_.table.background);
    LabelBeforeGrid(look_.gridOrigin - 70, 164, "Totality");
    LabelBeforeGrid(look_.gridOrigin - 160, 184, "Symptoms Covered");
    p_.setBackgroundMode(Qt::TransparentMode);
  }

  void MethodTitle() {
    UseFont("Arial", 16, 600, kMethodTitle);
    // The author text stands to the right of "Repertorisation" on the same line; the pen then goes
    // back to the title's colour.
    if (!c_.authorText.empty()) {
      p_.setPen(kAuthorText);
      Text(180, 90, c_.authorText);
      p_.setPen(kMethodTitle);
    }
    Text(75, 68, c_.title);
    Text(75, 90, "Repertorisation");
    if (c_.drugFilterText.empty()) return;
    p_.setPen(kDrugFilterText);
    p_.drawText(Box(70, 110, 295, 145), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                platform::ToQString(c_.drugFilterText));
  }

  // The painter, content and look are held by reference, so a PageDrawer must not outlive the call
  // that made it.
  QPainter& p_;
  int dpiX_, dpiY_;
  const RepPrintContent& c_;
  const RepPrintLook& look_;
};

}  // namespace

RepPrintContent RepViewPrintContent(const RepTableState& table, RepEngine& engine, const PatientInfo& patient,
                                    const std::string& visitDate) {
  RepPrintContent c;
  c.patient = patient;
  c.visitDate = visitDate;
  const RepMethodFlags& flags = engine.Flags();
  c.title = ComposePrintTitle(engine.ShownFlags());
  if (flags.MethodAuthorFilter) c.authorText = engine.AuthorText();
  if (flags.MethodDrugFilter) c.drugFilterText = engine.DrugFilterText();
  c.table = table;
  const RepEngine* e = &engine;
  // Replaces the row text of the screen table: the stored text is cut to its first 90 bytes before
  // SymptomRowText makes the row of it. A position without a symptom prints as an empty row.
  c.table.rowText = [e](int i) {
    const RecordedSymptom* symptom = e->WorkingSet().Symptom(i);
    if (!symptom) return std::string();
    return SymptomRowText(std::string_view(symptom->text).substr(0, kStoredTextPrinted), symptom->book);
  };
  return c;
}

void DrawRepPrintPage(QPainter& painter, int dpiX, int dpiY, const RepPrintContent& content, const RepPrintPlan& plan,
                      const RepPrintPage& page, const RepPrintLook& look) {
  PageDrawer(painter, dpiX, dpiY, content, look).Draw(plan, page);
}

bool PrintRepTable(QWidget* parent, const RepPrintContent& content, const RepPrintRange& range,
                   const RepPrintLook& look) {
  QPrinter printer(QPrinter::HighResolution);
  if (!platform::RunPrintDialog(printer, parent)) return false;
  // Set after the dialog, so the page is A4 landscape whatever paper was chosen there.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QCoreApplication::applicationName());
  const RepPrintPlan plan = PlanRepPrint(range, content.table.symptoms, content.table.remedies);
  // Checked before the painter begins, so an empty plan starts no print job.
  if (plan.pages.empty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::Prompt("The printer could not be started.");
    return false;
  }
  for (const RepPrintPage& page : plan.pages) {
    // The first page is there once the painter has begun; a new one is asked for before each later
    // page. If that fails, the job is aborted rather than ended short.
    if (page.number > 1 && !printer.newPage()) {
      printer.abort();
      return false;
    }
    DrawRepPrintPage(painter, printer.logicalDpiX(), printer.logicalDpiY(), content, plan, page, look);
  }
  return painter.end();
}

bool RunRepPrint(QWidget* parent, const RepPrintContent& content, int scrollPosition, std::function<void()> help,
                 const RepPrintLook& look) {
  const std::optional<RepPrintRange> range =
      AskPrintRange(content.table.remedies, scrollPosition, std::move(help), parent);
  // A cancelled range ends here, before the system print dialog.
  return range && PrintRepTable(parent, content, *range, look);
}

}  // namespace suite
