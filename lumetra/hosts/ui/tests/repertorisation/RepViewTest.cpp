// The repertorisation view in the main window on the sample data root, driven as a user would.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <fstream>

#include "controls/MyScroll.h"
#include "controls/NGenericToolBar.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "lumetra/shell/ui/tests/ChapterViewsSample.h"
#include "lumetra/shell/ui/tests/PatientRoads.h"
#include "platform/base/Prompt.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/MdiChildFrame.h"
#include "suite/repertory/ui/KestromView.h"

namespace lumetra::testing {
namespace {

using platform::PromptAnswer;

// Drives the repertorisation table through commands, scroll bars, menus, keys and mouse, and
// checks both what the view shows and what becomes of the recorded case behind it. A test records
// symptoms first, since the command is disabled on an empty case, then opens the view and reads it
// through TableState(), ControlText() and the session. The scripted prompter logs message texts
// and gives queued answers, so an answer must be queued before the command that asks. The last
// test builds its own sample instead of using the fixture, because it needs a patient with an
// earlier visit on file.
class RepViewTest : public RepViewFixture {
 protected:
  // Five rubrics: remedy 1 scores 3 + 3 + 2, remedy 2 scores 2 + 2, remedy 3 scores 1 + 1 + 1.
  void RecordFive() {
    // A pair is grade first, then remedy number: {3, 1} gives remedy 1 the grade 3. Several tests
    // rely on the order of these five calls, because rows are numbered from 0 in recording order
    // until something reorders them.
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}}));
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN", {{1, 3}}));
    // Book 18 gets the short symptom menu without the repertory commands, which the menu test
    // relies on when it selects row 4.
    Record(MakeSymptom('F', 18, "[Combsym ] [Combined Symptoms] HEADACHE with nausea", {{2, 1}}));
  }
  platform::ScriptedPrompter prompter;
};

TEST_F(RepViewTest, RepertoriseShowsTheRankedGradesOfTheCase) {
  EXPECT_EQ(Repertorise(), nullptr);  // F5 is disabled while nothing is recorded
  app->OnRepertorisation();           // as the other windows call it
  // A single text shows that the disabled command raised no message of its own; this one comes
  // from the direct call, which does not pass through the command's enabled state.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"No Symptom recorded, Please record symptoms first"}));

  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(frame->MethodsBar().isHidden());
  const RepTableState state = view->TableState();
  ASSERT_EQ(state.symptoms, 5);
  ASSERT_EQ(state.remedies, 3);
  const int scores[] = {8, 4, 3};
  const int counts[] = {3, 2, 3};
  // One row per ranked remedy and one column per symptom in recording order; 0 means the symptom
  // lacks the remedy. The first row adds up to 3 + 3 + 2 = 8 over three symptoms. Remedy 2 ranks
  // above remedy 3 with 4 points against 3, although it covers two symptoms against three, so the
  // score decides the rank and not the count.
  const int grades[3][5] = {{3, 3, 0, 0, 2}, {2, 0, 2, 0, 0}, {0, 1, 1, 1, 0}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(state.score(r), scores[r]);
    EXPECT_EQ(state.count(r), counts[r]);
    EXPECT_FALSE(state.remedyName(r).empty());
    for (int s = 0; s < 5; ++s) EXPECT_EQ(state.grade(r, s), grades[r][s]) << r << "," << s;
  }
  // The row text shortens the book name in the first brackets to a two-letter code, while the
  // recorded text keeps the full name.
  EXPECT_EQ(state.rowText(1), "[MV] [Mind] FEAR");
  EXPECT_EQ(state.rowText(4), "[CO] [Combined Symptoms] HEADACHE with nausea");
  // repaint() paints at once instead of waiting for the event loop, so the control texts below are
  // read from a view that has already been painted.
  view->repaint();
  EXPECT_EQ(view->ControlText(CRepView::kMethodTitle), "Repertorisation: Normal");
  EXPECT_EQ(view->ControlText(CRepView::kSymptomCount), "5");
  EXPECT_EQ(view->ControlText(CRepView::kRemedyCount), "3");
  // ANXIETY and FEAR are the two symptoms recorded with kind 'M'.
  EXPECT_EQ(view->ControlText(CRepView::kMindCount), "2");
  EXPECT_TRUE(view->ControlText(CRepView::kPatientLine).startsWith("  Of "));
  // Five rows and three columns fit into the view, so neither bar is needed.
  EXPECT_TRUE(view->Scroll(CRepView::kSymptomScroll).isHidden());
  EXPECT_TRUE(view->Scroll(CRepView::kRemedyScroll).isHidden());

  // A second F5 shows the same view.
  EXPECT_EQ(Repertorise(), view);
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
}

