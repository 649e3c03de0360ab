// Two Lumetra windows, or Lumetra and another program, on one sample data root and one patient: what is
// recorded reaches that patient alone. A window whose patient another program deleted writes nothing, says so,
// keeps the symptoms as a speed case; two windows recording today's visit keep each other's symptoms; Previous
// Patients opens the patient an entry names or nobody; Close on the New Patient form of Save Speed Case leaves
// the previous patient's file alone; a deleted patient's number is never given again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "ChapterViewsSample.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace lumetra::booktest;
using namespace suite;

namespace {

// A further main window of Lumetra on the same data root, as the program's "start new one" makes.
struct SecondWindow {
  explicit SecondWindow(ChapterViewsSample& first) {
    app.m_szDataPath = first.app.m_szDataPath;
    app.m_nRepRecSize = first.app.m_nRepRecSize;
    app.Tables().CreateRemedyTable();
    app.Tables().LoadRepertoryDescriptions();
    app.Tables().InitCellRects();
    frame = std::make_unique<CMainFrame>(app);
    frame->resize(1024, 720);
    host = RegisterChapterViews(app);
    SetViewFactories(app, {.chapters = host.get()});
  }
  ~SecondWindow() {
    app.Workspace().CloseAllViews();
    frame.reset();
  }
  CLumetraApp app;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<LumetraChapterViewsHost> host;
};

class DeletedElsewhere : public ::testing::Test {
 public:  // the roads of the table test drive the window through the fixture
  // Patient > Select Patient in the window, taking the patient `regno` of physician 1.
  void SelectPatient(CLumetraApp& app, CMainFrame& frame, const QString& regno,
                     const std::function<void()>& whileOpen = {}) {
    app.Session().Patient().physicianId = "1";
    runner.Queue([regno, whileOpen](QDialog& d) {
      auto* list = d.findChild<QTreeView*>("patientList");
      for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data().toString() == regno) SelectListRow(*list, i);
      if (whileOpen) whileOpen();
      d.accept();
      if (d.result() != QDialog::Accepted) d.reject();
      return d.result();
    });
    frame.ExecuteCommand(cmd::kSelectPatient);
  }
  // Rubric Selection's quick finder records a rubric of the Mind chapter.
  static void Record(CLumetraApp& app, const char* rubric, const char* narrowing) {
    app.Workspace().OpenView(kNewFindSym);
    auto* finder = dynamic_cast<CNewFindSym*>(app.Workspace().Views().Find(kNewFindSym));
    ASSERT_NE(finder, nullptr);
    finder->SearchEdit()->clear();
    QTest::keyClicks(finder->SearchEdit(), rubric);
    QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
    QTest::keyClicks(finder->SearchEdit(), narrowing);
    finder->Button(kFinderRecordId)->click();
  }
  // What another program does: deletes the patient's row.
  void DeleteInAnotherProgram(long regNo) {
    platform::db::Database db =
        platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
    db.Prepare("DELETE FROM \"PBNEW\" WHERE \"REG_NO\" = ?1").BindInt(1, regNo).Run();
  }
  std::string CaseFile(const char* regno) const {
    return platform::ReadFileText(CaseFilePath(s.app.m_szDataPath, regno));
  }
  bool Said(const std::string& text) const {
    for (const std::string& t : prompter.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  ChapterViewsSample s;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

}  // namespace

TEST_F(DeletedElsewhere, RecordForAPatientDeletedByAnotherProgramWritesNothing) {
  const struct {
    const char* road;
    // Brings the deleted patient to the window's Record.
    std::function<void(DeletedElsewhere&)> before;
  } roads[] = {
      {"patient current",
       [](DeletedElsewhere& t) {
         t.SelectPatient(t.s.app, *t.s.frame, "1");
         t.DeleteInAnotherProgram(1);
       }},
      {"picked from a list opened before the delete",
       [](DeletedElsewhere& t) { t.SelectPatient(t.s.app, *t.s.frame, "1", [&t] { t.DeleteInAnotherProgram(1); }); }},
  };
  const std::string before = CaseFile("1");
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    {
      platform::db::Database db =
          platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
      db.Exec("INSERT OR IGNORE INTO \"PBNEW\" (\"REG_NO\", \"IDDR\", \"FNAME\") VALUES (1, 1, 'Lena')");
    }
    prompter.Clear();
    road.before(*this);
    Record(s.app, "ANGER", "viol");
    EXPECT_EQ(CaseFile("1"), before);
    EXPECT_TRUE(Said("deleted by another window or program")) << ::testing::PrintToString(prompter.Texts());
    EXPECT_EQ(s.app.Session().Patient().regno, "") << "he is current no more";
    EXPECT_TRUE(s.app.Session().Case().speedCase);
    EXPECT_EQ(s.app.Session().Case().RecordedCount(), 1u) << "what was recorded stays on screen";
    s.app.Workspace().CloseAllViews();
    s.app.Session().ClearCase();
  }
}

TEST_F(DeletedElsewhere, TwoWindowsRecordingTodaysVisitKeepEachOthersSymptoms) {
  SecondWindow b(s);
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");
  SelectPatient(b.app, *b.frame, "1");  // opens today's visit as the first window saved it
  ASSERT_EQ(b.app.Session().Case().RecordedCount(), 1u);
  Record(s.app, "FEAR", "death");
  prompter.Clear();
  Record(b.app, "ANGER", "");  // the rubric itself
  EXPECT_TRUE(Said("changed meanwhile in another window")) << ::testing::PrintToString(prompter.Texts());
  // The second window holds, and the file's visit of today keeps, every symptom either recorded.
  RecordedCase today;
  today.today = s.app.Session().Case().today;
  today.SetCasePath(CaseFilePath(s.app.m_szDataPath, "1"));
  today.loadTodayDirect = true;
  ASSERT_TRUE(LoadVisitList(today).ok);
  EXPECT_EQ(today.RecordedCount(), 3u);
  EXPECT_EQ(b.app.Session().Case().RecordedCount(), 3u);
}

TEST_F(DeletedElsewhere, APreviousPatientsEntryOfADeletedPatientLeavesTheList) {
  s.frame->CreatePreviousPatientsMenu();
  SelectPatient(s.app, *s.frame, "2");
  SelectPatient(s.app, *s.frame, "3");
  ASSERT_EQ(s.frame->PreviousRegnos(), (std::vector<std::string>{"2", "3"}));
  DeleteInAnotherProgram(2);
  prompter.Clear();
  const int entries = int(s.frame->PreviousPatientsMenu()->actions().size());
  s.frame->ExecuteCommand(cmd::kFirstPreviousPatient);
  EXPECT_TRUE(Said("no longer in the patient database")) << ::testing::PrintToString(prompter.Texts());
  EXPECT_FALSE(Said("selected."));
  EXPECT_EQ(s.app.Session().Patient().regno, "3") << "the entry opened nobody";
  EXPECT_EQ(int(s.frame->PreviousPatientsMenu()->actions().size()), entries - 1);
  // The other entry still opens its patient.
  s.frame->ExecuteCommand(cmd::kFirstPreviousPatient + 1);
  EXPECT_EQ(s.app.Session().Patient().regno, "3");
}

TEST_F(DeletedElsewhere, CloseOnTheNewPatientFormOfSaveSpeedCaseLeavesThePreviousPatientsFile) {
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");  // a visit of today in her file
  const std::string hers = CaseFile("1");
  s.frame->ExecuteCommand(cmd::kSpeedCase);
  s.app.Workspace().CloseAllViews();
  Record(s.app, "FEAR", "death");
  prompter.Clear();
  prompter.Queue(platform::PromptAnswer::Yes);  // Do you want to save Speed Case?
  runner.Queue([](QDialog& d) {
    d.reject();  // Close
    return d.result();
  });
  s.frame->Commands().UpdateAll();
  s.frame->ExecuteCommand(cmd::kSaveSpeedCase);
  EXPECT_EQ(CaseFile("1"), hers);
  EXPECT_TRUE(s.app.Session().Case().speedCase);
  EXPECT_GE(s.app.Session().Case().RecordedCount(), 1u) << "the speed case stays on screen";
}

TEST_F(DeletedElsewhere, ANewPatientNeverTakesTheNumberOfOneDeletedElsewhere) {
  DeleteInAnotherProgram(6);  // the highest of the sample
  s.app.Session().Patient().physicianId = "1";
  std::string shown;
  runner.Queue([&shown](QDialog& d) {
    auto& dialog = static_cast<CPatientDetailsDlg&>(d);
    dialog.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
    dialog.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
    dialog.OnSave();
    return dialog.result();
  });
  s.frame->ExecuteCommand(cmd::kNewPatient);
  EXPECT_EQ(s.app.Session().Patient().regno, "7");
}
