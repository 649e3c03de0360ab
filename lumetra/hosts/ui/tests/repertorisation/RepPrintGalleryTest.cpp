// Screenshots of the print range dialog and of a printed first page, drawn at 100 dots per inch.
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "suite/repertorisation/ui/QuickRepPrint.h"
#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "suite/repertorisation/ui/RepTablePrinter.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Records fourteen symptoms over 24 remedies, opens the repertorisation table on them and saves
// three pictures: the range dialog, then the first printed page in the default look and in the
// quick view's look. Both pages take their content from the view's table state and engine, and the
// same routine draws them onto one image that is used twice. The printout is planned once, from
// the first content, and that plan serves both drawings.
TEST_F(RepViewFixture, PrintDialogAndFirstPrintedPage) {
  for (int i = 0; i < 14; ++i) {
    std::vector<RemedyEntry> remedies;
    // Each symptom leaves out every fourth remedy, starting at a different one: i = 0 skips 4, 8
    // up to 24, and i = 1 skips 1, 5 up to 21. The grid gets gaps, yet all 24 remedies stay in the
    // table.
    for (int r = 1; r <= 24; ++r)
      if ((r * 7 + i) % 4 != 0) remedies.push_back({(r + i) % 3 + 1, r});
    Record(MakeSymptom(i < 4 ? 'M' : 'F', i % 2 ? 1 : 4,
                       std::string(i % 2 ? "[MERVALE ] [Mind] FEAR " : "[HAVERELL ] [Head] PAIN ") + "symptom " +
                           std::to_string(i + 1),
                       remedies));
  }
  app->Session().Patient() = PatientInfo{"Mrs.", "Ada", "", "Wren", "17", "1", ""};
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kRepertorisation));
  auto* view = app->Workspace().Views().FindAs<CRepView>(kRepView);
  ASSERT_NE(view, nullptr);
  view->Engine().Flags().NormalMode = false;
  view->Engine().Flags().MethodWeightage = true;

  CRepPrintDlg dialog(view->RemedyCount(), {});
  platform::SaveGalleryShot(dialog, "lumetra_repertorisation_print_dialog");

  const RepPrintContent content =
      RepViewPrintContent(view->TableState(), view->Engine(), app->Session().Patient(), "14/12/2026");
  const RepPrintPlan plan = PlanRepPrint(RepPrintRange{1, 15}, content.table.symptoms, content.table.remedies);
  QImage page(1169, 827, QImage::Format_RGB32);  // landscape A4 at 100 dots per inch
  page.fill(Qt::white);
  QPainter painter(&page);
  DrawRepPrintPage(painter, 100, 100, content, plan, plan.pages.front());
  painter.end();
  QLabel shot;
  shot.setPixmap(QPixmap::fromImage(page));
  platform::SaveGalleryShot(shot, "lumetra_repertorisation_printed_page", page.width(), page.height());

  // The same page as the quick view prints it.
  RepPrintContent quick = QuickPrintContent(view->TableState(), view->Engine(), app->Session().Patient(), "14/12/2026");
  // The image still holds the first page, so it is cleared before the painter begins again;
  // otherwise the two pages would overlap.
  page.fill(Qt::white);
  painter.begin(&page);
  DrawRepPrintPage(painter, 100, 100, quick, plan, plan.pages.front(), QuickPrintLook());
  painter.end();
  shot.setPixmap(QPixmap::fromImage(page));
  platform::SaveGalleryShot(shot, "lumetra_quick_repertorisation_printed_page", page.width(), page.height());
}

}  // namespace
}  // namespace lumetra::testing