TEST_F(RepViewTest, ScrollBarsFollowTheSymptomAndRemedyCounts) {
  for (int i = 0; i < 12; ++i) {
    std::vector<RemedyEntry> remedies = {{2, i + 1}};
    // Twelve symptoms with one remedy each would give twelve columns; the two extra remedies in
    // the first symptom bring the table to the 14 that are checked below.
    if (i == 0) remedies.insert(remedies.end(), {{1, 13}, {1, 14}});
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN " + std::to_string(i), remedies));
  }
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RemedyCount(), 14);
  for (int id : {CRepView::kSymptomScroll, CRepView::kRemedyScroll}) {
    controls::CMyScroll& bar = view->Scroll(id);
    EXPECT_FALSE(bar.isHidden()) << id;
    EXPECT_EQ(bar.minimum(), 0) << id;
    // A maximum of 1 means the table is one row, or one column, longer than what the view shows at
    // the fixture's window size. A change to that size or to the row height can alter this number.
    EXPECT_EQ(bar.maximum(), 1) << id;
  }
  view->Scroll(CRepView::kSymptomScroll).triggerAction(QAbstractSlider::SliderSingleStepAdd);
  view->Scroll(CRepView::kSymptomScroll).triggerAction(QAbstractSlider::SliderSingleStepAdd);  // stays at the end
  // The columns are moved through the view's own method and the rows through the bar, so both ways
  // have to end up in the same table state. Positions count from 0, so 1 means the first row or
  // column has scrolled out.
  view->ScrollToRemedy(1);
  const RepTableState state = view->TableState();
  EXPECT_EQ(state.firstSymptom, 1);
  EXPECT_EQ(state.firstRemedy, 1);
}

// Both button rows stay inside the view, at full screen, in a small main window and in a tiled child window;
// at full screen the controls keep the proportions of the screen.
TEST_F(RepViewTest, BothButtonRowsStayInsideTheViewAtEverySize) {
  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  const int buttons[] = {CRepView::kNormalButton,   CRepView::kDrugFilterButton,  CRepView::kCombineButton,
                         CRepView::kCrossButton,    CRepView::kEliminationButton, CRepView::kCoveredButton,
                         CRepView::kMindButton,     CRepView::kGeneralButton,     CRepView::kRestButton,
                         CRepView::kClip1Button,    CRepView::kClip2Button,       CRepView::kClip3Button,
                         CRepView::kResetClipButton};
  QMdiSubWindow* child = platform::MdiChildFrame::Of(view);
  ASSERT_NE(child, nullptr);
  const auto expectInside = [&](const char* where) {
    // A resize reaches the children through events, so these are handled before any geometry is
    // read. geometry() is relative to the parent and is compared with the view's own rectangle,
    // which works for direct children of the view.
    QCoreApplication::processEvents();
    for (int id : buttons) {
      QWidget* b = view->Control(id);
      EXPECT_TRUE(b->isVisible()) << where << " " << id;
      EXPECT_TRUE(view->rect().contains(b->geometry())) << where << " " << id;
      // Without a least height, buttons squeezed to almost nothing would still count as inside the
      // view.
      EXPECT_GE(b->height(), 12) << where << " " << id;
    }
  };
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768), QSize(800, 600)}) {
    frame->resize(size);
    expectInside(std::to_string(size.width()).c_str());
  }
  frame->resize(1600, 1000);
  QCoreApplication::processEvents();
  // The lowest button has to end in the bottom 15 percent: in a view 900 pixels high, below 765.
  // The loop above ended at 800 by 600, which is why the frame is enlarged again first.
  EXPECT_GT(view->Control(CRepView::kResetClipButton)->geometry().bottom(), view->height() * 85 / 100)
      << "a full view is used to its foot, not laid out for a smaller one";
  // The child must be in its normal state for the size set next to be its own rather than that of
  // the whole area.
  child->showNormal();
  child->resize(620, 430);
  expectInside("tiled");
}

