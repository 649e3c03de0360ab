// The application's menu commands run through the main frame: the two repertorisations, Speed Case and Rubric
// Selection, the display type, the sibling programs, the books the user makes and the commands that wait for
// their targets.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "BookViewSample.h"
#include "suite/repertory/BookChapter.h"
#include "suite/repertory/ui/RepListView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::testing;

namespace {

void RecordSymptoms(CLumetraApp& app, int count) {
  for (int i = 0; i < count; ++i) app.Session().Case().StoreSymptom(i, {});
}

class AppCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GiveView(kRepView);
    GiveView(kQuickRep);
  }
  bool Run(int id) {
    const bool ran = frame->ExecuteCommand(id);
    QApplication::processEvents();  // the posted closes
    return ran;
  }
  bool IsOpen(int kind) { return app->Workspace().Views().Find(kind) != nullptr; }

  platform::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(AppCommandsTest, RepertorisationRefusesAnEmptyCaseAndReplacesTheQuickOne) {
  EXPECT_FALSE(Run(cmd::kRepertorisation));  // disabled while nothing is recorded
  app->OnRepertorisation();                  // as the other windows call it
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No Symptom recorded, Please record symptoms first"});
  EXPECT_EQ(OpenWindows(), 0);

  RecordSymptoms(*app, 2);
  ASSERT_TRUE(Run(cmd::kQuickRepertory));
  EXPECT_TRUE(IsOpen(kQuickRep));

  ASSERT_TRUE(Run(cmd::kRepertorisation));
  EXPECT_FALSE(IsOpen(kQuickRep));
  EXPECT_TRUE(IsOpen(kRepView));
  EXPECT_EQ(app->Session().m_nRepCount, 2);
  const QPointer<QWidget> full = app->Workspace().Views().Find(kRepView);
  ASSERT_TRUE(Run(cmd::kRepertorisation));  // shown again, not opened twice
  EXPECT_EQ(app->Workspace().Views().Find(kRepView), full.data());
  EXPECT_EQ(OpenWindows(), 1);

  // F4 closes the full repertorisation and opens the quick one, while quick repertorisation is allowed.
  ASSERT_TRUE(Run(cmd::kQuickRepertory));
  EXPECT_FALSE(IsOpen(kRepView));
  EXPECT_TRUE(IsOpen(kQuickRep));
  app->Workspace().OpenVisitView(kRepView);  // a previous visit handed to a repertorisation
  EXPECT_FALSE(Run(cmd::kQuickRepertory));
  app->Workspace().CloseView(kRepView);  // allowed again once that window goes
  EXPECT_TRUE(Run(cmd::kQuickRepertory));
}

TEST_F(AppCommandsTest, SpeedCaseStartsAnEmptyCaseAndOpensRubricSelectionWhenItExists) {
  RecordedCase& rc = app->Session().Case();
  PatientInfo& patient = app->Session().Patient();
  patient.physicianId = "1";
  app->Session().OpenPatient({"Mrs.", "Lena", "A", "Fairholm", "4", "1", "1/2/2003"}, {});
  RecordSymptoms(*app, 1);
  EXPECT_FALSE(frame->Commands().Action(cmd::kRubricSelection)->isEnabled());

  ASSERT_TRUE(Run(cmd::kSpeedCase));
  EXPECT_EQ(patient.firstName, "Speed Case");
  EXPECT_TRUE(patient.title.empty() && patient.middleName.empty() && patient.lastName.empty());
  EXPECT_TRUE(patient.regno.empty());
  EXPECT_EQ(patient.physicianId, "1");
  EXPECT_TRUE(rc.SpeedCase());
  EXPECT_FALSE(rc.PatientOpen());
  EXPECT_EQ(rc.RecordedCount(), 0u);
  EXPECT_EQ(OpenWindows(), 0);  // no chapter selection view yet

  // Once the picker is part of the program, a speed case opens it for the speed case, and Rubric Selection
  // for itself.
  std::unique_ptr<LumetraChapterViewsHost> chapters = RegisterChapterViews(*app);
  SetViewFactories(*app, {.chapters = chapters.get()});
  prompter.Clear();
  ASSERT_TRUE(Run(cmd::kSpeedCase));  // an empty speed case asks nothing
  const std::vector<std::string> asked = prompter.Texts();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "Do you want to save Speed Case?"), 0);
  const auto picker = [this] { return app->Workspace().Views().FindAs<RepListView>(kRepListView); };
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->Purpose(), ChapterPickerOpening::kSpeedCase);
  EXPECT_EQ(picker()->ChapterUse(), ChapterPickerOpening::kForBookViews);
  ASSERT_TRUE(Run(cmd::kRubricSelection));  // the open one makes way for a new one
  EXPECT_EQ(OpenWindows(), 1);
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->Purpose(), ChapterPickerOpening::kRubricSelection);
  app->Workspace().CloseAllViews();  // the picker goes before its host
}

