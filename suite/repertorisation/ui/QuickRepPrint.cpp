/*
 * Prints the quick view's result through the shared repertorisation printer, changing only the
 * look and the title. RunQuickPrint supplies the look itself, so callers pass just the content
 * built by QuickPrintContent.
 */
#include "suite/repertorisation/ui/QuickRepPrint.h"

#include "suite/repertorisation/QuickRepLayout.h"
#include "suite/repertorisation/RepEngine.h"

namespace suite {

RepPrintLook QuickPrintLook() {
  RepPrintLook look;
  look.pageTitle = "Quick Repertorisation Table";
  look.gradeWeight = 400;
  look.gradeColour = QColor(5, 67, 250);
  look.totalsWeight = 400;
  look.opaqueTotals = true;
  look.scoreColour = QColor(103, 167, 101);
  look.countColour = QColor(206, 139, 66);
  // Each name rises from y 145 and is cut at the top of its band, y 90.
  look.remedyNameY = 145;
  look.remedyNameShift = 2;
  look.remedyNameBandTop = 90;
  return look;
}

RepPrintContent QuickPrintContent(const RepTableState& table, RepEngine& engine, const PatientInfo& patient,
                                  const std::string& visitDate) {
  // The shared builder fills everything, then its title is overwritten with one composed from the
  // engine's shown flags, so the replacement has to come second.
  RepPrintContent content = RepViewPrintContent(table, engine, patient, visitDate);
  content.title = ComposeQuickPrintTitle(engine.ShownFlags());
  return content;
}

bool RunQuickPrint(QWidget* parent, const RepPrintContent& content, int scrollPosition, std::function<void()> help) {
  return RunRepPrint(parent, content, scrollPosition, std::move(help), QuickPrintLook());
}

}  // namespace suite
