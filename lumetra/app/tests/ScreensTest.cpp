// What a practitioner meets on the screens of the assembled program, on the sample data root: the search
// results fill the workspace whatever was open before and keep every control inside; a word the index lacks
// stays in the query; hit texts show one blank where the book indents a sub-rubric; a date of birth typed after
// a click into its day keeps that day; the alternate rubrics of quick repertorisation get the list's width;
// Window > Tile puts chapter windows, the search results and the repertorisation table side by side, each
// scrolling to the controls it has no room for; the mail dialog's Print Preview shows the mail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "suite/cases/RecordedCase.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/wordsearch/ui/RepSearchDlg.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"

namespace lumetra {
using namespace suite;
namespace {

using platform::testing::Settle;
using platform::testing::ShownDialog;

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sampletest::StartOnSharedSampleRoot(App(), runner));
    Settle();
  }
  void TearDown() override { App().ExitInstance(); }

  CLumetraApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }

  // Search/Repertory (F10): the dialog it shows.
  CRepSearchDlg* ShowSearchDialog() {
    Frame().ExecuteCommand(cmd::kSearchRepertory);
    Settle();
    return ShownDialog<CRepSearchDlg>();
  }
  // Types the word into the search word box and searches with Enter; the results view, when one opened.
  CRepserView* Search(const char* word) {
    CRepSearchDlg* dialog = ShowSearchDialog();
    if (!dialog) return nullptr;
    dialog->SearchWordEdit().clear();
    QTest::keyClicks(&dialog->SearchWordEdit(), word);
    QTest::keyClick(&dialog->SearchWordEdit(), Qt::Key_Return);
    Settle();
    return dynamic_cast<CRepserView*>(App().Workspace().Views().Find(kRepserView));
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  LumetraProgram program;
};

// The controls of `form` that lie (partly) outside it.
std::vector<std::string> ControlsOutside(QWidget& form) {
  std::vector<std::string> outside;
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisibleTo(&form) && !form.rect().contains(w->geometry()))
      outside.push_back(w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() + " at " +
                        std::to_string(w->geometry().bottom()));
  return outside;
}

// Send Feedback's Print Preview shows the mail as its page in the preview, under the program's title, with Print.
TEST_F(Screens, TheMailDialogsPrintPreviewShowsTheMail) {
  QString title, page;
  bool printOffered = false;
  runner.Queue([&](QDialog& mail) {
    mail.findChild<QTextEdit*>("messageEdit")->setPlainText("The remedy list prints well.");
    runner.Queue([&](QDialog& preview) {
      auto& keynotes = dynamic_cast<CKeyNotesDlg&>(preview);
      title = preview.windowTitle();
      for (const QTextDocument* document : keynotes.Browser().GetDocument().Documents())
        page += document->toPlainText();
      printOffered = !keynotes.PrintButton().isHidden();
      return int(QDialog::Rejected);
    });
    mail.findChild<QPushButton*>("previewButton")->click();
    return int(QDialog::Rejected);
  });
  Frame().ExecuteCommand(cmd::kSendFeedback);
  EXPECT_EQ(runner.ClassNames().back(), "suite::CKeyNotesDlg");
  EXPECT_EQ(title, "Print Lumetra Feedback");
  EXPECT_TRUE(page.contains("The remedy list prints well.")) << page.toStdString();
  EXPECT_TRUE(printOffered);
}

TEST_F(Screens, SearchResultsFillTheWorkspaceWithEveryControlInside) {
  // Alone in the workspace: after Close All, and when the results view before was the only window.
  Frame().ExecuteCommand(cmd::kCloseAll);
  Settle();
  for (const char* word : {"fear", "anger"}) {
    SCOPED_TRACE(word);
    CRepserView* view = Search(word);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->Pager().Count(), 0);
    QMdiSubWindow* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->size(), Frame().MdiArea()->viewport()->size());
    EXPECT_EQ(ControlsOutside(*view), std::vector<std::string>{});
  }
}

