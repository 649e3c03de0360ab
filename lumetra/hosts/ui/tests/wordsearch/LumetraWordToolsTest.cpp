// The word tools in the program on the sample data: the book view's word-tool buttons are enabled and open
// their dialogs on the selected rubric; Find Symptom's go-to reaches an open book view or opens one, and a
// word tool's Find Symptom lands the book view on the rubric; the word tools view's Symptom List opens the list
// on its selected symptom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <QPushButton>
#include <QTest>

#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "lumetra/shell/ui/tests/BookViewSample.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraWordTools.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/RepTableCommands.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "suite/repertory/ui/RepListView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

using booktest::BookViewSample;

TEST(LumetraWordTools, BookPathsOfChapters) {
  EXPECT_EQ(BookFolderChapter("/r/repdata/HAVERELL/hvmind"), "HAVERELL\\hvmind.new");
  EXPECT_EQ(BookFolderChapter("C:\\d\\Mervale\\mind"), "Mervale\\mind.new");
  EXPECT_EQ(BookFolderChapter("Mervale/mind"), "Mervale\\mind.new");
  EXPECT_EQ(BookFolderChapter("mind"), "");
}

class WordToolsInProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    tools = RegisterWordTools(s.app);
    SetViewFactories(s.app, {.wordTools = tools.get()});
    ASSERT_TRUE(s.app.LoadDefaultChapters());
    mind = dynamic_cast<CKestromView*>(s.app.Workspace().Windows().m_mapBookViews.at(0).data());
    ASSERT_NE(mind, nullptr);
  }
  void TearDown() override {
    s.app.Workspace().CloseAllViews();
    tools.reset();
  }

  BookViewSample s;
  std::unique_ptr<LumetraWordToolsHost> tools;
  CKestromView* mind = nullptr;
};

TEST_F(WordToolsInProgram, CrossReferencesOpenOnTheRubricAndFindSymptomGoesToIt) {
  platform::ScriptedPrompter prompter;
  mind->UpdateCommandStates();
  for (int id : {kCrossRefButtonId, kThemesButtonId, kSimilarWordsButtonId, kSynonymsButtonId, kWordMeaningButtonId})
    EXPECT_TRUE(mind->Button(id)->isEnabled()) << id;

  mind->SelectLine(12);  // ANXIETY
  ASSERT_NE(mind->Page().CompSymp().find("ANXIETY"), std::string::npos);
  mind->Button(kCrossRefButtonId)->click();
  CCrossRefDlg* dlg = tools->Dialogs().CrossRefDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_GT(dlg->EntryList().count(), 0);
  EXPECT_TRUE(platform::EqualsNoCase(tools->CurrentChapterPath(), "HAVERELL\\hvmind.new"));
  EXPECT_TRUE(dlg->FindButton().isEnabled());
  EXPECT_TRUE(prompter.Texts().empty());

  // The go-to brings the open book view forward on the rubric.
  OpenWindowLists& windows = s.app.Workspace().Windows();
  const std::size_t open = windows.m_arrOpenBookPaths.size();
  tools->ShowRubric(tools->CurrentChapterPath(), 4);
  ASSERT_NE(mind->Page().SelectedRubric(), nullptr);
  EXPECT_EQ(mind->Page().SelectedRubric()->index, 3);
  EXPECT_EQ(windows.m_arrOpenBookPaths.size(), open);

  // A chapter no book view shows opens in a new one.
  tools->ShowRubric("MERVALE\\mind.new", 2);
  EXPECT_EQ(windows.m_arrOpenBookPaths.size(), open + 1);
  EXPECT_TRUE(prompter.Texts().empty());
}

// A chapter opened from the chapter picker starts at its first rubric; a Find Symptom after it still shows the
// rubric found, on the page that holds it.
TEST_F(WordToolsInProgram, AChapterOpenedFromThePickerGoesToTheRubricFoundLater) {
  platform::ScriptedPrompter prompter;
  std::unique_ptr<LumetraChapterViewsHost> chapters = RegisterChapterViews(s.app);
  SetViewFactories(s.app, {.chapters = chapters.get(), .wordTools = tools.get()});
  LumetraWorkspace& workspace = s.app.Workspace();
  workspace.Targets().Execute(kChapterPickerTarget, 0, ChapterPickerOpening{0, ChapterPickerOpening::kForBookViews});
  auto* picker = dynamic_cast<RepListView*>(workspace.Views().Find(kRepListView));
  ASSERT_NE(picker, nullptr);
  QTest::keyClicks(picker->SearchEdit(), "Head");
  QTest::keyClick(picker->SearchEdit(), Qt::Key_Return);
  QTest::keyClick(picker->SearchEdit(), Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  CKestromView* head = workspace.BookViewOf("HAVERELL\\hvhead.new");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Page().TopIndex(), 0);
  const int target = std::min(head->Page().RubricCount(), 40);
  ASSERT_GT(target, 24);

  tools->ShowRubric("HAVERELL\\hvhead.new", target);
  ASSERT_NE(head->Page().SelectedRubric(), nullptr);
  EXPECT_EQ(head->Page().SelectedRubric()->index, target - 1);
  EXPECT_TRUE(prompter.Texts().empty());
  workspace.CloseAllViews();
}

