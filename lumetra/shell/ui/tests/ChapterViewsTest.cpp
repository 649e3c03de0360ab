// The chapter picker and the quick symptom finder in the main program on the sample data: the finder walks
// the Mind chapter of Haverell, records and opens rubrics; the picker collects chapters and opens or removes
// them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ChapterViewsSample.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/MdiWindows.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

using booktest::ChapterViewsSample;

std::vector<std::string> Items(QListWidget* list) {
  std::vector<std::string> items;
  for (int row = 0; row < list->count(); ++row) items.push_back(list->item(row)->text().toStdString());
  return items;
}

std::string Current(QListWidget* list) {
  return list->currentItem() ? list->currentItem()->text().toStdString() : std::string();
}

// Types `text` into the finder's edit and steps into the rubric it found.
void Descend(CNewFindSym* finder, const char* text) {
  finder->SearchEdit()->clear();
  QTest::keyClicks(finder->SearchEdit(), text);
  QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
}

// A workspace smaller than the screen, as the menus, tool bar and status bar leave it: the finder's and the
// picker's lowest buttons stay inside it.
TEST(QuickFinder, FinderAndPickerFitTheWorkspace) {
  ChapterViewsSample s;
  s.frame->resize(800, 460);
  ChapterViewsSample::Settle();
  const QWidget* viewport = s.app.Workspace().Area()->viewport();
  ASSERT_LT(viewport->height(), 450);
  auto expectInside = [&](const QWidget* control) {
    ASSERT_NE(control, nullptr);
    const QPoint corner = control->mapTo(viewport->window(), QPoint(control->width(), control->height()));
    const QPoint area = viewport->mapTo(viewport->window(), QPoint(viewport->width(), viewport->height()));
    EXPECT_LE(corner.y(), area.y()) << control->objectName().toStdString();
    EXPECT_LE(corner.x(), area.x()) << control->objectName().toStdString();
  };
  CNewFindSym* finder = s.OpenFinder();
  ASSERT_NE(finder, nullptr);
  ChapterViewsSample::Settle();
  expectInside(finder->Button(kFinderRecordId));
  expectInside(finder->Button(kFinderOpenRepId));
  s.app.Workspace().CloseView(kNewFindSym);
  RepListView* picker = s.OpenPicker();
  ASSERT_NE(picker, nullptr);
  ChapterViewsSample::Settle();
  for (QPushButton* button : picker->findChildren<QPushButton*>()) expectInside(button);
}

TEST(QuickFinder, StartsOnMindAndWalksTheLevels) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  CNewFindSym* finder = s.OpenFinder();
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(s.Pane(0), "Quick Search Of Haverell-Mind");
  EXPECT_EQ(s.Pane(1), "Haverell-Mind");
  EXPECT_EQ(finder->ShortPath(), "Haverell\\hvmind.new");
  EXPECT_EQ(s.host->LastQuickSearch(), "Haverell->Mind");
  EXPECT_EQ(finder->Level(), 2);
  EXPECT_EQ(finder->Rubrics()->count(), 10);
  EXPECT_EQ(finder->Rubrics()->item(3)->text().toStdString(), "CONFUSION of mind (9)");
  EXPECT_EQ(s.Pane(2), "Level 2 Symptoms : 10");
  EXPECT_FALSE(finder->Button(kFinderPreviousLevelId)->isEnabled());

  // Typed text that no rubric begins with puts back the last rubric found, caret at its end.
  QTest::keyClicks(finder->SearchEdit(), "ANGx");
  EXPECT_EQ(finder->SearchEdit()->text().toStdString(), "ANGER (16)");
  EXPECT_EQ(finder->SearchEdit()->cursorPosition(), 10);
  EXPECT_EQ(Current(finder->Rubrics()), "ANGER (16)");

  QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
  EXPECT_EQ(finder->Level(), 3);
  EXPECT_EQ(Items(finder->Rubrics()),
            (std::vector<std::string>{"violent (7)", "contradiction, from (7)", "morning (3)"}));
  EXPECT_TRUE(finder->Button(kFinderPreviousLevelId)->isEnabled());
  Descend(finder, "viol");
  EXPECT_EQ(finder->Level(), 4);
  EXPECT_EQ(Items(finder->Rubrics()), (std::vector<std::string>{"night (2)", "trifles, at (4)"}));
  EXPECT_EQ(finder->PathEdit()->toPlainText().toStdString(), "Haverell-Mind:ANGER (16):violent (7):");
  EXPECT_EQ(s.Pane(2), "Level 4 Symptoms : 2");

  finder->PreviousLevel();
  EXPECT_EQ(finder->Level(), 3);
  finder->PreviousLevel();
  EXPECT_EQ(finder->Level(), 2);
  EXPECT_EQ(finder->Rubrics()->count(), 10);
  EXPECT_TRUE(finder->Path().empty());
  EXPECT_FALSE(finder->Button(kFinderPreviousLevelId)->isEnabled());
  // Backspace in the empty edit at level 2 does nothing; Enter with it empty asks for a rubric.
  QTest::keyClick(finder->SearchEdit(), Qt::Key_Backspace);
  EXPECT_EQ(finder->Level(), 2);
  QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Select the Symptom"});
}

