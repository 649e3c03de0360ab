// Book views in the main program on the sample data: the default chapters open, page and select; closing a
// view takes its chapter out of the program's lists; the go-to request reaches the view; the case name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BookViewSample.h"
#include "suite/cases/RecordRubric.h"
#include "suite/repertory/RemedyTable.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "platform/base/Prompt.h"

namespace lumetra {
using namespace suite;
namespace {

using booktest::BookViewSample;

TEST(BookViewInProgram, DefaultChaptersOpenPageAndSelect) {
  BookViewSample s;
  platform::ScriptedPrompter prompter;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  EXPECT_TRUE(prompter.Texts().empty());
  OpenWindowLists& w = s.app.Workspace().Windows();
  ASSERT_EQ(w.m_arrOpenBookPaths.size(), 2u);
  ASSERT_EQ(w.m_mapBookViews.size(), 2u);
  auto* mind = dynamic_cast<CKestromView*>(w.m_mapBookViews[0].data());
  ASSERT_NE(mind, nullptr);
  EXPECT_EQ(mind->Chapter().fileName, "hvmind.new");
  EXPECT_EQ(mind->Chapter().bookCode, 4);
  EXPECT_EQ(s.app.Workspace().Views().Find(kKestromView), w.m_mapBookViews[1].data());

  // The first rubric is selected with its remedies named from the remedy table.
  ASSERT_NE(mind->Page().SelectedRubric(), nullptr);
  EXPECT_EQ(mind->Page().SelectedRubric()->text, "2 ABSENT-MINDED:");
  ASSERT_FALSE(mind->Page().Remedies().empty());
  EXPECT_EQ(mind->Page().Remedies()[0].abbreviation.substr(0, 4), "Agar");
  EXPECT_EQ(mind->Page().CompSymp(), mind->Chapter().caption + "ABSENT-MINDED:");

  mind->setFocus();
  QTest::keyClick(mind, Qt::Key_PageDown);
  QTest::keyClick(mind, Qt::Key_Right);
  EXPECT_GE(mind->Page().CurrentLine(), 0);
  const int top = mind->Page().TopIndex();
  EXPECT_EQ(mind->Page().Page().front().index, top);

  // The remedy search shows the full name of the remedy it finds.
  QTest::keyClick(mind, Qt::Key_Home);
  mind->Edit(kRemedySearchId)->setText("anac");
  ASSERT_NE(mind->Page().SelectedRemedy(), nullptr);
  EXPECT_EQ(mind->Page().SelectedRemedy()->abbreviation.substr(0, 4), "Anac");
  EXPECT_FALSE(mind->Edit(kRemedyFullNameId)->text().isEmpty());
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(BookViewInProgram, ClosingAViewEmptiesItsListEntries) {
  BookViewSample s;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  OpenWindowLists& w = s.app.Workspace().Windows();
  ASSERT_EQ(w.m_mapChapterPaths.size(), 2u);
  const std::string second = w.m_arrOpenBookPaths[1];
  const std::string secondChapter = w.m_mapChapterPaths[1];
  delete platform::MdiChildFrame::Of(w.m_mapBookViews[0].data());
  EXPECT_EQ(w.m_arrOpenBookPaths, std::vector<std::string>{second});
  ASSERT_EQ(w.m_mapBookViews.size(), 1u);
  EXPECT_NE(w.m_mapBookViews[0].data(), nullptr);
  EXPECT_EQ(w.m_mapChapterPaths, std::vector<std::string>{secondChapter});
  EXPECT_EQ(w.m_mapChapterCaptions.size(), 1u);

  // Close All keeps no book open.
  s.app.Workspace().CloseAllViews();
  EXPECT_TRUE(w.m_arrOpenBookPaths.empty());
  EXPECT_TRUE(w.m_mapBookViews.empty());
}

TEST(BookViewInProgram, UnlistingWithTheFlagClearDropsTheLastChapters) {
  OpenWindowLists w;
  w.m_arrOpenBookPaths = {"/r/A.new", "/r/B.new", "/r/C.new"};
  w.m_mapBookViews.resize(3);
  w.m_mapChapterPaths = {"a", "b", "c"};
  w.m_mapChapterCaptions = {"A", "B", "C"};
  UnlistBookView(w, "/r/b.NEW");  // found without regard to case
  EXPECT_EQ(w.m_arrOpenBookPaths, (std::vector<std::string>{"/r/A.new", "/r/C.new"}));
  EXPECT_EQ(w.m_mapChapterPaths, (std::vector<std::string>{"a", "c"}));
  w.m_bUnlistChapters = false;
  UnlistBookView(w, "/r/A.new");
  EXPECT_EQ(w.m_arrOpenBookPaths, std::vector<std::string>{"/r/C.new"});
  EXPECT_EQ(w.m_mapBookViews.size(), 1u);
  EXPECT_EQ(w.m_mapChapterPaths, std::vector<std::string>{"a"});
  EXPECT_EQ(w.m_mapChapterCaptions, std::vector<std::string>{"A"});
  UnlistBookView(w, "/r/unknown.new");
  EXPECT_EQ(w.m_arrOpenBookPaths.size(), 1u);
}

// A stand-in for a view kind built elsewhere: it registers under its kind.
class StandInView : public QWidget, public platform::MdiView {
 public:
  StandInView(Workspace& workspace, int kind) : m_workspace(workspace), m_kind(kind) {}
  void OnInitialUpdate() override { m_registration.Register(m_workspace.Views(), m_kind, this); }

 private:
  Workspace& m_workspace;
  int m_kind;
  platform::ViewRegistration m_registration;
};

TEST(BookViewInProgram, RecordAndRepertorise) {
  BookViewSample s;
  platform::ScriptedPrompter prompter;
  LumetraWorkspace& ws = s.app.Workspace();
  for (int kind : {kRepView, kQuickRep}) ws.SetViewFactory(kind, [&ws, kind] { return new StandInView(ws, kind); });
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  auto* mind = dynamic_cast<CKestromView*>(ws.Windows().m_mapBookViews.at(0).data());
  ASSERT_NE(mind, nullptr);

  mind->Repertorise();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No Symptom recorded, Please record symptoms first"});
  prompter.Clear();

  ws.OpenView(kRepView);
  ws.OpenView(kQuickRep);
  ASSERT_NE(ws.Views().Find(kRepView), nullptr);
  mind->setFocus();
  mind->SelectLine(1);
  QTest::keyClick(mind, Qt::Key_Return);
  QTest::qWait(50);
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_EQ(ws.Views().Find(kRepView), nullptr);
  EXPECT_EQ(ws.Views().Find(kQuickRep), nullptr);
  RecordedCase& rc = s.app.Session().Case();
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, mind->Page().CompSymp());
  EXPECT_EQ(rc.recorded[0]->kind, ClassOfFileNumber(mind->Chapter().fileNumber));
  EXPECT_EQ(rc.recorded[0]->book, 4);
  EXPECT_FALSE(rc.HasCaseFile());  // a speed case has no file

  // The same rubric again, by the Record button: refused.
  mind->Button(kRecordButtonId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"This Symptom is already recorded"});
  EXPECT_EQ(rc.RecordedCount(), 1u);
}

TEST(BookViewInProgram, CaseName) {
  CaseSession session;
  EXPECT_EQ(CaseNameOf(session), "Speed Case");
  session.OpenPatient(PatientInfo{"Mrs", "Ada", "", "Byron", "", "", ""}, {});
  EXPECT_EQ(CaseNameOf(session), "Mrs  Ada  Byron");
  session.Patient().middleName = "K";
  EXPECT_EQ(CaseNameOf(session), "Mrs  Ada  K  Byron");
}

// Materia Medica queues the first topic of the book that is the remedy, without regard to case, up to the
// next topic of the same book.
TEST(BookViewInProgram, RemedyTopicOfAMateriaMedicaBook) {
  MatMedTables tables;
  tables.topics[3] = {"Haverell", "Acon", 40};
  tables.topics[4] = {"Haverell", "Ars", 90};
  tables.topics[9] = {"Mervale", "Acon", 12};
  MatMedOpenList list;
  EXPECT_TRUE(QueueRemedyTopic(tables, list, "haverell", "ACON"));
  ASSERT_EQ(list.count(3), 1u);
  EXPECT_EQ(list[3].startEntry, 40u);
  EXPECT_EQ(list[3].endEntry, std::optional<std::uint32_t>(90));
  EXPECT_TRUE(tables.topics[3].chosen);
  EXPECT_TRUE(QueueRemedyTopic(tables, list, "Mervale", "Acon"));
  EXPECT_EQ(list[9].endEntry, std::nullopt);  // the book's last topic runs to its end
  EXPECT_FALSE(QueueRemedyTopic(tables, list, "Yarlow", "Acon"));
  EXPECT_FALSE(QueueRemedyTopic(tables, list, "Haverell", "Bell"));
  EXPECT_EQ(list.size(), 2u);
}

// The program registers the symptom list, so the view's Symptom List runs it; Quick Search waits for the
// finder's view; Materia Medica of a remedy the books lack names the book.
TEST(BookViewInProgram, CommandsOfTheProgram) {
  BookViewSample s;
  platform::ScriptedPrompter prompter;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  auto* mind = dynamic_cast<CKestromView*>(s.app.Workspace().Windows().m_mapBookViews.at(0).data());
  ASSERT_NE(mind, nullptr);
  mind->UpdateCommandStates();
  EXPECT_TRUE(mind->Button(kSymptomListButtonId)->isEnabled());
  EXPECT_TRUE(mind->Button(kMatmedButtonId)->isEnabled());
  EXPECT_FALSE(mind->CommandEnabled(kQuickSearchCommandId));
  mind->Button(kSymptomListButtonId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptoms are not Recorded"});
  prompter.Clear();
  mind->Button(kMatmedButtonId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Materia Medica not available in Haverell"});

  s.app.Workspace().SetViewFactory(kNewFindSym, [] { return new QWidget; });
  EXPECT_TRUE(mind->CommandEnabled(kQuickSearchCommandId));
}

}  // namespace
}  // namespace lumetra
