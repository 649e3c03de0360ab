// Screenshots of the repertorisation table (12 symptoms, 30 remedies) in normal and full-screen mode and of its
// symptom menu, and of the potency and repetition advisor, on the sample data.
#include <QCoreApplication>
#include <QMenu>

#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/repertorisation/ui/SimSecView.h"
#include "suite/repertorisation/ui/SimilimResultDlg.h"
#include "suite/repertorisation/ui/SimilimView.h"
#include "suite/repertorisation/ui/StatisticsDlg.h"
#include "platform/gui/ModalRunner.h"

#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Each test builds a known screen state and saves pictures of it. Assertions guard the steps
// before a picture, so a test stops instead of saving the wrong screen.
class RepGallery : public RepViewFixture {
 protected:
  // Records the twelve symptoms, fixes the frame at 1024 by 768 and returns the repertorisation
  // view. The tests check the returned pointer for null before using it.
  CRepView* TwelveByThirty() {
    const char* rubrics[] = {
        "[HAVERELL ] [Mind] ANXIETY night",      "[MERVALE ] [Mind] FEAR alone, of being",
        "[GRISEN ] [Mind] IRRITABILITY morning", "[HAVERELL ] [Mind] SADNESS weeping",
        "[HAVERELL ] [Generalities] COLD agg.",  "[MERVALE ] [Generalities] HEAT sensation",
        "[GRISEN ] [Head] PAIN temples",         "[HAVERELL ] [Stomach] NAUSEA morning",
        "[MERVALE ] [Cough] DRY night",          "[HAVERELL ] [Chest] OPPRESSION",
        "[GRISEN ] [Back] PAIN lumbar region",   "[Combsym ] [Combined Symptoms] HEADACHE with nausea"};
    // Runs parallel to the rubrics, and the number must agree with the bracketed prefix: 4 for
    // HAVERELL, 1 for MERVALE, 3 for GRISEN and 18 for Combsym.
    const int books[] = {4, 1, 3, 4, 4, 1, 3, 4, 1, 4, 3, 18};
    for (int i = 0; i < 12; ++i) {
      std::vector<RemedyEntry> remedies;
      // Leaves out every third remedy, shifted by one for each symptom, so a symptom keeps 20 of
      // the 30 and each remedy appears in 8 of the 12. For i = 0, remedy 1 gets grade 2, remedy 2
      // gets grade 3 and remedy 3 is skipped.
      for (int r = 1; r <= 30; ++r)
        if ((r + i) % 3 != 0) remedies.push_back({(r * (i + 1)) % 3 + 1, r});
      // The first four rubrics are the [Mind] ones and are recorded as 'M'. The other eight go in
      // as 'F', the two [Generalities] rubrics included.
      Record(MakeSymptom(i < 4 ? 'M' : 'F', books[i], rubrics[i], remedies));
    }
    frame->resize(1024, 768);
    return Repertorise();
  }
};

TEST_F(RepGallery, NormalFullScreenAndSymptomMenu) {
  CRepView* view = TwelveByThirty();
  ASSERT_NE(view, nullptr);
  // Each remedy is left out by a third of the symptoms only, so together the twelve still bring in
  // all 30.
  ASSERT_EQ(view->RemedyCount(), 30);
  view->SelectSymptom(1);
  platform::SaveGalleryShot(*frame, "lumetra_repertorisation_1600", 1600, 1000);
  platform::SaveGalleryShot(*frame, "lumetra_repertorisation", 1024, 768);
  // On a large screen the Methods palette takes one row along the top and the table the rest.
  frame->resize(1600, 1000);
  // The resize has to reach the view through the event loop first, because the next line reads the
  // view's own width and height.
  QCoreApplication::processEvents();
  view->SetScreenSize({view->width(), view->height()});
  platform::SaveGalleryShot(*frame, "lumetra_repertorisation_1600x1000", 1600, 1000);
  frame->resize(1024, 768);
  QCoreApplication::processEvents();
  view->SetScreenSize({view->width(), view->height()});

  std::unique_ptr<QMenu> menu = view->BuildSymptomMenu();
  ASSERT_NE(menu, nullptr);
  platform::SaveGalleryShot(*menu, "lumetra_repertorisation_symptom_menu");

  view->OnFullScreen();  // the menu's shot took the activation: View > Full Screen is tested elsewhere
  platform::SaveGalleryShot(*frame, "lumetra_repertorisation_full_screen", 1024, 768);
}