TEST_F(RepViewTest, SymptomsGoOnTheClipboardsOnceByMenuOrByDragging) {
  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  // Rows count from 0, so this is FEAR, the second symptom recorded. The clipboard lists count
  // from 0 too: clipboard 2 is clipboards[1].
  view->SelectSymptom(1);
  view->OnSymptomCommand(repcmd::kClipboard2);
  view->OnSymptomCommand(repcmd::kClipboard2);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"[MERVALE ] [Mind] FEAR Symptom Dropped on Clipboard 2",
                                      "[MERVALE ] [Mind] FEAR this Symptom is already on this clipboard  2"}));
  EXPECT_EQ(repertorisation->Lists().clipboards[1].size(), 1u);
  EXPECT_EQ(view->ControlText(CRepView::kClip2Count), "1");

  // Drag the first row onto the third clipboard's button, on a screen of the design's size.
  view->SetScreenSize({840, 680});
  // This fixed point lies on the first row only at the screen size set above; with another scale
  // the press would select a different row or none.
  const QPoint row(100, 214);
  const QPoint button = view->Control(CRepView::kClip3Button)->geometry().center() - QPoint(5, 5);
  // Press and release both go to the view, in its own coordinates, even though the release point
  // lies on a button. That is how a real drag arrives, since the widget that got the press keeps
  // the mouse until the release.
  QTest::mousePress(view, Qt::LeftButton, {}, row);
  EXPECT_EQ(view->SelectedSymptom(), 0);
  QTest::mouseRelease(view, Qt::LeftButton, {}, button);
  ASSERT_EQ(repertorisation->Lists().clipboards[2].size(), 1u);
  EXPECT_EQ(repertorisation->Lists().clipboards[2][0]->text, "[HAVERELL ] [Mind] ANXIETY");
  EXPECT_EQ(view->ControlText(CRepView::kClip3Count), "1");
}

TEST_F(RepViewTest, DeleteSymptomDeletesTheSymptomOfTheSelectedRowAfterAReorder) {
  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  RepWorkingSet& working = view->Engine().WorkingSet();
  // After the recalculation PAIN, recorded fourth, stands in row 0. A delete that took the row
  // number for the recording index would remove ANXIETY instead, and the checks on the recorded
  // and deleted lists would fail.
  working.SetTypeWeight(3, 9);  // "PAIN" first
  working.UseTypeWeights();
  view->Engine().Recalculate();
  view->SelectSymptom(0);
  // Answering No must leave all five symptoms in the case, so the same command can be given again
  // below with the other answer.
  prompter.Queue(PromptAnswer::No);
  view->OnSymptomCommand(repcmd::kDeleteSymptom);
  EXPECT_EQ(app->Session().Case().RecordedCount(), 5u);

  prompter.Queue(PromptAnswer::Yes);
  view->OnSymptomCommand(repcmd::kDeleteSymptom);
  EXPECT_EQ(prompter.Texts().back(), "Do you want to Delete [HAVERELL ] [Head] PAIN ?");
  const RecordedCase& rc = app->Session().Case();
  ASSERT_EQ(rc.RecordedCount(), 4u);
  for (const SymptomPtr& s : rc.recorded) EXPECT_NE(s->text, "[HAVERELL ] [Head] PAIN");
  // A deleted symptom is not thrown away: it moves from the recorded list to the deleted list of
  // the same case.
  ASSERT_EQ(rc.deleted.size(), 1u);
  EXPECT_EQ(rc.deleted[0]->text, "[HAVERELL ] [Head] PAIN");
  EXPECT_EQ(view->SymptomCount(), 4);  // the view starts over in the Normal method
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
}

