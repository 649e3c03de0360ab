// Screenshots of the quick repertorisation view: empty, with a case of 12 symptoms, in full screen, and after
// typed queries were recorded.
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/QuickRepCommands.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Opens the quick repertorisation view in a main window of 1024 by 768 and saves pictures of it in
// several states. Each test puts its symptoms into the case first, opens the view through Open,
// then acts on it and takes its shots. Most of the result is the saved image, so the assertions
// mainly guard that the intended state was reached before a picture is taken.
class QuickRepGallery : public RepViewFixture {
 protected:
  CQuickRep* Open() {
    frame->resize(1024, 768);
    frame->Commands().UpdateAll();
    // Runs after UpdateAll has refreshed the commands. A refused command gives null, which the
    // tests turn into a failed assertion.
    if (!frame->ExecuteCommand(cmd::kQuickRepertory)) return nullptr;
    QCoreApplication::sendPostedEvents();
    return app->Workspace().Views().FindAs<CQuickRep>(kQuickRep);
  }
};

TEST_F(QuickRepGallery, EmptyWithACaseAndFullScreen) {
  ASSERT_NE(Open(), nullptr);
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation_empty", 1024, 768);
  // The empty view goes away before the case is filled, so the later Open starts without it.
  app->Workspace().CloseView(kQuickRep);

  const char* rubrics[] = {"[HAVERELL ] [Mind] ANXIETY night",
                           "[MERVALE ] [Mind] FEAR alone, of being",
                           "[GRISEN ] [Mind] IRRITABILITY morning",
                           "[HAVERELL ] [Generalities] COLD agg.",
                           "[MERVALE ] [Generalities] HEAT",
                           "[GRISEN ] [Head] PAIN temples",
                           "[HAVERELL ] [Stomach] NAUSEA morning",
                           "[MERVALE ] [Cough] DRY night",
                           "[HAVERELL ] [Chest] OPPRESSION",
                           "[GRISEN ] [Back] PAIN lumbar region",
                           "HEADACHE with nausea",
                           "[HAVERELL ] [Sleep] SLEEPLESSNESS"};
  const int books[] = {4, 1, 3, 4, 1, 3, 4, 1, 4, 3, 18, 4};
  for (int i = 0; i < 12; ++i) {
    std::vector<RemedyEntry> remedies;
    // Leaves out every third remedy, shifted by one per symptom, so each of the 30 remedies is in
    // 8 of the 12 symptoms and RemedyCount must be 30. Grades run from 1 to 3: for i = 0, remedy 1
    // gets 1 % 3 + 1 = 2.
    for (int r = 1; r <= 30; ++r)
      if ((r + i) % 3 != 0) remedies.push_back({(r * (i + 1)) % 3 + 1, r});
    Record(MakeSymptom(i < 3 ? 'M' : i < 5 ? 'G' : 'F', books[i], rubrics[i], remedies));
  }
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RemedyCount(), 30);
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation", 1024, 768);
  // The two context menus, as a right click on the first Totality cell and on the first symptom row opens them.
  std::vector<std::unique_ptr<QMenu>> menus;
  view->Actions().showMenu = [&menus](QMenu& menu, QPoint) {
    platform::SaveGalleryShot(menu, menus.empty() ? "lumetra_quick_repertorisation_remedy_menu"
                                                  : "lumetra_quick_repertorisation_symptom_menu");
    // The null entry serves as a counter: it switches the picture name for the second menu and
    // gives the total checked below.
    menus.emplace_back();
  };
  // The click points below come from the cell rectangles without ToTableRect, so the screen size
  // has to be set before them.
  view->SetScreenSize({840, 680});
  const RepCells cells = BuildQuickCells(view->Mode());
  for (const TableRect* r : {cells.Grid(0, 0), &cells.rows[2]})
    view->Actions().OnRButtonDown(QPoint((r->left + r->right) / 2, (r->top + r->bottom) / 2));
  EXPECT_EQ(menus.size(), 2u);
  view->OnFullScreen();
  // Replaces the 840 by 680 set for the clicks with the view's real size, or the full screen
  // picture would keep the old scale.
  view->SetScreenSize({view->width(), view->height()});
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation_full_screen", 1024, 768);
}

TEST_F(QuickRepGallery, AfterARecordWithAlternates) {
  platform::ScriptedPrompter prompter;
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  auto* query = static_cast<QLineEdit*>(view->Control(CQuickRep::kQueryEdit));
  for (const char* typed : {"anger violent", "morning"}) {
    query->setText(typed);
    view->OnRecord();
  }
  // The list belongs to the latest record, here "morning".
  ASSERT_FALSE(view->Alternates().empty());
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation_recorded", 1024, 768);
}

// More recorded symptoms than rows: a recorded query shows the last rows, at a small and a large window.
TEST_F(QuickRepGallery, ARecordAfterALongCaseShowsItsLastRows) {
  platform::ScriptedPrompter prompter;
  // Ten symptoms, each with a remedy of its own and remedy 20 at grade 2; i = 4 adds remedy 5 at
  // grade 2.
  for (int i = 0; i < 10; ++i)
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN " + std::to_string(i), {{1 + i % 3, 1 + i}, {2, 20}}));
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  auto* query = static_cast<QLineEdit*>(view->Control(CQuickRep::kQueryEdit));
  query->setText("anger violent");
  view->OnRecord();
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation_long_case_1024", 1024, 768);
  platform::SaveGalleryShot(*frame, "lumetra_quick_repertorisation_long_case_1600", 1600, 1000);
}

}  // namespace
}  // namespace lumetra::testing
