// Two Lumetra windows, or Lumetra and another program, on one sample data root and one patient: what is
// recorded reaches that patient alone. A window whose patient another program deleted writes nothing, says so,
// keeps the symptoms as a speed case; two windows recording today's visit keep each other's symptoms and each
// other's deletions; Previous Patients opens the patient an entry names or nobody; Close on the New Patient form
// of Save Speed Case leaves the previous patient's file alone; a deleted patient's number is never given again.
// Every road that leaves a patient's case (New Patient, Speed Case, Select Patient, the window's close) saves
// today's changes first, or, when the patient is gone, keeps them as a speed case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "ChapterViewsSample.h"
#include "PatientRoads.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/BrokenCommands.h"
#include "suite/records/tests/KilledAt.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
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
  void SelectPatient(CLumetraApp& app, CMainFrame& frame, const QString& regno,
                     const std::function<void()>& whileOpen = {}) {
    roads::SelectPatient(frame, app, runner, regno, whileOpen);
  }
  static void Record(CLumetraApp& app, const char* rubric, const char* narrowing) {
    roads::Record(app, rubric, narrowing);
  }
  // What another program does: deletes the patient's row (with his files, as the patient records program does).
  void DeleteInAnotherProgram(long regNo, bool files = false) {
    roads::DeleteInAnotherProgram(s.app.m_szDataPath, regNo, files);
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
    EXPECT_TRUE(s.app.Session().Case().SpeedCase());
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
  EXPECT_TRUE(s.app.Session().Case().SpeedCase());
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

TEST_F(DeletedElsewhere, NewPatientAndSpeedCaseSaveTheForwardedSymptomsFirst) {
  const struct {
    const char* road;
    int command;
    const char* regno;
  } roads[] = {{"New Patient", cmd::kNewPatient, "1"}, {"Speed Case", cmd::kSpeedCase, "2"}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    SelectPatient(s.app, *s.frame, road.regno);
    ASSERT_GT(roads::ForwardAllAndCancel(*s.frame, s.app, runner, road.regno), 0);
    std::vector<std::string> forwarded;
    for (const SymptomPtr& symptom : s.app.Session().Case().recorded)
      if (symptom) forwarded.push_back(symptom->text);
    if (road.command == cmd::kNewPatient) runner.Queue([](QDialog& d) {
        d.reject();  // Close on the New Patient form
        return d.result();
      });
    s.frame->Commands().UpdateAll();
    s.frame->ExecuteCommand(road.command);
    EXPECT_EQ(roads::TodayInFile(s.app.m_szDataPath, road.regno, s.app.Session().Case().today), forwarded);
  }
}

TEST_F(DeletedElsewhere, AfterThePatientsDeleteNoRoadWritesOrLocksHisFileAndTheSymptomsStay) {
  const struct {
    const char* road;
    int command;
    const char* regno;
  } roads[] = {{"Select Patient", cmd::kSelectPatient, "1"},
               {"New Patient", cmd::kNewPatient, "2"},
               {"Speed Case", cmd::kSpeedCase, "3"}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    s.app.Session().ClearCase();
    SelectPatient(s.app, *s.frame, road.regno);
    const int forwarded = roads::ForwardAllAndCancel(*s.frame, s.app, runner, road.regno);
    ASSERT_GT(forwarded, 0);
    DeleteInAnotherProgram(std::stol(road.regno), true);
    prompter.Clear();
    const int dialogs = runner.Runs();
    s.frame->Commands().UpdateAll();
    s.frame->ExecuteCommand(road.command);
    // Told once, and the change of patient stopped there: the symptoms stay on the screen as a speed case.
    const std::vector<std::string> texts = prompter.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("deleted by another window") != t.npos; }),
              1)
        << ::testing::PrintToString(texts);
    EXPECT_EQ(runner.Runs(), dialogs) << "no dialog of another patient";
    EXPECT_TRUE(s.app.Session().Case().SpeedCase());
    EXPECT_EQ(int(s.app.Session().Case().RecordedCount()), forwarded);
    EXPECT_FALSE(roads::CaseFileOrLockExists(s.app.m_szDataPath, road.regno));
    s.frame->Commands().UpdateAll();
    EXPECT_TRUE(s.frame->Commands().Action(cmd::kSaveSpeedCase)->isEnabled());
  }
}