TEST_F(RepViewTest, SymptomMenuOffersTheRepertoryCommandsOnlyForRepertoryBooks) {
  auto ids = [](int book) {
    std::vector<int> out;
    for (const SymptomMenuItem& item : SymptomMenuItems(book)) out.push_back(item.id);
    return out;
  };
  using namespace repcmd;
  EXPECT_EQ(ids(17), (std::vector<int>{kAllRepertories, kOpenChapter, kDeleteSymptom, kCrossReference, kSynonyms,
                                       kThemes, kSymptomList, kFullSymptom, kClipboard1, kClipboard2, kClipboard3}));
  EXPECT_EQ(ids(18), (std::vector<int>{kSymptomList, kFullSymptom, kClipboard1, kClipboard2, kClipboard3}));

  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  view->SelectSymptom(4);  // the combined-symptom book
  std::unique_ptr<QMenu> menu = view->BuildSymptomMenu();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  // A disabled entry is marked in its text, so one comparison covers wording, order and state.
  // "&Full Symptom" is in the list for book 18 but is switched off for this row: the book decides
  // which items appear, and the built menu decides which of them can be used.
  for (QAction* a : menu->actions()) texts << a->text() + (a->isEnabled() ? "" : " (off)");
  EXPECT_EQ(texts,
            (QStringList{"Symptom &List", "&Full Symptom (off)", "ClipBoard &1", "ClipBoard &2", "ClipBoard &3"}));
}

TEST_F(RepViewTest, OpenChapterShowsTheRubricInABookViewOfItsChapter) {
  RecordFive();
  Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] FEAR of darkness", {{1, 1}}));
  // This text ends after the chapter and names no rubric, which leads to the request to select a
  // symptom rather than to the "not found" message.
  Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind]", {{1, 2}}));
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  const OpenWindowLists& windows = app->Workspace().Windows();
  const std::vector<std::string>& open = windows.m_arrOpenBookPaths;
  // Looks the view up anew at each call, because there is none before the first chapter is opened.
  // The result is -1 when no book view is open or no rubric is selected in it.
  auto selectedIndex = [&windows] {
    auto* book = windows.m_mapBookViews.empty() ? nullptr : qobject_cast<CKestromView*>(windows.m_mapBookViews[0]);
    const RubricRecord* rubric = book ? book->Page().SelectedRubric() : nullptr;
    return rubric ? rubric->index : -1;
  };

  view->SelectSymptom(0);                    // "2 ANXIETY:" is the 13th rubric of the chapter
  for (int round = 0; round < 2; ++round) {  // the second time the open book view comes forward
    view->OnSymptomCommand(repcmd::kOpenChapter);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(open[0]).endsWith("hvmind.new", Qt::CaseInsensitive));
    EXPECT_EQ(selectedIndex(), 12);
    // Moves the selection away from rubric 12, so the second round passes only if the command
    // selects it again. It also leaves index 0 selected for the check after the two failed
    // searches.
    qobject_cast<CKestromView*>(windows.m_mapBookViews[0])->SelectLine(0);
  }
  EXPECT_TRUE(prompter.Texts().empty());

  view->SelectSymptom(5);  // "darkness" is in no rubric of the chapter: the book view stays where it is
  view->OnSymptomCommand(repcmd::kOpenChapter);
  view->SelectSymptom(6);
  view->OnSymptomCommand(repcmd::kOpenChapter);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Symptom not found in Selected Book", "Please Select the Symptom"}));
  // Still the line chosen at the end of the loop: neither failed search moved the selection or
  // opened a second book.
  EXPECT_EQ(selectedIndex(), 0);
  EXPECT_EQ(open.size(), 1u);
}