TEST(QuickFinder, NextLevelOfARubricWithoutSubRubricsStaysOnIt) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  CNewFindSym* finder = s.OpenFinder();
  Descend(finder, "GRIEF");
  Descend(finder, "sil");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Subrubric for this Symptom not Available"});
  EXPECT_EQ(finder->Level(), 3);
  EXPECT_EQ(Current(finder->Rubrics()), "silent (3)");
  EXPECT_EQ(finder->SelectedText(), "silent (3)");
  EXPECT_TRUE(finder->Button(kFinderPreviousLevelId)->isEnabled());
}

TEST(QuickFinder, RecordsOnceWithTheClassOfTheChapter) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  RecordedCase& rc = s.app.Session().Case();
  CNewFindSym* finder = s.OpenFinder();
  Descend(finder, "ANGER");
  QTest::keyClicks(finder->SearchEdit(), "viol");
  finder->Button(kFinderRecordId)->click();
  finder->Button(kFinderRecordId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptom already recorded"});
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, "[Haverell ] [Mind]ANGER:violent:");
  EXPECT_EQ(rc.recorded[0]->kind, kClassMind);
  EXPECT_EQ(rc.recorded[0]->book, 4);
  EXPECT_EQ(rc.recorded[0]->level, 3);
  EXPECT_EQ(rc.recorded[0]->Remedies().size(), 7u);
  EXPECT_EQ(finder->CountLabel()->text().toStdString(), "1");
  EXPECT_TRUE(finder->Button(kFinderRepertorisationId)->isEnabled());
  EXPECT_FALSE(rc.HasCaseFile());

  // Another chapter of the list files under the particular class; a patient's case is written at once.
  const std::filesystem::path caseFile = s.tmp / "root" / "7.rsy";
  s.app.Session().OpenPatient(s.app.Session().Patient(), caseFile);
  finder->ChapterList()->setCurrentRow(1);
  EXPECT_EQ(s.host->LastQuickSearch(), "Haverell->Vertigo");
  EXPECT_EQ(s.Pane(0), "Quick Search Of Haverell-Vertigo");
  finder->Rubrics()->setCurrentRow(0);
  finder->Record();
  ASSERT_EQ(rc.RecordedCount(), 2u);
  EXPECT_EQ(rc.recorded[1]->kind, kClassParticular);
  EXPECT_TRUE(std::filesystem::exists(caseFile));
  EXPECT_EQ(prompter.Texts().size(), 1u);
}

