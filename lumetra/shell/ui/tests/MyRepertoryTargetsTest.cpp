// The "My Repertory" commands and the book views' Combine and Reference on the sample data root: each opens its
// book with its caption, and a combined symptom goes into the case, the combined-symptom book and its
// references.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "BookViewSample.h"
#include "suite/repertory/BookChapter.h"
#include "suite/repertory/CombinedSymptoms.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/CCombineReferenceDlg.h"
#include "suite/repertory/ui/CCombineSymptomsDlg.h"
#include "suite/repertory/ui/CCombinedNameDlg.h"
#include "suite/repertory/ui/COpenUserRepDlg.h"
#include "suite/repertory/ui/CSelectChapterDlg.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/MyRepertoryTargets.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace suite;

namespace {

// Fills the text and the encoded remedies of a selection, as a book view would hand them over; the
// other fields keep their defaults.
BookSelection Rubric(std::string text, std::string remedyBytes) {
  BookSelection rubric;
  rubric.rubricText = std::move(text);
  rubric.remedyBytes = std::move(remedyBytes);
  return rubric;
}

// The commands run in the main window of the sample application, and the prompter and the runner
// stand in for the user. A test queues its dialog scripts before it runs a command, because the
// dialog opens and closes inside the call.
class MyRepertoryTest : public ::testing::Test {
 protected:
  // Collects the views in the order of the MDI area's subWindowList, by default the order of
  // creation, so a test can compare titles with the order in which chapters were added. Windows
  // without a book view are passed over.
  std::vector<CKestromView*> BookViews() {
    std::vector<CKestromView*> views;
    for (QMdiSubWindow* w : s.frame->MdiArea()->subWindowList())
      if (auto* view = w->findChild<CKestromView*>()) views.push_back(view);
    return views;
  }
  // Declared before the targets, whose initializer registers them with this application; being
  // destroyed in reverse order, they also go before it.
  booktest::BookViewSample s;
  std::unique_ptr<MyRepertoryTargets> targets = RegisterMyRepertoryTargets(s.app);
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

TEST_F(MyRepertoryTest, UserRepertoryOpensTheChosenChapters) {
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<COpenUserRepDlg&>(d);
    // Two chapters are added in one run of the dialog, row 0 and then row 1; the titles below are
    // expected in that order.
    for (int row : {0, 1}) {
      dialog.ChapterList()->setCurrentRow(row);
      dialog.OnAdd();
    }
    dialog.accept();
    return dialog.result();
  });
  ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kUserRepertory));
  std::vector<std::string> titles;
  for (CKestromView* view : BookViews()) {
    EXPECT_EQ(view->Chapter().bookCode, kUserRepertoryCode);
    titles.push_back(view->Chapter().title);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"User Repertory -rfears", "User Repertory -rsleep"}));
  EXPECT_TRUE(s.app.Session().Case().SpeedCase());  // nothing was open
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(MyRepertoryTest, UserRepertoryWithoutUserChapters) {
  const auto userList = s.tmp.Path() / "root" / "repdata" / "User" / "User.txt";
  // An empty list and a missing one are told apart: the empty file gives the first message below,
  // the removed file the second. Neither opens the dialog.
  platform::AtomicWriteFile(userList, std::string_view());
  ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kUserRepertory));
  std::filesystem::remove(userList);
  // Drops the cached data paths once the file is gone, so that the second command has to look for
  // it afresh.
  platform::ClearDataPathCache();
  ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kUserRepertory));
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"User Repertory not created.", "Error Opening User.txt File"}));
  EXPECT_EQ(runner.Runs(), 0);
}

TEST_F(MyRepertoryTest, MatMedRepertoryOpensTheChosenChapter) {
  // The cast to a reference throws when the command opens a dialog of another type, so the script
  // also checks which dialog runs.
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CSelectChapterDlg&>(d);
    EXPECT_EQ(dialog.ChapterList()->count(), 5);
    dialog.ChapterList()->setCurrentRow(1);
    dialog.accept();
    return dialog.result();
  });
  ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kMatMedRepertory));
  // Has to hold before the checks below may index the first view.
  ASSERT_EQ(BookViews().size(), 1u);
  EXPECT_EQ(BookViews()[0]->Chapter().bookCode, kMatMedRepertoryCode);
  EXPECT_EQ(BookViews()[0]->Chapter().title, "Matmed Repertory - SLEEP");
  EXPECT_EQ(BookViews()[0]->Chapter().bookKind, kMatMedRepertoryCaption);
  EXPECT_TRUE(prompter.Texts().empty());
}

// Book views and the word-search results view hand their Combine to one selection: a rubric chosen already is
// refused with its message and not doubled; after Cancel the selection is empty and the rubric is taken again.
TEST_F(MyRepertoryTest, CombineRefusesARubricChosenAlreadyUntilTheSelectionEnds) {
  // An entry is a grade followed by a remedy number, here grade 2 for remedy 0.
  const std::string bytes = EncodeRemedyEntries(std::vector<RemedyEntry>{{2, 0}});
  const BookSelection fear = Rubric("[HAVERELL ] [Mind] FEAR", bytes);
  // One script serves both calls that follow: the repeated rubric is refused before a dialog
  // opens, so the count of runs stays at 1.
  runner.Queue([](QDialog& d) {  // Add More
    d.accept();
    return d.result();
  });
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 9911, fear);
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 1533, fear);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"This symptom already recorded for Combine Symptom"});
  EXPECT_EQ(targets->Selection().texts, std::vector<std::string>{fear.rubricText});
  EXPECT_EQ(runner.Runs(), 1);

  // ANXIETY is new to the selection, so this time the dialog does open. Its Cancel empties the
  // whole selection, FEAR included, and not just the rubric added last.
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 1533, Rubric("[HAVERELL ] [Mind] ANXIETY", bytes));
  EXPECT_EQ(targets->Selection().Count(), 0u);
  // Forgets the refusal recorded above, so that the empty list checked below speaks for the last
  // call alone.
  prompter.Clear();
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 1533, fear);
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_EQ(targets->Selection().Count(), 1u);
}

