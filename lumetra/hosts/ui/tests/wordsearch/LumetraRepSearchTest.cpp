// The repertory search in the program on the sample data: the Repertory Search dialog shown again goes on
// with its kept query, a query that finds nothing says so and brings the dialog back in front, and Open Rep.
// of a hit shows the hit's rubric also after Rubric Selection has opened the chapter at its start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTextEdit>

#include "lumetra/shell/ui/tests/ChapterViewsSample.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraRepSearch.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "platform/base/Prompt.h"

namespace lumetra {
using namespace suite;
namespace {

using booktest::ChapterViewsSample;

class RepertorySearchInProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    search = RegisterRepertorySearch(s.app);
    SetViewFactories(s.app, {.repertorySearch = search->host.get(), .chapters = s.host.get()});
  }
  void TearDown() override {
    s.app.Workspace().CloseAllViews();
    search.reset();
  }

  // Search/Repertory (F10) through its target; the dialog it shows.
  CRepSearchDlg* ShowDialog() {
    EXPECT_TRUE(s.app.Workspace().Targets().Execute(kRepertorySearchTarget, 0));
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<CRepSearchDlg*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }
  static void Type(CRepSearchDlg& dialog, const char* word) {
    dialog.SearchWordEdit().clear();
    QTest::keyClicks(&dialog.SearchWordEdit(), word);
  }
  static void Click(CRepSearchDlg& dialog, int id) { static_cast<QAbstractButton*>(dialog.Control(id))->click(); }
  CRepserView* ResultsView() {
    return dynamic_cast<CRepserView*>(s.app.Workspace().Views().Find(CRepserView::kViewKind));
  }

  ChapterViewsSample s;
  std::unique_ptr<RepertorySearchRegistration> search;
  platform::ScriptedPrompter prompter;
};

TEST_F(RepertorySearchInProgram, KeptQueryGoesOnAtItsLastWordAndNothingFoundIsSaid) {
  CRepSearchDlg* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  const QStringList words = static_cast<QStringListModel*>(dialog->WordList().model())->stringList();
  ASSERT_GT(words.size(), 20);
  const std::string first = words[3].toLower().toStdString(), second = words[17].toLower().toStdString();
  Type(*dialog, first.c_str());
  EXPECT_EQ(dialog->QueryEdit().text(), words[3]);
  Click(*dialog, CRepSearchDlg::kSearch);
  ChapterViewsSample::Settle();
  ASSERT_NE(ResultsView(), nullptr);
  EXPECT_GT(ResultsView()->Pager().Count(), 0);

  // Shown again, the kept query's word is replaced by a typed one; after an operator a typed word is added.
  ASSERT_EQ(ShowDialog(), dialog);
  EXPECT_EQ(dialog->QueryEdit().text(), words[3]);
  Type(*dialog, second.c_str());
  EXPECT_EQ(dialog->QueryEdit().text(), words[17]);
  Click(*dialog, CRepSearchDlg::kAnd);
  Type(*dialog, first.c_str());
  EXPECT_EQ(dialog->QueryEdit().text(), words[17] + " And " + words[3]);

  // Words glued together find nothing: the user is told, and the dialog comes back in front.
  dialog->QueryEdit().setText(words[3] + words[17]);
  Click(*dialog, CRepSearchDlg::kSearch);
  ChapterViewsSample::Settle();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No symptom found in any repertory."});
  EXPECT_EQ(ResultsView(), nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), dialog);
}

// Two searches from the dialog, one after the other: the results view of each shows the hits of its own word.
TEST_F(RepertorySearchInProgram, EachSearchShowsTheHitsOfItsOwnWord) {
  for (const char* word : {"fear", "anger"}) {
    CRepSearchDlg* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, word);
    Click(*dialog, CRepSearchDlg::kSearch);
    ChapterViewsSample::Settle();
    CRepserView* view = ResultsView();
    ASSERT_NE(view, nullptr) << word;
    ASSERT_GT(view->Pager().Count(), 0) << word;
    const QString symptom = static_cast<QTextEdit*>(view->Control(CRepserView::kSymptomEdit))->toPlainText();
    EXPECT_TRUE(symptom.contains(word, Qt::CaseInsensitive)) << word << ": " << symptom.toStdString();
  }
}

TEST_F(RepertorySearchInProgram, OpenRepAfterRubricSelectionShowsTheHit) {
  RepListView* picker = s.OpenPicker();
  picker->ClickItem(0);  // Haverell's Mind
  picker->Open();
  ChapterViewsSample::Settle();
  OpenWindowLists& windows = s.app.Workspace().Windows();
  ASSERT_EQ(windows.m_mapBookViews.size(), 1u);
  auto* book = dynamic_cast<CKestromView*>(windows.m_mapBookViews[0].data());
  ASSERT_NE(book, nullptr);
  book->grab();

  // A hit of that chapter beyond its first page.
  CRepSearchDlg* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  Type(*dialog, "fear");
  Click(*dialog, CRepSearchDlg::kSearch);
  ChapterViewsSample::Settle();
  CRepserView* view = ResultsView();
  ASSERT_NE(view, nullptr);
  auto deepInMind = [&] {
    const std::optional<SearchHit>& hit = view->SelectedHit();
    return hit && hit->chapterFile == "hvmind.new" && hit->rubric > 20;
  };
  for (int i = 1; i < view->Pager().Count() && !deepInMind(); ++i) QTest::keyClick(&view->HitList(), Qt::Key_Down);
  ASSERT_TRUE(deepInMind());
  const std::string own = view->SelectedHit()->own;

  static_cast<QPushButton*>(view->Control(CRepserView::kOpenRepButton))->click();
  ChapterViewsSample::Settle();
  book->grab();  // the request is served at the view's next paint
  EXPECT_EQ(windows.m_mapBookViews.size(), 1u);
  ASSERT_NE(book->Page().SelectedRubric(), nullptr);
  EXPECT_NE(book->Page().SelectedRubric()->text.find(std::string(FromFirstBlank(own))), std::string::npos)
      << book->Page().SelectedRubric()->text << " / " << own;
}

}  // namespace
}  // namespace lumetra