TEST(QuickFinder, OpenRepShowsTheRubricInTheChaptersBookView) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  OpenWindowLists& w = s.app.Workspace().Windows();
  CNewFindSym* finder = s.OpenFinder();
  Descend(finder, "FEAR");
  QTest::keyClicks(finder->SearchEdit(), "death");
  finder->OpenRep();
  ASSERT_EQ(w.m_mapChapterPaths, std::vector<std::string>{"Haverell\\hvmind.new"});
  ASSERT_EQ(w.m_mapBookViews.size(), 1u);
  auto* book = dynamic_cast<CKestromView*>(w.m_mapBookViews[0].data());
  ASSERT_NE(book, nullptr);
  book->grab();  // the request is served at the view's next paint
  ASSERT_NE(book->Page().SelectedRubric(), nullptr);
  EXPECT_EQ(book->Page().SelectedRubric()->text, "3 death, of:");

  QMdiArea& area = *s.app.Workspace().Area();
  EXPECT_EQ(area.activeSubWindow(), book->GetParentFrame()) << "the book view comes forward";

  // With the chapter open, its view comes back and moves; no other opens.
  area.setActiveSubWindow(finder->GetParentFrame());
  finder->GetParentFrame()->showMaximized();
  finder->PreviousLevel();
  Descend(finder, "GRIEF");
  finder->Button(kFinderOpenRepId)->click();
  ChapterViewsSample::Settle();
  book->grab();
  EXPECT_EQ(w.m_mapBookViews.size(), 1u);
  EXPECT_EQ(area.activeSubWindow(), book->GetParentFrame()) << "the book view comes forward";
  EXPECT_TRUE(book->GetParentFrame()->isMaximized());
  EXPECT_EQ(book->Page().SelectedRubric()->text, "2 GRIEF:");
  EXPECT_TRUE(prompter.Texts().empty());

  // Back in the finder, the search box has the focus again.
  area.setActiveSubWindow(finder->GetParentFrame());
  ChapterViewsSample::Settle();
  EXPECT_EQ(finder->GetParentFrame()->focusWidget(), finder->SearchEdit());
}

TEST(QuickFinder, ActivationTakesTheChapterOfTheLastQuickSearch) {
  ChapterViewsSample s;
  CNewFindSym* finder = s.OpenFinder();
  Descend(finder, "ANGER");
  s.host->LastQuickSearch() = "Haverell->Head";
  finder->Activated();
  EXPECT_EQ(finder->ShortPath(), "HAVERELL\\hvhead.new");
  EXPECT_EQ(finder->Label(), "Haverell-Head:");
  EXPECT_EQ(finder->Level(), 2);
  EXPECT_EQ(s.Pane(0), "Quick Search Of Haverell-Head");
  EXPECT_EQ(s.host->CurrentChapterPath(), "HAVERELL\\hvhead.new");
  s.app.Workspace().CloseView(kNewFindSym);
}

TEST(ChapterPicker, ShowsThePictureOfEachPurpose) {
  ChapterViewsSample s;
  // A purpose lasts for its own opening: the view kind's target, which names none, opens Rubric Selection.
  for (auto [code, picture] : {std::pair{0, "selecrubric.dat"}, {1, "spdcase1.dat"}, {-1, "selecrubric.dat"}}) {
    RepListView* picker = s.OpenPicker(code);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->PictureFile(), picture);
    EXPECT_FALSE(picker->Picture()->pixmap().isNull());
    s.app.Workspace().CloseView(kRepListView);
  }
  // Chapters for the convert dialog: Open waits for the dialog's target.
  RepListView* convert = s.OpenPicker(2, ChapterPickerOpening::kForConvert);
  EXPECT_EQ(convert->PictureFile(), "convert.dat");
  EXPECT_FALSE(convert->Button(kPickerOpenId)->isEnabled());
  s.app.Workspace().CloseView(kRepListView);

  RepListView* picker = s.OpenPicker();
  EXPECT_TRUE(picker->Button(kPickerOpenId)->isEnabled());
  EXPECT_EQ(Items(picker->Icons()),
            (std::vector<std::string>{"Mind", "Vertigo", "Head", "Stomach", "Sleep", "Eye", "Ear", "Nose", "Face",
                                      "Mouth", "Throat", "Abdomen", "Rectum", "Bladder", "Skin", "Generalities"}));
  // Every name shows whole under its icon, in the large font of the view.
  QListWidget& icons = *picker->Icons();
  const QFontMetrics metrics(icons.font());
  for (int row = 0; row < icons.count(); ++row)
    EXPECT_GE(icons.gridSize().width() - 8, metrics.horizontalAdvance(icons.item(row)->text()))
        << icons.item(row)->text().toStdString();
  EXPECT_TRUE(icons.wordWrap());
  EXPECT_EQ(s.Pane(0), "Select Chapters");
  EXPECT_TRUE(s.frame->HasPaneIcon());
  s.app.Workspace().CloseView(kRepListView);
  EXPECT_EQ(s.Pane(0), "");
  EXPECT_FALSE(s.frame->HasPaneIcon()) << "the picture goes with the view";
}