TEST_F(DeletedElsewhere, ClosingTheWindowAfterThePatientsDeleteAsksAboutTheSpeedCase) {
  SelectPatient(s.app, *s.frame, "1");
  ASSERT_GT(roads::ForwardAllAndCancel(*s.frame, s.app, runner, "1"), 0);
  DeleteInAnotherProgram(1, true);
  prompter.Clear();
  prompter.Queue(platform::PromptAnswer::Ok);   // ... deleted by another window or program ...
  prompter.Queue(platform::PromptAnswer::No);   // Do you want to save Speed Case?
  prompter.Queue(platform::PromptAnswer::Yes);  // ... remove all your recorded Symptoms?
  s.frame->Commands().UpdateAll();
  s.frame->ExecuteCommand(cmd::kExit);
  const std::vector<std::string> expected = {
      "This patient was deleted by another window or program. The recorded symptoms were not saved.",
      "Do you want to save Speed Case?",
      "This action will remove all your recorded Symptoms.\n Do you want to continue?"};
  EXPECT_EQ(prompter.Texts(), expected);
  EXPECT_FALSE(roads::CaseFileOrLockExists(s.app.m_szDataPath, "1"));
}

TEST_F(DeletedElsewhere, ASymptomDeletedInOneWindowStaysDeletedWhenTheOtherRecords) {
  SecondWindow b(s);
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");
  SelectPatient(b.app, *b.frame, "1");
  ASSERT_EQ(b.app.Session().Case().RecordedCount(), 1u);
  // The second window deletes it in the Recorded Symptoms List.
  prompter.Queue(platform::PromptAnswer::Yes);  // Do you want to Delete ...?
  runner.Queue([](QDialog& d) {
    d.findChild<QListWidget*>("symptomList")->setCurrentRow(0);
    d.findChild<QPushButton*>("deleteButton")->click();
    d.accept();
    return d.result();
  });
  b.frame->Commands().UpdateAll();
  b.frame->ExecuteCommand(cmd::kSymptomList);
  ASSERT_EQ(b.app.Session().Case().RecordedCount(), 0u);
  prompter.Clear();
  Record(s.app, "FEAR", "death");
  const std::vector<std::string> today = roads::TodayInFile(s.app.m_szDataPath, "1", s.app.Session().Case().today);
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today[0].find("ANGER"), std::string::npos) << today[0];
  EXPECT_EQ(s.app.Session().Case().RecordedCount(), 1u) << "the first window lost it too";
  EXPECT_TRUE(Said("deleted there are deleted from this case too")) << ::testing::PrintToString(prompter.Texts());
}

TEST_F(DeletedElsewhere, RecordWithTheDatabaseBusySaysWhy) {
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");
  const std::string before = CaseFile("1");
  {
    platform::db::Database holder =
        platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
    holder.Exec("BEGIN IMMEDIATE");  // another program is writing
    prompter.Clear();
    Record(s.app, "FEAR", "death");
    holder.Exec("ROLLBACK");
  }
  EXPECT_TRUE(Said("The recorded symptoms could not be saved.\nThe database is in use by another program."))
      << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(CaseFile("1"), before);
  EXPECT_EQ(s.app.Session().Case().RecordedCount(), 2u) << "nothing is lost";
}