TEST_F(MyRepertoryTest, CombinedSymptomIsRecordedStoredAndReferenced) {
  const CRemedyTable& table = *s.app.Tables().m_pRemedyTable;
  // The numbers are looked up in the loaded remedy table, so the test does not depend on the order
  // of the sample remedies.
  int acon = 0, phos = 0;
  std::string name = "Acon";
  ASSERT_TRUE(table.FindByAbbreviation(acon, name));
  name = "Phos";
  ASSERT_TRUE(table.FindByAbbreviation(phos, name));
  // The two rubrics share Acon, at grade 2 here and grade 3 in the second, while Phos stands in
  // the first alone. Combining them therefore tests both the union and the choice of grade.
  const std::string first = EncodeRemedyEntries(std::vector<RemedyEntry>{{2, acon}, {1, phos}});
  const std::string second = EncodeRemedyEntries(std::vector<RemedyEntry>{{3, acon}});

  runner.Queue([](QDialog& d) {  // Add More
    d.accept();
    return d.result();
  });
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 9911, Rubric("[HAVERELL ] [Mind] FEAR", first));
  EXPECT_EQ(targets->Selection().Count(), 1u);

  // The second rubric completes the pair. Combine comes before Save, and the script for the name
  // dialog is queued behind this one because that dialog opens while this one is still running.
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CCombineSymptomsDlg&>(d);
    EXPECT_EQ(dialog.RubricList()->count(), 2);
    dialog.OnCombine();
    dialog.OnSave();
    return dialog.result();
  });
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CCombinedNameDlg&>(d);
    dialog.NameEdit()->setText("Fear and anxiety");
    dialog.KindButton(CombinedKind::Mind)->setChecked(true);
    dialog.accept();
    return dialog.result();
  });
  prompter.Queue(platform::PromptAnswer::Yes);  // record it also
  s.app.Workspace().Targets().Execute(kCombineSymptomsTarget, 9911, Rubric("[HAVERELL ] [Mind] ANXIETY", second));
  // A finished combination ends the selection, as Cancel does, so the next rubric starts a new
  // one.
  EXPECT_EQ(targets->Selection().Count(), 0u);

  const RecordedCase& rc = s.app.Session().Case();
  ASSERT_EQ(rc.recorded.size(), 1u);
  // The name typed in the dialog is wrapped in "[CO] " and ": "; the kind checked next comes from
  // the Mind button.
  EXPECT_EQ(rc.recorded[0]->text, "[CO] Fear and anxiety: ");
  EXPECT_EQ(rc.recorded[0]->kind, kClassMind);
  EXPECT_EQ(rc.recorded[0]->book, 18);
  EXPECT_EQ(DecodeRemedyEntries(rc.recorded[0]->RemedyBytes()),
            (std::vector<RemedyEntry>{{3, acon}, {1, phos}}));  // Acon at grades 2 and 3 stored as 3

  const std::filesystem::path repdata = platform::ResolveDataPath(s.app.m_szDataPath, "repdata");
  ChapterReader reader(CombinedChapterPaths(repdata));
  // The book puts "2 " before the text that the case holds, and the new symptom is read ahead of
  // the Sample1 entry.
  EXPECT_EQ(reader.ReadRecord(1).text, "2 [CO] Fear and anxiety: ");
  EXPECT_EQ(reader.ReadRecord(2).text, "2 Sample1 :");
  const std::string references = platform::ReadFileText(ReferenceFilePath(repdata));
  // A reference line holds the combined symptom as the book writes it, the source rubric between
  // dollar signs, then that rubric's own remedy bytes. These are the bytes of ANXIETY before
  // merging, with Acon alone at grade 3.
  EXPECT_NE(references.find("2 [CO] Fear and anxiety: $[HAVERELL ] [Mind] ANXIETY$" + second + "\r\n"),
            std::string::npos);
  EXPECT_EQ(prompter.Texts().back(), "Selected symptoms successfully combined");

  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CCombineReferenceDlg&>(d);
    EXPECT_EQ(dialog.RubricList()->count(), 2);
    EXPECT_EQ(dialog.RubricList()->item(0)->text(), "[HAVERELL ] [Mind] FEAR");
    return int(QDialog::Accepted);
  });
  // The text must be the book's, with its leading "2 ". No remedies are passed, so the two rubrics
  // listed come from what the combination stored.
  s.app.Workspace().Targets().Execute(kCombineReferenceTarget, 9932, Rubric("2 [CO] Fear and anxiety: ", {}));
  // Four dialogs in all: Add More, the combination, its name and the references.
  EXPECT_EQ(runner.Runs(), 4);
}

}  // namespace