TEST(ChapterPicker, PicksEachChapterOnceAndAtMostTwelveAndARefusalOpensNothing) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  OpenWindowLists& w = s.app.Workspace().Windows();
  w.m_mapChapterPaths = {"MERVALE\\MIND.new", "MERVALE\\HEAD.new", "GRISEN\\grgen.new"};
  w.m_mapChapterCaptions = {"MERVALE->Mind", "MERVALE->Head", "GRISEN->Generalities"};
  RepListView* picker = s.OpenPicker();
  EXPECT_EQ(Items(picker->SelectedList()),
            (std::vector<std::string>{"MERVALE->Mind", "MERVALE->Head", "Grisen->Time"}));

  picker->ClickItem(0);
  picker->ClickItem(0);
  EXPECT_EQ(picker->SelectedList()->count(), 4);
  picker->SelectedList()->setCurrentRow(3);
  picker->Delete();
  EXPECT_EQ(w.m_mapChapterPaths.size(), 3u);
  picker->ClickItem(0);
  EXPECT_EQ(w.m_mapChapterPaths.back(), "Haverell\\hvmind.new");
  EXPECT_EQ(w.m_mapChapterCaptions.back(), "HAVERELL->Mind");

  w.m_mapChapterPaths.insert(w.m_mapChapterPaths.begin(), {"GRISEN\\grmind.new", "GRISEN\\grfever.new"});
  for (int row = 1; row < 6; ++row) picker->ClickItem(row);
  ASSERT_EQ(picker->SelectedList()->count(), 9);
  ASSERT_EQ(w.m_mapChapterPaths.size(), 11u);
  // The twelfth chapter is taken, as Open Rep. takes it.
  picker->ClickItem(6);
  EXPECT_TRUE(prompter.Texts().empty());
  ASSERT_EQ(picker->SelectedList()->count(), 10);
  picker->ClickItem(7);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Too many windows open!!!"});
  EXPECT_EQ(picker->SelectedList()->count(), 10);

  // A double click that is refused opens nothing and leaves the picker as it was.
  picker->DoubleClickItem(8);
  ChapterViewsSample::Settle();
  EXPECT_EQ(prompter.Texts().size(), 2u);
  EXPECT_EQ(s.app.Workspace().Views().Find(kRepListView), picker);
  EXPECT_TRUE(w.m_mapBookViews.empty());
  EXPECT_EQ(w.m_mapChapterPaths.size(), 12u);

  // Open Rep. of the quick finder keeps to the same limit while the picks wait for Open.
  CNewFindSym* finder = s.OpenFinder();
  ASSERT_NE(finder, nullptr);
  finder->ChooseChapter(12);  // a chapter not listed
  finder->OpenRep();
  EXPECT_EQ(prompter.Texts().back(), "Too many windows are Open !!! Can't Open another Window");
  EXPECT_EQ(w.m_mapChapterPaths.size(), 12u);

  // Closed without Open, the picker leaves no chapter listed: none of them is open. Open Rep. then opens its
  // own chapter, and only that one.
  s.app.Workspace().CloseView(kRepListView);
  ChapterViewsSample::Settle();
  EXPECT_TRUE(w.m_mapChapterPaths.empty());
  EXPECT_TRUE(w.m_mapChapterCaptions.empty());
  const std::size_t told = prompter.Texts().size();
  finder->OpenRep();
  ChapterViewsSample::Settle();
  EXPECT_EQ(prompter.Texts().size(), told);
  EXPECT_EQ(w.m_mapChapterPaths.size(), 1u);
  EXPECT_EQ(w.m_mapBookViews.size(), 1u);
}