// The patient records program restores Lena from a backup without a visit of today while this window holds her
// case: the next Record writes nothing back, says why, and lets the patient go with the symptoms as a speed case.
TEST_F(DeletedElsewhere, ARecordAfterAnotherProgramRestoredThePatientWritesNothingBack) {
  platform::TempDir backups;
  const BackupChoice lena{BackupScope::SelectedPatients, 1, {1}};
  {
    platform::db::Database db =
        platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
    TakeBackup(db, s.app.m_szDataPath, backups.Path(), lena);
  }
  const std::string backedUp = CaseFile("1");
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");
  ASSERT_NE(CaseFile("1"), backedUp);
  {
    platform::db::Database db =
        platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
    RestoreBackup(db, s.app.m_szDataPath, backups.Path(), lena, [](const ReplaceQuestion&) { return true; });
  }
  ASSERT_EQ(CaseFile("1"), backedUp);
  prompter.Clear();
  Record(s.app, "FEAR", "death");
  EXPECT_EQ(CaseFile("1"), backedUp) << "the visit the restore took away is not written back";
  EXPECT_TRUE(Said("case file was replaced by another window or program"))
      << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(s.app.Session().Patient().regno, "") << "he is current no more";
  EXPECT_TRUE(s.app.Session().Case().SpeedCase());
  EXPECT_EQ(s.app.Session().Case().RecordedCount(), 2u) << "what was recorded stays on screen";
}

namespace {

// The answers to Select Physician when it shows: the physician of `row`, with his password.
void QueuePhysicianChoice(DeletedElsewhere& t, int row, const char* password) {
  t.runner.Queue([row](QDialog& d) {
    d.findChild<QTableWidget*>("physicianList")->selectRow(row);
    d.findChild<QPushButton*>("selectButton")->click();
    return d.result();
  });
  t.runner.Queue([password](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText(password);
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  });
}

// Patient > Select Physician, choosing the physician of `row` with his password.
void ChoosePhysician(DeletedElsewhere& t, int row, const char* password) {
  QueuePhysicianChoice(t, row, password);
  t.s.frame->Commands().UpdateAll();
  ASSERT_TRUE(t.s.frame->ExecuteCommand(cmd::kSelectPhysician));
}

void AddPhysicianWithPassword(const std::filesystem::path& root, long iddr, const char* first, const char* password) {
  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
  PhysicianRecord r;
  r.iddr = iddr;
  r.fname = first;
  r.lname = "Later";
  CPhySetDao(db).AddNew(r);
  SetPhysicianPassword(db, iddr, password);
}

}  // namespace

// Dr. 1 has Lena open; Select Physician, Dr. 9: her case goes, and nothing more is written to her file.
TEST_F(DeletedElsewhere, SelectPhysicianLetsGoOfTheLastPhysiciansPatient) {
  AddPhysicianWithPassword(s.app.m_szDataPath, 9, "Nine", "pw9");
  SelectPatient(s.app, *s.frame, "1");
  Record(s.app, "ANGER", "viol");
  const std::string saved = CaseFile("1");
  ChoosePhysician(*this, 1, "pw9");
  EXPECT_EQ(s.app.Session().Patient().physicianId, "9");
  EXPECT_EQ(s.app.Session().Patient().regno, "");
  EXPECT_FALSE(s.app.Session().Case().PatientOpen());
  Record(s.app, "FEAR", "death");
  EXPECT_EQ(CaseFile("1"), saved) << "Dr. 9 writes nothing to Dr. 1's patient";
}

// The window logged in as Dr. 1, with Lena in hand; another program deletes him and gives his number to a new
// physician with a password: each physician-scoped list or open of the window shows nothing of the new one's, says
// why, lets the patient go and asks for a physician.
TEST_F(DeletedElsewhere, AWindowsPhysicianIsTheRowItLoggedInAs) {
  AddPhysicianWithPassword(s.app.m_szDataPath, 9, "Nine", "pw9");
  const struct {
    const char* road;
    int command;
  } roads[] = {{"Select Patient", cmd::kSelectPatient},
               {"Previous Patients", cmd::kFirstPreviousPatient},
               {"View Patients", cmd::kViewPatients},
               {"Symptom Forwarding", cmd::kSymptomForwarding}};
  const char* password = "sample42";
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    ChoosePhysician(*this, 0, password);
    ASSERT_EQ(s.app.Session().Patient().physicianId, "1");
    {
      platform::db::Database db =
          platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
      db.Exec("INSERT OR IGNORE INTO \"PBNEW\" (\"REG_NO\", \"IDDR\", \"FNAME\") VALUES (1, 1, 'Lena')");
    }
    SelectPatient(s.app, *s.frame, "1");
    ASSERT_EQ(s.frame->PreviousRegnos(), std::vector<std::string>{"1"});
    {
      platform::db::Database db =
          platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
      ASSERT_EQ(DeletePhysician(db, s.app.m_szDataPath, 1), "");
    }
    AddPhysicianWithPassword(s.app.m_szDataPath, 1, "Xeno", "xeno9");
    password = "xeno9";
    prompter.Clear();
    runner.Queue([](QDialog& d) {  // Select Physician: Cancel
      d.reject();
      return d.result();
    });
    const std::size_t shown = runner.ClassNames().size();
    s.frame->Commands().UpdateAll();
    s.frame->ExecuteCommand(road.command);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kActivePhysicianGone});
    ASSERT_EQ(runner.ClassNames().size(), shown + 1);
    EXPECT_EQ(runner.ClassNames().back(), "suite::CSelectPhysicianDlg") << "no patient list or form";
    EXPECT_EQ(s.app.Session().Patient().physicianId, "");
    EXPECT_EQ(s.app.Session().Patient().regno, "") << "his patient is let go";
  }
}