TEST_F(RepGallery, MethodDialogsAndRemedyPopup) {
  CRepView* view = TwelveByThirty();
  ASSERT_NE(view, nullptr);
  platform::ScriptedModalRunner runner;
  std::vector<QString> shots;
  // Makes a handler that photographs the dialog, notes its object name and cancels it. The handler
  // keeps a reference to shots, so that vector must outlive the queued handlers.
  const auto shoot = [&shots](const char* name) {
    return [&shots, name](QDialog& d) {
      // Only the symptom selection dialog is ticked before its picture; the others are shown as
      // they open.
      if (auto* select = dynamic_cast<CSelectSymptomDlg*>(&d)) {
        select->Box(0)->click();
        select->Box(2)->click();
      }
      platform::SaveGalleryShot(d, name);
      shots.push_back(d.objectName());
      d.reject();
      return d.result();
    };
  };
  // The handler is queued before the command because the dialog runs inside that call and needs
  // its answer waiting.
  runner.Queue(shoot("lumetra_repertorisation_select_symptom"));
  view->OnFormButton(CRepView::kCrossButton);
  runner.Queue(shoot("lumetra_repertorisation_symptom_types"));
  view->OnRepMethodCommand(repmethod::kSymptomType);
  runner.Queue(shoot("lumetra_repertorisation_weightage"));
  view->OnRepMethodCommand(repmethod::kWeightage);
  runner.Queue(shoot("lumetra_repertorisation_elimination"));
  view->OnFormButton(CRepView::kEliminationButton);
  // The names in order prove that each command opened its own dialog, and that none was skipped or
  // opened twice.
  EXPECT_EQ(shots, (std::vector<QString>{"CSelectSymptomDlg", "CSymptomTypeDlg", "CWeightageDlg", "CEliminationDlg"}));

  view->SelectRemedy(0);
  std::unique_ptr<QMenu> menu = view->BuildRemedyMenu();
  ASSERT_NE(menu, nullptr);
  platform::SaveGalleryShot(*menu, "lumetra_repertorisation_remedy_menu");
}

TEST_F(RepGallery, GraphsAndStatistics) {
  CRepView* view = TwelveByThirty();
  ASSERT_NE(view, nullptr);
  view->OnGraphs();
  ASSERT_NE(app->Workspace().Views().Find(kGrshowView), nullptr);
  platform::SaveGalleryShot(*frame, "lumetra_graph_result", 1024, 768);
  app->Workspace().CloseView(kGrshowView);

  RecordedCase& rc = app->Session().Case();
  const int miasms[] = {0, 1, 1, 2, 5, 5, 5, 7, -1, 3, 0, 6};
  for (std::size_t i = 0; i < rc.recorded.size() && i < std::size(miasms); ++i) {
    // The symptom is copied and the pointer in the recorded list replaced, so another list that
    // still holds the old pointer keeps the symptom unchanged.
    auto s = std::make_shared<RecordedSymptom>(*rc.recorded[i]);
    s->miasm = miasms[i];
    // Spreads types 0 to 3 evenly, three symptoms for each over the twelve.
    s->symptomType = int(i % 4);
    rc.recorded[i] = s;
  }
  app->Workspace().ProgramEnding();  // closing the graph leaves the symptom list closed
  ASSERT_TRUE(app->Workspace().Targets().Execute(kMiasmGraphTarget, kGraphButton));
  platform::SaveGalleryShot(*frame, "lumetra_graph_miasm", 1024, 768);

  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_statistics_recorded", 560, 420);
    return int(QDialog::Accepted);
  });
  app->Workspace().Targets().Execute(kRecordedStatisticsTarget, kStatisticsButton);
  EXPECT_EQ(runner.Runs(), 1);
  // Built from fixed numbers and photographed without being run, so the scripted runner has no
  // part in it.
  CStatisticsDlg matrix({"anxiety", "night", "fear"}, {{12, 3, 7}, {4, 0, 9}, {1, 1, 0}},
                        {"Haverell.rep", "Mervale.rep", "Grisen"});
  platform::SaveGalleryShot(matrix, "lumetra_statistics_hits", 480, 320);
}

}  // namespace
}  // namespace lumetra::testing

namespace lumetra::testing {
namespace {

TEST_F(RepGallery, SimilimumViewsAndResult) {
  frame->resize(1024, 768);
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSimilimum));
  auto* first = app->Workspace().Views().FindAs<CSimilimView>(kSimilimView);
  ASSERT_NE(first, nullptr);
  // These clicks stand for the user's answers on the first page, which must be given before Next
  // opens the second.
  for (int id : {1004, 2010, 1013, 1020, 1024, 1029, 1145, 1018, 1059, 1045, 1134, 1136}) first->Button(id)->click();
  platform::SaveGalleryShot(*frame, "lumetra_similimum_1_1600", 1600, 1000);
  platform::SaveGalleryShot(*frame, "lumetra_similimum_1", 1024, 768);

  first->Button(CSimilimView::kNextButton)->click();
  auto* second = app->Workspace().Views().FindAs<CSimSecView>(kSimSecView);
  ASSERT_NE(second, nullptr);
  for (int id : {1041, 1078, 1082, 1076, 1097, 1101, 1092, 1095, 1104, 1080, 1088, 1123}) second->Button(id)->click();
  platform::SaveGalleryShot(*frame, "lumetra_similimum_2_1600", 1600, 1000);
  platform::SaveGalleryShot(*frame, "lumetra_similimum_2", 1024, 768);

  // The second page's answers are read in explicitly before the evaluation, which must return no
  // value before the result dialog is built on the same answers.
  second->ReadAnswers();
  SimilimumAnswers& answers = repertorisation->Similimum().Answers();
  ASSERT_EQ(EvaluateSimilimum(answers), std::nullopt);
  CSimilimResultDlg dialog(answers);
  platform::SaveGalleryShot(dialog, "lumetra_similimum_result");
}

}  // namespace
}  // namespace lumetra::testing