// Nine or twelve chapters open: a double click on one of them in a new picker brings its window to the front, and
// keys go to it rather than to the first window; with twelve it is no new window, so nothing is refused.
TEST(ChapterPicker, ADoubleClickOnAnOpenChapterBringsItForward) {
  for (const int open : {9, 12}) {
    SCOPED_TRACE(open);
    ChapterViewsSample s;
    platform::ScriptedPrompter prompter;
    OpenWindowLists& w = s.app.Workspace().Windows();
    RepListView* picker = s.OpenPicker();
    for (int row = 0; row < open; ++row) picker->ClickItem(row);
    picker->Open();
    ChapterViewsSample::Settle();
    ASSERT_EQ(w.m_mapBookViews.size(), std::size_t(open));
    const std::vector<std::string> chapters = w.m_mapChapterPaths;
    QMdiArea& area = *s.app.Workspace().Area();
    for (int row : {5, 0, open - 1}) {
      SCOPED_TRACE(chapters[std::size_t(row)]);
      picker = s.OpenPicker();
      ASSERT_NE(picker, nullptr);
      picker->DoubleClickItem(row);
      ChapterViewsSample::Settle();
      EXPECT_EQ(s.app.Workspace().Views().Find(kRepListView), nullptr);
      EXPECT_EQ(w.m_mapBookViews.size(), std::size_t(open));
      CKestromView* chosen = s.app.Workspace().BookViewOf(chapters[std::size_t(row)]);
      ASSERT_NE(chosen, nullptr);
      ASSERT_NE(area.activeSubWindow(), nullptr);
      EXPECT_EQ(platform::MdiChildFrame::ViewIn(area.activeSubWindow()), chosen);
    }
    EXPECT_TRUE(prompter.Texts().empty());
  }
}

// Twelve chapters and the finder open: the Window menu lists nine and reaches the others through More Windows.
TEST(ChapterPicker, EveryOpenWindowIsReachableFromTheWindowMenu) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  RepListView* picker = s.OpenPicker();
  for (int row = 0; row < 12; ++row) picker->ClickItem(row);
  picker->Open();
  ChapterViewsSample::Settle();
  ASSERT_EQ(s.app.Workspace().Windows().m_mapBookViews.size(), 12u);
  CNewFindSym* finder = s.OpenFinder();
  ASSERT_NE(finder, nullptr);
  QMdiArea& area = *s.app.Workspace().Area();
  ASSERT_EQ(area.subWindowList().size(), 13);
  area.setActiveSubWindow(area.subWindowList(QMdiArea::CreationOrder).front());

  QMenu* window = nullptr;
  for (QAction* a : s.frame->menuBar()->actions())
    if (a->text() == "&Window") window = a->menu();
  ASSERT_NE(window, nullptr);
  emit window->aboutToShow();
  const QList<QAction*> entries = window->actions();
  ASSERT_GE(entries.size(), 10);
  EXPECT_TRUE(entries[entries.size() - 2]->text().startsWith("&9 "));
  QAction* more = entries.back();
  EXPECT_EQ(more->text(), "&More Windows...");

  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<platform::SelectWindowDialog&>(d);
    EXPECT_EQ(dialog.List()->count(), 13);
    dialog.List()->setCurrentRow(12);
    return int(QDialog::Accepted);
  });
  more->trigger();
  EXPECT_EQ(runner.Runs(), 1);
  EXPECT_EQ(area.activeSubWindow(), finder->GetParentFrame());
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(ChapterPicker, TypedNameEnterAddsAndEnterAgainOpens) {
  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  RepListView* picker = s.OpenPicker();
  picker->Open();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please select a chapter , then open"});
  ChapterViewsSample::Settle();
  ASSERT_EQ(s.app.Workspace().Views().Find(kRepListView), picker);

  QTest::keyClicks(picker->SearchEdit(), "Min");
  EXPECT_EQ(picker->SelectedItem(), 0);
  EXPECT_EQ(s.Pane(2), "Chapter : Mind");
  QTest::keyClick(picker->SearchEdit(), Qt::Key_Return);
  EXPECT_EQ(Items(picker->SelectedList()), std::vector<std::string>{"HAVERELL->Mind"});
  EXPECT_TRUE(picker->SearchEdit()->text().isEmpty());
  QTest::keyClick(picker->SearchEdit(), Qt::Key_Return);
  ChapterViewsSample::Settle();
  EXPECT_EQ(s.app.Workspace().Views().Find(kRepListView), nullptr);
  ASSERT_EQ(s.app.Workspace().Windows().m_mapBookViews.size(), 1u);
  EXPECT_EQ(prompter.Texts().size(), 1u);
}