// The same Previous Patients entry clicked in its popup, and another physician chosen in the Select Physician it
// leads to: the popup is rebuilt empty while its own click is handled; the old one is deleted only once the click
// is over (the menu's own code still uses it after the entry's handler returns).
TEST_F(DeletedElsewhere, APreviousPatientsEntryClickedInItsPopupMayLeadToAnotherPhysician) {
  AddPhysicianWithPassword(s.app.m_szDataPath, 9, "Nine", "pw9");
  s.frame->CreatePreviousPatientsMenu();
  ChoosePhysician(*this, 0, "sample42");
  SelectPatient(s.app, *s.frame, "1");
  {
    platform::db::Database db =
        platform::db::OpenPatientDatabase(s.app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
    ASSERT_EQ(DeletePhysician(db, s.app.m_szDataPath, 1), "");
  }
  AddPhysicianWithPassword(s.app.m_szDataPath, 1, "Xeno", "xeno9");
  QPointer<QMenu> popup = s.frame->PreviousPatientsMenu();
  ASSERT_EQ(popup->actions().size(), 1);
  QAction* entry = popup->actions().front();
  QueuePhysicianChoice(*this, 1, "pw9");
  prompter.Clear();
  s.frame->Commands().UpdateAll();
  popup->popup(QPoint(20, 20));
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
  ASSERT_FALSE(popup.isNull()) << "the popup whose entry was clicked outlives the click";
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kActivePhysicianGone});
  EXPECT_EQ(s.app.Session().Patient().physicianId, "9");
  EXPECT_EQ(s.app.Session().Patient().regno, "");
  ASSERT_NE(s.frame->PreviousPatientsMenu(), popup.data()) << "rebuilt";
  EXPECT_TRUE(s.frame->PreviousPatientsMenu()->actions().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(popup.isNull()) << "the old popup goes once its click is over";
}

// A deletion of Tobin in another program was killed after it set his case file aside: the Previous Patients entry
// undoes it first, says so, and opens him with his file back.
TEST_F(DeletedElsewhere, APreviousPatientsEntryUndoesADeletionBrokenOffFirst) {
  s.frame->CreatePreviousPatientsMenu();
  SelectPatient(s.app, *s.frame, "2");
  Record(s.app, "ANGER", "viol");
  const std::string saved = CaseFile("2");
  SelectPatient(s.app, *s.frame, "3");
  ASSERT_EQ(s.frame->PreviousRegnos(), (std::vector<std::string>{"2", "3"}));
  const std::filesystem::path root = s.app.m_szDataPath;
  ASSERT_TRUE(KilledWhen(
      root, [&root](platform::db::Database& db) { ASSERT_EQ(DeletePatient(db, root, 2), ""); },
      [&root](const char* where) {
        return std::strcmp(where, "file set aside") == 0 && !std::filesystem::exists(CaseFilePath(root, "2"));
      }));
  ASSERT_FALSE(std::filesystem::exists(CaseFilePath(root, "2")));
  prompter.Clear();
  s.frame->ExecuteCommand(cmd::kFirstPreviousPatient);
  EXPECT_TRUE(Said(kDeletionUndone)) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(s.app.Session().Patient().regno, "2");
  EXPECT_EQ(CaseFile("2"), saved);
  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
  EXPECT_EQ(FinishBrokenCommands(db, root), "") << "nothing left for the next start";
}