TEST_F(RepViewTest, F1AsksForTheViewsTopicAndTheStatusBarShowsTheView) {
  std::vector<unsigned long> topics;
  platform::HelpService::SetViewer([&topics](const std::filesystem::path&, platform::HelpCommand, unsigned long t) {
    topics.push_back(t);
    return true;
  });
  const std::filesystem::path help = app->m_szDataPath / "LumetraHelp.chm";
  // The temporary stream closes the file at the end of this statement. The data root is shared by
  // the tests of the suite, so the file is removed again below.
  std::ofstream(help).put('x');
  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame->PaneText(0), "Repertorisation");
  EXPECT_TRUE(frame->HasPaneIcon());
  QTest::keyClick(view, Qt::Key_F1);
  EXPECT_EQ(topics, std::vector<unsigned long>{135});
  // The viewer holds a reference to the local list of topics, so it has to be taken out before
  // this test returns.
  platform::HelpService::SetViewer(nullptr);
  std::filesystem::remove(help);
  app->Workspace().CloseView(kRepView);
  EXPECT_FALSE(frame->HasPaneIcon());
}

// The Magnify check mark is the active window's: the table's lens is checked again when the table is active
// again after the quick repertorisation, which shows none.
TEST_F(RepViewTest, MagnifyIsCheckedForTheLensOfTheActiveWindow) {
  RecordFive();
  // The guarded pointer turns null if the view is destroyed, so the later check can tell an open
  // table from a closed one without touching freed memory.
  QPointer<CRepView> view = Repertorise();
  ASSERT_TRUE(view);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kMagnify));
  app->Workspace().OpenView(kQuickRep);
  ASSERT_TRUE(view) << "the table stays open beside the quick repertorisation";
  QAction* magnify = frame->Commands().Action(cmd::kMagnify);
  frame->Commands().UpdateAll();
  EXPECT_FALSE(magnify->isChecked());
  app->Workspace().Area()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
  frame->Commands().UpdateAll();
  // The lens stayed on the table the whole time; only the check mark went off and on with the
  // active window.
  EXPECT_TRUE(view->MagnifierShown());
  EXPECT_TRUE(magnify->isChecked());
}

TEST_F(RepViewTest, FullScreenAndBackKeepTheCaseAndMagnifyTogglesTheLens) {
  RecordFive();
  CRepView* view = Repertorise();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kMagnify));
  EXPECT_TRUE(view->MagnifierShown());
  EXPECT_TRUE(frame->Commands().Action(cmd::kMagnify)->isChecked());
  frame->ExecuteCommand(cmd::kMagnify);
  EXPECT_FALSE(view->MagnifierShown());

  ASSERT_TRUE(frame->ExecuteCommand(cmd::kFullScreen));
  EXPECT_TRUE(frame->IsFullScreenMode());
  EXPECT_EQ(view->Mode(), TableMode::FullScreen);
  EXPECT_TRUE(frame->MethodsBar().isHidden());
  EXPECT_FALSE(frame->FullScreenBar().isHidden());
  EXPECT_TRUE(view->Control(CRepView::kNormalButton)->isHidden());
  view->repaint();
  EXPECT_EQ(view->ControlText(CRepView::kMethodTitle), "Normal Repertorisation");
  frame->Commands().UpdateAll();
  EXPECT_FALSE(frame->Commands().Action(cmd::kFullScreen)->isEnabled());

  // Close Full Screen: the frame closes this view and opens a new one in normal mode on the same case.
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kFullScreenToggle));
  // The view is looked up again because the earlier pointer belongs to the closed one and must not
  // be used from here on.
  CRepView* again = app->Workspace().Views().FindAs<CRepView>(kRepView);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Mode(), TableMode::Normal);
  EXPECT_EQ(app->Session().Case().RecordedCount(), 5u);
  EXPECT_EQ(again->SymptomCount(), 5);
}