TEST_F(Screens, HitTextsShowOneBlankWhereTheBookIndentsASubRubric) {
  CRepserView* view = Search("grief");
  ASSERT_NE(view, nullptr);
  bool indented = false;  // the sample's complete repertory indents "silent grief, with" by its level
  for (int i = 0; i < view->Pager().Count(); ++i) {
    if (i > 0) QTest::keyClick(&view->HitList(), Qt::Key_Down);
    ASSERT_TRUE(view->SelectedHit());
    indented = indented || view->SelectedHit()->own.find("  ") != std::string::npos;
    const QString line = view->HitList().currentItem()->text();
    const QString full = static_cast<QTextEdit*>(view->Control(CRepserView::kSymptomEdit))->toPlainText();
    EXPECT_FALSE(line.contains("  ")) << line.toStdString();
    EXPECT_FALSE(full.contains("  ")) << full.toStdString();
  }
  EXPECT_TRUE(indented);
}

TEST_F(Screens, AWordTheIndexLacksStaysInTheQueryAndIsWhatIsSearched) {
  CRepSearchDlg* dialog = ShowSearchDialog();
  ASSERT_NE(dialog, nullptr);
  const QStringList words = static_cast<QStringListModel*>(dialog->WordList().model())->stringList();
  ASSERT_FALSE(words.isEmpty());
  // The first letter has words, the rest of the word none.
  const std::string typed = words[0].left(1).toLower().toStdString() + "zzqx";
  QTest::keyClicks(&dialog->SearchWordEdit(), QString::fromStdString(typed));
  EXPECT_EQ(dialog->StatusText(), "Oh No Match...");
  EXPECT_EQ(dialog->QueryEdit().text().toStdString(), typed);
  QTest::keyClick(&dialog->SearchWordEdit(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(App().Workspace().Views().Find(kRepserView), nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No symptom found in any repertory."});
}

TEST_F(Screens, ADateOfBirthTypedAfterAClickIntoItsDayKeepsTheDay) {
  QDate typed;
  runner.Queue([&typed](QDialog& d) {
    d.setAttribute(Qt::WA_DontShowOnScreen);
    d.show();
    Settle();
    auto* birth = d.findChild<QDateEdit*>("birthDatePicker");
    auto* line = birth ? birth->findChild<QLineEdit*>() : nullptr;
    if (!line) return int(QDialog::Rejected);
    // The user clicks between the two digits of the day and types the whole date.
    const QPoint day(4 + line->fontMetrics().horizontalAdvance(line->text().left(1)) + 1, line->height() / 2);
    QTest::mouseClick(line, Qt::LeftButton, {}, day);
    QTest::keyClicks(birth, "05-03-1980");
    QTest::keyClick(birth, Qt::Key_Enter);
    typed = birth->date();
    return int(QDialog::Rejected);
  });
  Frame().ExecuteCommand(cmd::kNewPatient);
  Settle();
  EXPECT_EQ(runner.ClassNames().back(), "suite::CPatientDetailsDlg");
  EXPECT_EQ(typed, QDate(1980, 3, 5));
}

TEST_F(Screens, AlternateRubricsTakeTheListsWidthBesideTheirCounts) {
  Frame().ExecuteCommand(cmd::kQuickRepertory);
  Settle();
  auto* view = dynamic_cast<CQuickRep*>(App().Workspace().Views().Find(kQuickRep));
  ASSERT_NE(view, nullptr);
  auto* query = static_cast<QLineEdit*>(view->Control(CQuickRep::kQueryEdit));
  for (const char* words : {"anger violent", "morning"}) {
    query->setText(words);
    view->OnRecord();
  }
  Settle();
  auto* list = static_cast<QTreeWidget*>(view->Control(CQuickRep::kAlternates));
  ASSERT_GT(list->topLevelItemCount(), 0);
  EXPECT_LE(list->columnWidth(1), list->header()->sectionSizeHint(1));  // the caption is wider than any count
  EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
  const QFontMetrics metrics(list->font());
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    EXPECT_FALSE(item->text(1).isEmpty());
    // A text cut short by the list is there whole as the row's tool tip.
    if (metrics.horizontalAdvance(item->text(0)) > list->columnWidth(0)) {
      EXPECT_EQ(item->toolTip(0), item->text(0));
    }
  }
}

// Chooses the entry of the menu bar that carries command `id`, as the user does: the menus update as they open.
bool ChooseMenuCommand(QMainWindow& frame, int id) {
  for (QAction* top : frame.menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    emit menu->aboutToShow();
    for (QAction* entry : menu->actions())
      if (entry->data().toInt() == id && entry->isEnabled()) {
        entry->trigger();
        return true;
      }
  }
  return false;
}

TEST_F(Screens, TileSetsChapterWindowsSideBySideAndEachScrollsToItsControls) {
  // Two chapters of the book, each in its window.
  ASSERT_TRUE(App().LoadDefaultChapters());
  OpenWindowLists& lists = App().Workspace().Windows();
  for (const auto& [number, chapter] : App().Tables().m_mapChapterByNo) {
    if (lists.m_arrOpenBookPaths.size() >= 2) break;
    SelectChapter(App().Tables().m_mapChapterByNo, number, lists.m_mapChapterPaths, lists.m_mapChapterCaptions);
    App().Workspace().OpenRepertoryBooks();
  }
  Settle();
  std::vector<platform::MdiChildFrame*> chapters;
  for (QMdiSubWindow* w : Frame().MdiArea()->subWindowList())
    if (qobject_cast<CKestromView*>(platform::MdiChildFrame::ViewIn(w)))
      chapters.push_back(static_cast<platform::MdiChildFrame*>(w));
  ASSERT_EQ(chapters.size(), 2u);
  ASSERT_EQ(Frame().MdiArea()->subWindowList().size(), 2);

  ASSERT_TRUE(ChooseMenuCommand(Frame(), cmd::kWindowTile));
  Settle();
  const QSize area = Frame().MdiArea()->viewport()->size();
  const QRect left = chapters[0]->geometry(), right = chapters[1]->geometry();
  EXPECT_EQ(left.united(right), QRect(QPoint(0, 0), area));
  EXPECT_EQ(left.top(), right.top());
  EXPECT_FALSE(left.intersects(right));
  for (platform::MdiChildFrame* window : chapters) {
    auto* view = static_cast<CKestromView*>(window->View());
    auto* scroller = qobject_cast<QAbstractScrollArea*>(window->widget());
    ASSERT_NE(scroller, nullptr);
    // Every control lies in the view, and the scroll bars reach what the window does not show.
    EXPECT_TRUE(view->rect().contains(view->childrenRect()));
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), view->width() - scroller->viewport()->width());
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), view->height() - scroller->viewport()->height());
    EXPECT_LE(view->Button(kAllRepertoriesButtonId)->geometry().right(), view->width() - 1);
  }
}