TEST_F(WordToolsInProgram, APickedSimilarWordTakesTheBookViewToItsRubric) {
  platform::ScriptedPrompter prompter;
  // The word index's record size, which the program reads from its settings at start-up.
  s.app.m_nRepRecSize =
      std::stoi(platform::ProfileFile(s.tmp / "LumetraD.ini").GetString("IndexSize", "RepRecSize", "0"));
  mind->UpdateCommandStates();
  mind->SelectLine(12);  // ANXIETY
  mind->Button(kSimilarWordsButtonId)->click();
  CWordToolDlg* dlg = tools->Dialogs().WordToolDialog(kSimilarWordsTool);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(dlg->isVisible());
  auto fear = dlg->ResultList().findItems("fear", Qt::MatchExactly);
  ASSERT_EQ(fear.size(), 1);
  dlg->ResultList().setCurrentItem(fear.front());
  dlg->FindButton().click();
  EXPECT_FALSE(dlg->isVisible());
  ASSERT_NE(mind->Page().SelectedRubric(), nullptr);
  EXPECT_NE(mind->Page().CompSymp().find("FEAR"), std::string::npos);
  EXPECT_TRUE(prompter.Texts().empty());
}

// The repertorisation table hands the word tools the chapter its symptom was recorded from: Find Symptom of the
// cross references starts there, not in a chapter some earlier tool was opened on.
TEST_F(WordToolsInProgram, CrossReferencesOfTheRepertorisationTableFindFromTheSymptomsChapter) {
  platform::ScriptedPrompter prompter;
  s.app.m_nRepRecSize =
      std::stoi(platform::ProfileFile(s.tmp / "LumetraD.ini").GetString("IndexSize", "RepRecSize", "0"));
  RepertorisationViews repertorisation(s.app);
  SetViewFactories(s.app, {.repertorisation = &repertorisation, .wordTools = tools.get()});
  mind->SelectLine(12);  // ANXIETY
  mind->RecordRubric();
  ASSERT_EQ(s.app.Session().Case().RecordedCount(), 1u);
  s.app.OnRepertorisation();
  auto* table = s.app.Workspace().Views().FindAs<CRepView>(kRepView);
  ASSERT_NE(table, nullptr);
  table->SelectSymptom(0);
  table->OnSymptomCommand(repcmd::kCrossReference);
  CCrossRefDlg* dlg = tools->Dialogs().CrossRefDialog();
  ASSERT_NE(dlg, nullptr);
  auto line = dlg->CrossRefList().findItems(" <MIND> Homesickness", Qt::MatchExactly);
  ASSERT_EQ(line.size(), 1);
  dlg->CrossRefList().setCurrentItem(line.front());
  dlg->FindButton().click();
  EXPECT_TRUE(prompter.Texts().empty()) << prompter.Texts().front();
  EXPECT_FALSE(dlg->isVisible());
  CKestromView* complete = s.app.Workspace().BookViewOf("COMPLETE\\cmind.new");
  ASSERT_NE(complete, nullptr);
  complete->grab();  // the request is served at the view's next paint
  ASSERT_NE(complete->Page().SelectedRubric(), nullptr);
  EXPECT_EQ(complete->Page().SelectedRubric()->index, 4);
  s.app.Workspace().CloseAllViews();
}

// Cross References of a second rubric while the dialog of the first is still open: the dialog shows the new
// rubric's references, not those of the rubric it was made for.
TEST_F(WordToolsInProgram, CrossReferencesOfASecondRubricAreThoseOfThatRubric) {
  platform::ScriptedPrompter prompter;
  mind->UpdateCommandStates();
  for (auto [line, entry] : {std::pair{3, "Anger (Mind)"}, std::pair{12, "Anxiety (Mind)"}}) {
    mind->SelectLine(line);
    mind->Button(kCrossRefButtonId)->click();
    CCrossRefDlg* dlg = tools->Dialogs().CrossRefDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(dlg->EntryList().count(), 1) << entry;
    EXPECT_EQ(dlg->EntryList().item(0)->text().toStdString(), entry);
    EXPECT_GT(dlg->CrossRefList().count(), 0) << entry;
  }
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(WordToolsInProgram, SymptomListOpensOnTheGivenSymptom) {
  platform::ScriptedPrompter prompter;
  for (int line : {0, 3}) {
    mind->SelectLine(line);
    mind->RecordRubric();
  }
  ASSERT_EQ(s.app.Session().Case().RecordedCount(), 2u);
  ASSERT_TRUE(tools->CanShowSymptomList());
  platform::ScriptedModalRunner runner;
  int selected = -1;
  runner.Queue([&](QDialog& d) {
    selected = dynamic_cast<CRecordedSymptomsDlg&>(d).SelectedPosition();
    return int(QDialog::Rejected);
  });
  tools->ShowSymptomList(1);
  EXPECT_EQ(runner.Runs(), 1);
  EXPECT_EQ(selected, 1);
}

}  // namespace
}  // namespace lumetra
