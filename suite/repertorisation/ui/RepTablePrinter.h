#pragma once
// Prints the repertorisation table on landscape A4: the range dialog, the system print dialog, then one page per
// 15 remedies by 20 symptoms with header, method title, table, footer and page number. All geometry is in
// hundredths of an inch of the printer. The quick repertorisation view prints with the same routine, giving
// its own content and the few places where its look differs.
#include <QColor>
#include <functional>
#include <optional>
#include <string>

#include "suite/cases/PatientInfo.h"
#include "suite/repertorisation/RepPrintPlan.h"
#include "suite/repertorisation/ui/RepTablePainter.h"

class QPainter;
class QWidget;

namespace suite {

class RepEngine;

// What is printed. The table's counts, background, marks, names and numbers are read as on screen; its row
// texts are the printed ones.
struct RepPrintContent {
  PatientInfo patient;
  std::string visitDate;
  std::string title;           // the method title without "Repertorisation"
  std::string authorText;      // printed when not empty
  std::string drugFilterText;  // printed when not empty
  RepTableState table;
};

// Where one printed table differs from another.
struct RepPrintLook {
  int gridOrigin = 475;  // P0
  int markerCells = 25;  // marker cells k = 0.., beside row boxes k
  int gradeWeight = 700;
  QColor gradeColour{0, 0, 255};
  int totalsWeight = 700;
  QColor scoreColour{255, 0, 0};
  QColor countColour{0, 0, 0};
  bool opaqueTotals = false;  // white behind the totals
  int remedyNameY = 140;      // the baseline end the vertical names rise from
  int remedyNameShift = 0;    // units right of the column's left edge
  int remedyNameBandTop = 0;  // a name rising above this y is cut there; 0 leaves it whole
  const char* pageTitle = "Repertorisation Table";
};

// The content of a repertorisation view: its table state and its engine's method title and filter texts.
RepPrintContent RepViewPrintContent(const RepTableState& table, RepEngine& engine, const PatientInfo& patient,
                                    const std::string& visitDate);

// Draws one page on a device of `dpiX` by `dpiY` dots per inch.
void DrawRepPrintPage(QPainter& painter, int dpiX, int dpiY, const RepPrintContent& content, const RepPrintPlan& plan,
                      const RepPrintPage& page, const RepPrintLook& look = {});

// Asks for the printer and prints the plan of `range`; false when the user cancelled or nothing was printed.
bool PrintRepTable(QWidget* parent, const RepPrintContent& content, const RepPrintRange& range,
                   const RepPrintLook& look = {});

// Patient > Print: the range dialog (F1 calls `help`), then the printout. `scrollPosition` is the first remedy
// column in view, for Print Screen.
bool RunRepPrint(QWidget* parent, const RepPrintContent& content, int scrollPosition, std::function<void()> help,
                 const RepPrintLook& look = {});

}  // namespace suite