// Window > Tile treats the search results and the repertorisation table as it treats chapter windows: their
// controls keep the size they have in the whole workspace, and each window scrolls to them.
TEST_F(Screens, TileKeepsTheControlsOfTheSearchResultsAndTheRepertorisationAndScrolls) {
  CRepserView* results = Search("fear");
  ASSERT_NE(results, nullptr);
  RecordedCase& rc = App().Session().Case();
  RecordedSymptom symptom;
  symptom.kind = 'M';
  symptom.book = 4;
  symptom.text = "[HAVERELL ] [Mind] ANXIETY";
  symptom.SetRemedies({{3, 1}, {2, 2}});
  rc.StoreSymptom(rc.symptomCount++, std::move(symptom));
  ASSERT_TRUE(ChooseMenuCommand(Frame(), cmd::kRepertorisation));
  Settle();
  QWidget* table = App().Workspace().Views().Find(kRepView);
  ASSERT_NE(table, nullptr);

  // Each view maximised in turn: the size of its controls.
  std::vector<std::pair<QWidget*, std::vector<QSize>>> views;
  for (QWidget* view : {static_cast<QWidget*>(results), table}) {
    platform::MdiChildFrame::Of(view)->showMaximized();
    Settle();
    std::vector<QSize> sizes;
    for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(view)) sizes.push_back(w->size());
    views.emplace_back(view, sizes);
  }

  ASSERT_TRUE(ChooseMenuCommand(Frame(), cmd::kWindowTile));
  Settle();
  for (const auto& [view, sizes] : views) {
    SCOPED_TRACE(view->metaObject()->className());
    platform::MdiChildFrame* window = platform::MdiChildFrame::Of(view);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_LT(window->width(), Frame().MdiArea()->viewport()->width());
    std::vector<QSize> tiled;
    for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(view)) tiled.push_back(w->size());
    EXPECT_EQ(tiled, sizes);
    auto* scroller = qobject_cast<QAbstractScrollArea*>(window->widget());
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(view->rect().contains(view->childrenRect()));
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), view->width() - scroller->viewport()->width());
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), view->height() - scroller->viewport()->height());
  }
}

}  // namespace
}  // namespace lumetra