// Answers like a message box: the user's answer comes after the events posted before it have run.
class ModalPrompter : public platform::ScriptedPrompter {
 public:
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    ChapterViewsSample::Settle();
    return ScriptedPrompter::Ask(request);
  }
};

// Each way of opening the picked chapter, while the picker goes away under the message about its missing file.
TEST(ChapterPicker, OpeningAMissingChapterFileSaysSoAndOpensNothing) {
  const std::pair<const char*, std::function<void(RepListView&)>> ways[] = {
      {"Open", [](RepListView& picker) { picker.Button(kPickerOpenId)->click(); }},
      {"double click",
       [](RepListView& picker) {
         QListWidget* icons = picker.Icons();
         const QPoint at = icons->visualItemRect(icons->item(0)).center();
         QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, at);  // a double click's first click
         QTest::mouseDClick(icons->viewport(), Qt::LeftButton, {}, at);
       }},
      {"Enter",
       [](RepListView& picker) {
         QTest::keyClicks(picker.SearchEdit(), "Min");
         QTest::keyClick(picker.SearchEdit(), Qt::Key_Return);
         QTest::keyClick(picker.SearchEdit(), Qt::Key_Return);
       }},
  };
  for (const auto& [way, open] : ways) {
    SCOPED_TRACE(way);
    ChapterViewsSample s;
    ModalPrompter prompter;
    std::filesystem::remove(platform::ResolveDataPath(s.app.m_szDataPath, "repdata\\Haverell\\hvmind.new"));
    RepListView* picker = s.OpenPicker();
    if (std::string(way) == "Open") picker->ClickItem(0);
    open(*picker);
    ChapterViewsSample::Settle();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Haverell\\hvmind.new File Not Found"});
    EXPECT_TRUE(s.app.Workspace().Windows().m_mapBookViews.empty());
    EXPECT_TRUE(s.app.Workspace().Windows().m_arrOpenBookPaths.empty());
    EXPECT_EQ(s.app.Workspace().Views().Find(kRepListView), nullptr);
  }
}

TEST(ChapterPicker, DeleteClosesTheChaptersBookView) {
  ChapterViewsSample s;
  OpenWindowLists& w = s.app.Workspace().Windows();
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  ASSERT_EQ(w.m_mapBookViews.size(), 2u);
  const std::string second = w.m_mapChapterPaths[1];
  RepListView* picker = s.OpenPicker();
  ASSERT_EQ(picker->SelectedList()->count(), 2);
  picker->SelectedList()->setCurrentRow(0);
  picker->Delete();
  ChapterViewsSample::Settle();
  EXPECT_EQ(w.m_mapBookViews.size(), 1u);
  EXPECT_EQ(w.m_mapChapterPaths, std::vector<std::string>{second});
  EXPECT_EQ(picker->SelectedList()->count(), 1);
  // The chapter can be picked again.
  picker->ClickItem(0);
  EXPECT_EQ(picker->SelectedList()->count(), 2);
}

}  // namespace
}  // namespace lumetra