TEST_F(AppCommandsTest, DisplayTypeIsWrittenAtOnceAndCheckedForThisRun) {
  ::setenv("LUMETRA_CONFIG_DIR", root.Path().c_str(), 1);
  QAction& html = *frame->Commands().Action(cmd::kHtmlDisplay);
  QAction& text = *frame->Commands().Action(cmd::kTextDisplay);
  frame->Commands().UpdateAll();
  EXPECT_FALSE(html.isChecked());
  EXPECT_FALSE(text.isChecked());
  for (int id : {cmd::kHtmlDisplay, cmd::kTextDisplay}) {
    ASSERT_TRUE(Run(id));
    frame->Commands().UpdateAll();
    EXPECT_EQ(html.isChecked(), id == cmd::kHtmlDisplay);
    EXPECT_EQ(text.isChecked(), id == cmd::kTextDisplay);
    EXPECT_EQ(platform::ProfileFile(platform::SettingsFilePath()).GetString("Display", "Type", "NULL", 10),
              id == cmd::kHtmlDisplay ? "HTML" : "Text");
  }
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST_F(AppCommandsTest, SiblingProgramsStartFromBesideTheProgram) {
  // The programs are built beside this one; started unattended, they quit once their window is up.
  ::setenv("LUMETRA_QUIT_AFTER_START", "1", 1);
  for (int id : {cmd::kFolvane, cmd::kCarnelio}) ASSERT_TRUE(Run(id));
  ::unsetenv("LUMETRA_QUIT_AFTER_START");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{}) << "both programs started";
  std::vector<std::string> started;
  app->SetProgramLauncher([&started](const std::string& program) { return started.push_back(program), true; });
  Run(cmd::kFolvane);
  Run(cmd::kCarnelio);
  EXPECT_EQ(started, (std::vector<std::string>{"Folvane", "Carnelio"}));
}

TEST_F(AppCommandsTest, WaitingCommandsAreEnabledWhileTheirTargetIsRegistered) {
  const struct {
    int id;
    platform::TargetKey<void> target;
  } waiting[] = {
      {cmd::kUserRepertory, kUserRepertoryTarget},
      {cmd::kFavoriteGroupSymptom, kFavoriteExtractTarget},
      {cmd::kFavoriteConvertRepToMM, kFavoriteExtractTarget},
      {cmd::kSearchRepertory, kRepertorySearchTarget},
      {cmd::kQuickSearch, LumetraWorkspace::ViewTarget(kNewFindSym)},
      {cmd::kSimilimum, LumetraWorkspace::ViewTarget(kSimilimView)},
  };
  for (const auto& w : waiting) {
    SCOPED_TRACE(w.id);
    EXPECT_FALSE(Run(w.id));
    std::vector<int> ran;
    platform::TargetRegistration target;
    target.Register(app->Workspace().Targets(), w.target, [&ran](int id) { ran.push_back(id); });
    EXPECT_TRUE(Run(w.id));
    // Similimum opens its view kind; the others run their target.
    EXPECT_EQ(ran, w.id == cmd::kSimilimum ? std::vector<int>{} : std::vector<int>{w.id});
  }
}

TEST(UserMadeBooks, CuredAndCombineOpenWithTheirCaptions) {
  booktest::BookViewSample s;
  platform::ScriptedPrompter prompter;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  OpenWindowLists& w = s.app.Workspace().Windows();
  const std::vector<std::string> defaults = w.m_mapChapterPaths;
  const struct {
    int id;
    const char* fileName;
    int bookCode;
    const char* title;
    int viewsAfterTwice;  // Combine opens afresh: its book may have been rewritten
  } books[] = {
      {cmd::kCuredSymptomRepertory, "curesym.new", kCuredSymptomCode, kCuredSymptomCaption, 1},
      {cmd::kCombineSymptomRepertory, "combsym.new", 18, kCombinedSymptomCaption, 2},
  };
  for (const auto& book : books) {
    SCOPED_TRACE(book.fileName);
    const int before = int(s.frame->MdiArea()->subWindowList().size());
    ASSERT_TRUE(s.frame->ExecuteCommand(book.id));
    ASSERT_TRUE(s.frame->ExecuteCommand(book.id));
    EXPECT_EQ(int(s.frame->MdiArea()->subWindowList().size()), before + book.viewsAfterTwice);
    auto* view = dynamic_cast<CKestromView*>(s.app.Workspace().Views().Find(kKestromView));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Chapter().fileName, book.fileName);
    EXPECT_EQ(view->Chapter().bookCode, book.bookCode);
    EXPECT_EQ(view->Chapter().title, book.title);
    ASSERT_NE(view->Page().SelectedRubric(), nullptr);
    EXPECT_EQ(view->Page().SelectedRubric()->text, "2 Sample1 :");  // the sample root's book starts with it
    EXPECT_EQ(view->Chapter().bookKind, book.title);
    EXPECT_EQ(s.app.Workspace().OpeningBookCaption(), "");  // the kind of book belongs to the views opened
    EXPECT_EQ(w.m_mapChapterPaths, defaults);  // listed only while the view opened
  }
  EXPECT_TRUE(prompter.Texts().empty());
}