TEST_F(RepViewTest, ATableOfTodaysCaseLeavesTheCaseAsItCloses) {
  RecordFive();
  // Counterpart of the earlier-visit test below: here the table shows the current case, so closing
  // it must neither empty nor replace that case.
  ASSERT_NE(Repertorise(), nullptr);
  app->Workspace().CloseView(kRepView);
  EXPECT_EQ(app->Session().Case().RecordedCount(), 5u);
}

// A table of an earlier visit, opened from Previous Recorded Symptoms, shows that visit for reading: closing it,
// by any road, returns to the patient's case of today, which the next Record adds to.
TEST(EarlierVisitTable, ClosingItByAnyRoadReturnsToThePatientsCaseOfToday) {
  using Sample = booktest::ChapterViewsSample;
  const struct {
    const char* road;
    std::function<void(Sample&, CRepView&)> close;
  } roads[] = {
      {"Rubric Selection", [](Sample& s, CRepView&) { s.frame->ExecuteCommand(cmd::kRubricSelection); }},
      {"Close View",
       [](Sample& s, CRepView& table) {
         // The Close command acts on the active window, so the table is made active first and the
         // command states are refreshed to match.
         s.frame->MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(&table));
         s.frame->Commands().UpdateAll();
         s.frame->ExecuteCommand(cmd::kClose);
       }},
      {"Close All", [](Sample& s, CRepView&) { s.frame->ExecuteCommand(cmd::kCloseAll); }},
      {"the window's close button",
       [](Sample&, CRepView& table) {
         platform::MdiChildFrame::Of(&table)->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window goes
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    // Each road gets a fresh sample, so symptoms stored by one round cannot change the counts of
    // the next.
    Sample s;
    RepertorisationViews repertorisation(s.app);
    SetViewFactories(s.app, {.repertorisation = &repertorisation, .chapters = s.host.get()});
    platform::ScriptedPrompter prompter;
    platform::ScriptedModalRunner runner;
    roads::SelectPatient(*s.frame, s.app, runner, "1");
    roads::Record(s.app, "ANGER", "viol");
    roads::Record(s.app, "FEAR", "death");
    // Copied before the earlier visit is opened, because the session's case is then replaced and
    // would give another date.
    const CaseDate today = s.app.Session().Case().today;
    ASSERT_EQ(roads::TodayInFile(s.app.m_szDataPath, "1", today).size(), 2u);
    runner.Queue([](QDialog& d) {
      d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(0);  // 10/01/2025, four symptoms
      d.findChild<QPushButton*>("repTableButton")->click();
      return d.result();
    });
    s.frame->Commands().UpdateAll();
    s.frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms);
    auto* table = s.app.Workspace().Views().FindAs<CRepView>(kRepView);
    ASSERT_NE(table, nullptr);
    // Four symptoms here against two recorded today: the counts differ on purpose, so the check
    // after closing can tell the two cases apart.
    ASSERT_EQ(s.app.Session().Case().RecordedCount(), 4u) << "the earlier visit is shown";

    s.frame->Commands().UpdateAll();
    road.close(s, *table);
    Sample::Settle();
    EXPECT_EQ(s.app.Workspace().Views().Find(kRepView), nullptr);
    const RecordedCase& rc = s.app.Session().Case();
    EXPECT_FALSE(rc.SpeedCase());
    EXPECT_EQ(s.app.Session().Patient().regno, "1");
    EXPECT_EQ(rc.RecordedCount(), 2u);
    EXPECT_EQ(rc.VisitDateText(), today.Text());
    roads::Record(s.app, "ANGER", "");
    // The two symptoms from before plus the new one make three. A session left on the earlier
    // visit, or a case of today that came back empty, would give another number.
    EXPECT_EQ(roads::TodayInFile(s.app.m_szDataPath, "1", today).size(), 3u) << "nothing of today was lost";
    // Closes what is left while the view factories and the scripted helpers still exist; being
    // declared after the sample, they are destroyed before it.
    s.app.Workspace().CloseAllViews();
  }
}

}  // namespace
}  // namespace lumetra::testing