// The same broken-off deletion met by the save of View Patients' form, opened before it: the save undoes the
// deletion first, says so, and writes what was typed over his row as it came back.
TEST_F(DeletedElsewhere, ThePatientFormsSaveUndoesADeletionBrokenOffMeanwhileFirst) {
  SelectPatient(s.app, *s.frame, "2");
  const std::string saved = CaseFile("2");
  const std::filesystem::path root = s.app.m_szDataPath;
  bool accepted = false;
  runner.Queue([&](QDialog& d) {
    auto& dialog = static_cast<CPatientDetailsDlg&>(d);
    dialog.findChild<QLineEdit*>("lastNameEdit")->setText("Renamed");
    EXPECT_TRUE(KilledWhen(
        root, [&root](platform::db::Database& db) { ASSERT_EQ(DeletePatient(db, root, 2), ""); },
        [&root](const char* where) {
          return std::strcmp(where, "file set aside") == 0 && !std::filesystem::exists(CaseFilePath(root, "2"));
        }));
    prompter.Clear();
    dialog.OnSave();
    accepted = dialog.result() == QDialog::Accepted;
    return dialog.result();
  });
  s.frame->ExecuteCommand(cmd::kViewPatients);
  EXPECT_TRUE(Said(kDeletionUndone)) << ::testing::PrintToString(prompter.Texts());
  EXPECT_TRUE(accepted) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(CaseFile("2"), saved);
  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
  const std::optional<PatientRecord> row = CNewDAOPatientSet(db).SelectFirst(PatientFilter::ByRegNo(2));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->lname, "Renamed");
  EXPECT_EQ(FinishBrokenCommands(db, root), "");
}

// Save Speed Case in a window logged in as Dr. 1; while its New Patient form is open another program deletes him
// and gives his number to a new physician: the form adds nobody under the new one, says why, keeps what was typed
// and asks for a physician.
TEST_F(DeletedElsewhere, SaveSpeedCaseUnderAPhysicianDeletedAndHisNumberGivenAgainAddsNoPatient) {
  ChoosePhysician(*this, 0, "sample42");
  ASSERT_EQ(s.app.Session().Patient().physicianId, "1");
  s.frame->ExecuteCommand(cmd::kSpeedCase);
  s.app.Workspace().CloseAllViews();
  Record(s.app, "FEAR", "death");
  prompter.Clear();
  prompter.Queue(platform::PromptAnswer::Yes);  // Do you want to save Speed Case?
  const std::filesystem::path root = s.app.m_szDataPath;
  std::string kept;
  runner.Queue([&kept, root](QDialog& d) {  // the New Patient form: typed, and meanwhile Dr. 1 goes
    auto& dialog = static_cast<CPatientDetailsDlg&>(d);
    dialog.findChild<QLineEdit*>("firstNameEdit")->setText("Ulf");
    dialog.findChild<QLineEdit*>("lastNameEdit")->setText("Brand");
    {
      platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
      EXPECT_EQ(DeletePhysician(db, root, 1), "");
    }
    AddPhysicianWithPassword(root, 1, "Xeno", "xeno9");
    dialog.OnSave();
    kept = dialog.findChild<QLineEdit*>("firstNameEdit")->text().toStdString();
    d.reject();
    return d.result();
  });
  runner.Queue([](QDialog& d) {  // Select Physician: Cancel
    d.reject();
    return d.result();
  });
  s.frame->Commands().UpdateAll();
  s.frame->ExecuteCommand(cmd::kSaveSpeedCase);
  EXPECT_TRUE(Said(kPhysicianDeletedElsewhere)) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(kept, "Ulf");
  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
  EXPECT_TRUE(CNewDAOPatientSet(db).Select(PatientFilter::ByPhysician(1)).empty()) << "nothing added for Xeno";
  EXPECT_TRUE(s.app.Session().Case().SpeedCase()) << "the symptoms stay as a speed case";
}
