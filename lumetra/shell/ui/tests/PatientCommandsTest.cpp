/*
 * Runs the patient and physician commands in a main window and checks what they leave in the
 * session, the case files, the settings and the prompts. The fixture gives the data root physician
 * 1 and patient 4 with one recorded visit; tests add further people and files. Scripts for the
 * dialogs and answers to the questions are queued first, in the order in which they will be
 * needed, because a command runs its dialogs before it returns. The commands share one session, so
 * a patient chosen by one is current for the next.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <fstream>

#include "suite/repertory/ui/RepListView.h"
#include "suite/cases/tests/RsyBytes.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/CPrevRecordedSymptomsDlg.h"
#include "suite/patients/ui/CSymptomForwardingDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/PatientCommands.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::testing;

namespace {

// Adds a small patient database and one case file to the shell's test set-up. The scripts queued
// by the helpers run later, inside a command, so what they need is captured by value.
class PatientCommandsTest : public ShellTest {
 protected:
  // The base set-up runs first because the application is used further down. A test that restarts
  // the program calls the base version alone, so that these records are not added twice.
  void SetUp() override {
    ShellTest::SetUp();
    // Opening an output stream creates no directories, so the folder must exist before a case file
    // is written.
    std::filesystem::create_directories(root.Path() / "Patdata");
    {  // the physician the patients belong to
      // The block closes this connection before AddPatient opens its own on the same database.
      platform::db::Database db =
          platform::db::OpenPatientDatabase(root.Path(), platform::db::OpenMode::CreateIfMissing);
      PhysicianRecord r;
      r.iddr = 1;
      r.fname = "Hana";
      r.lname = "Ito";
      CPhySetDao(db).AddNew(r);
    }
    AddPatient(4, "Lena", "Fairholm", "Mrs.");
    using namespace rsytest;
    // A case file is named after the registration number. This one holds a single visit,
    // 01/02/2003, with a single symptom.
    std::ofstream(root.Path() / "Patdata" / "4.rsy", std::ios::binary)
        << kHeader + Block(1, 2, 2003, Record('M', 2, Remedy('3', 5), 2, "[Mervale ][Mind]ANXIETY"));
    // A fixed date for today keeps the tests independent of the clock and apart from the recorded
    // visits.
    app->Session().SetVisitDateToday(CaseDate{14, 12, 2026});
    // The session keeps the physician as text; it has to match the number 1 stored with the
    // patients.
    app->Session().Patient().physicianId = "1";
  }
  // A patient of physician 1.
  void AddPatient(long regNo, const char* first, const char* last, const char* title = "",
                  platform::db::DateTime firstVisit = {}) {
    platform::db::Database db = platform::db::OpenPatientDatabase(root.Path(), platform::db::OpenMode::CreateIfMissing);
    PatientRecord r;
    r.regNo = regNo;
    // Left at its default, the first visit is an empty date.
    r.fstVsDate = firstVisit;
    r.iddr = 1;
    r.title = title;
    r.fname = first;
    r.lname = last;
    CNewDAOPatientSet(db).AddNew(r);
  }
  // Select Patient's dialog takes the first patient; Previous Recorded Symptoms makes the chosen visit the case.
  void QueueChooseFirstPatient() {
    // Picks by position, which is enough while patient 4 is the only one; tests with more patients
    // pick by number.
    runner.Queue([](QDialog& d) {
      suite::SelectListRow(*d.findChild<QTreeView*>("patientList"), 0);
      d.accept();
      return d.result();
    });
  }
  // Select Patient's dialog takes the patient of registration number `regno`.
  void QueueChoosePatient(const QString& regno) {
    runner.Queue([regno](QDialog& d) {
      auto* list = d.findChild<QTreeView*>("patientList");
      // The first column of this list holds the registration number. If no row matches, the dialog
      // is accepted with the selection it already had.
      for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data().toString() == regno) suite::SelectListRow(*list, i);
      d.accept();
      return d.result();
    });
  }
  // Patient 5, whose one visit recorded a cold; returns the symptom's text.
  std::string AddPatientWithACold() {
    using namespace rsytest;
    AddPatient(5, "Tomas", "Wendel");
    // Returned to the caller so that the same text can be looked for in the case or in the bytes
    // of a saved file.
    const std::string cold = "[Mervale ][Generals]COLD";
    std::ofstream(root.Path() / "Patdata" / "5.rsy", std::ios::binary)
        << kHeader + Block(3, 4, 2005, Record('G', 2, Remedy('2', 7), 2, cold));
    return cold;
  }
  // Symptom Forwarding takes patient 5's first symptom with "&Select", then leaves through `leave`.
  void QueueForwardFirstSymptomOf5(void (CSymptomForwardingDlg::*leave)()) {
    // The way out is a pointer to a member, so one script serves Cancel and Open alike.
    runner.Queue([leave](QDialog& d) {
      auto& dlg = static_cast<CSymptomForwardingDlg&>(d);
      auto* patients = d.findChild<QTreeWidget*>("patientList");
      // Here the registration number stands in column 1, unlike in the list of Select Patient.
      for (int i = 0; i < patients->topLevelItemCount(); ++i)
        if (patients->topLevelItem(i)->text(1) == "5") patients->setCurrentItem(patients->topLevelItem(i));
      d.findChild<QListWidget*>("symptomList")->item(0)->setSelected(true);
      // The symptom must be selected before this call, and the case receives it before the dialog
      // is left.
      dlg.OnSelect();
      (dlg.*leave)();
      return d.result();
    });
  }
  // Selects no visit itself, so the one recorded is the visit the dialog has chosen when it opens.
  void QueueRecordChosenVisit() {
    runner.Queue([](QDialog& d) {
      static_cast<CPrevRecordedSymptomsDlg&>(d).OnSymRec();
      return d.result();
    });
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

}  // namespace

TEST_F(PatientCommandsTest, SelectPatientThenPreviousRecordedSymptomsTakesAnEarlierVisitIntoTheCase) {
  RecordedCase& rc = app->Session().Case();
  QueueChooseFirstPatient();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  EXPECT_EQ(app->Session().Patient().regno, "4");
  EXPECT_TRUE(rc.PatientOpen());
  // Opening a patient enters him in the list of previous patients at once, not when he is left.
  EXPECT_EQ(frame->PreviousRegnos(), (std::vector<std::string>{"4"}));
  EXPECT_EQ(rc.visitDates, (std::vector<std::string>{"01/02/2003"}));

  QueueRecordChosenVisit();
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms));
  // One dialog for choosing the patient and one for his earlier visits.
  EXPECT_EQ(runner.Runs(), 2);
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, "[Mervale ][Mind]ANXIETY");
}

TEST_F(PatientCommandsTest, TruncatedCaseFileIsToldKeptAndWrittenWholeAtTheNextSave) {
  using namespace rsytest;
  const std::filesystem::path file = root.Path() / "Patdata" / "4.rsy";
  // Kept as separate pieces, so that both the damaged file and the repaired one can be put
  // together from the same records.
  const std::string anxiety = Record('M', 2, Remedy('3', 5), 2, "[Mervale ][Mind]ANXIETY");
  const std::string vertigo = Record('F', 2, Remedy('2', 7), 2, "[Mervale ][Vertigo]VERTIGO");
  // The cut applies to the block alone and leaves the header whole. It keeps the block's first 10
  // bytes, two complete records and 9 bytes more, so the third record is begun but not finished.
  const std::string truncated =
      kHeader + Block(1, 2, 2003, anxiety + vertigo + anxiety).substr(0, 10 + anxiety.size() + vertigo.size() + 9);
  // Replaces the sound file written by the set-up.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << truncated;
  RecordedCase& rc = app->Session().Case();
  QueueChooseFirstPatient();
  QueueRecordChosenVisit();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_NE(prompter.Texts()[0].find("The case file is damaged."), std::string::npos) << prompter.Texts()[0];
  // The copy must equal the damaged bytes exactly, since the next save writes over the original.
  EXPECT_EQ(platform::ReadFileText(file.string() + ".damaged"), truncated);
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms));
  ASSERT_EQ(rc.RecordedCount(), 2u) << "the symptoms that read whole";

  // Puts a copy of the first symptom in the third place, index 2. The case then has the three
  // records that the file had before it was cut.
  rc.StoreSymptom(2, *rc.recorded[0]);
  // The symptom was stored directly, without a command, so the test marks the case as changed
  // itself.
  rc.todayChanged = true;
  ASSERT_TRUE(app->Session().SaveCase());
  // The case holds the visit of 2003: the save writes that visit, whole, and no visit of today.
  EXPECT_EQ(platform::ReadFileText(file), kHeader + Block(1, 2, 2003, anxiety + vertigo + anxiety));
}

// The patient's case file is a link into another account's file: Record writes nothing there, leaves no lock
// there, and says why.
TEST_F(PatientCommandsTest, ACaseFileLinkedIntoAnotherAccountsFileIsNotWrittenThrough) {
  const std::filesystem::path file = root.Path() / "Patdata" / "4.rsy", home = root.Path() / "home";
  std::filesystem::create_directories(home);
  const std::filesystem::path theirs = home / "notes.rsy";
  // The case file from the set-up becomes the other account's file, and a link takes its old
  // place.
  std::filesystem::rename(file, theirs);
  const std::string before = platform::ReadFileText(theirs);
  std::filesystem::create_symlink(theirs, file);
  // Both the file and its folder change hands, so that a lock or temporary left beside the file
  // would also count. Where no file can be given away, the test is skipped.
  if (!platform::GiveToOtherAccount(theirs) || !platform::GiveToOtherAccount(home)) GTEST_SKIP() << platform::kNoOtherAccount;
  RecordedCase& rc = app->Session().Case();
  QueueChooseFirstPatient();
  QueueRecordChosenVisit();
  // Reading through the link still works: the patient opens and his earlier visit is taken into
  // the case.
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms));
  ASSERT_EQ(rc.RecordedCount(), 1u);
  rc.todayChanged = true;
  // Drops what was said so far, so the last text below belongs to the save.
  prompter.Clear();

  EXPECT_FALSE(app->Session().SaveCase());
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_NE(prompter.Texts().back().find("another account"), std::string::npos) << prompter.Texts().back();
  EXPECT_EQ(platform::ReadFileText(theirs), before);
  std::vector<std::string> inHome;
  for (const auto& entry : std::filesystem::directory_iterator(home)) inHome.push_back(entry.path().filename().string());
  EXPECT_EQ(inHome, std::vector<std::string>{"notes.rsy"}) << "no lock and no temporary beside their file";
  // The link itself must also remain, and not be replaced by a regular file of the same name.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(PatientCommandsTest, NewPatientFromAnEmptySpeedCaseCreatesTheNextPatient) {
  runner.Queue([](QDialog& d) {
    auto& dlg = static_cast<CPatientDetailsDlg&>(d);
    EXPECT_TRUE(dlg.IsNewPatient());
    // The two names are all the script fills in; the rest stays as the dialog proposes it.
    dlg.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
    dlg.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
    dlg.OnSave();
    return dlg.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kNewPatient));
  // Patient 4 has the highest number so far, so the new one becomes 5.
  EXPECT_EQ(app->Session().Patient().regno, "5");
  EXPECT_TRUE(app->Session().Case().PatientOpen());
  EXPECT_FALSE(app->Session().Case().SpeedCase());
  EXPECT_EQ(frame->PreviousRegnos(), (std::vector<std::string>{"5"}));
}

// Every road that opens a patient leaves the session alike: his whole record, first visit too, the number and file
// of the case, and the case his. Each road starts from another patient, so that nothing stays from the one before.
TEST_F(PatientCommandsTest, EveryRoadThatOpensAPatientLeavesTheSessionAlike) {
  // Title and first visit are set here because patient 4 has no first visit; a road that dropped
  // either of them would show in the comparison.
  AddPatient(6, "Tomas", "Wendel", "Mr.", platform::db::DateTime::Date(2024, 6, 1));
  CaseSession& session = app->Session();
  // Flattens the session into strings, read afresh at each call, so that one comparison covers it
  // all and a failure prints both sides. The last string joins the flags of the case: "open" alone
  // means neither a speed case nor a patient being created.
  auto current = [&session] {
    const PatientInfo& p = session.Patient();
    const RecordedCase& rc = session.Case();
    return std::vector<std::string>{p.title, p.firstName, p.middleName, p.lastName, p.regno, p.physicianId,
                                    p.firstVisit, rc.CasePath().filename().string(),
                                    std::string(rc.PatientOpen() ? "open" : "") + (rc.SpeedCase() ? " speed" : "") +
                                        (rc.CreatingPatient() ? " creating" : "")};
  };
  // The first visit is written day first and without leading zeros, so 1 June 2024 becomes
  // 1/6/2024.
  const std::vector<std::string> tomas = {"Mr.", "Tomas", "", "Wendel", "6", "1", "1/6/2024", "6.rsy", "open"};

  QueueChoosePatient("6");
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  EXPECT_EQ(current(), tomas) << "Select Patient";

  // Another patient in between, so that the command below has to bring patient 6 back and cannot
  // pass by leaving him where he was.
  QueueChoosePatient("4");
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  ASSERT_EQ(frame->PreviousRegnos(), (std::vector<std::string>{"6", "4"}));
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kFirstPreviousPatient));
  EXPECT_EQ(current(), tomas) << "Previous Patients";

  // Filled in by the script, because the title and the visit date are the dialog's own proposals
  // and are known only while it is open.
  std::vector<std::string> ada;
  runner.Queue([&ada](QDialog& d) {
    d.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
    d.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
    const QDate visit = d.findChild<QDateEdit*>("visitDatePicker")->date();
    const std::string title = d.findChild<QComboBox*>("titleCombo")->currentText().toStdString();
    ada = {title, "Ada", "", "Quill", "7", "1",
           std::to_string(visit.day()) + "/" + std::to_string(visit.month()) + "/" + std::to_string(visit.year()),
           "7.rsy", "open"};
    static_cast<CPatientDetailsDlg&>(d).OnSave();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kNewPatient));
  EXPECT_EQ(current(), ada) << "New Patient";

  // View Patients changes the current patient's row: the session shows the name saved.
  runner.Queue([](QDialog& d) {
    d.findChild<QLineEdit*>("firstNameEdit")->setText("Adah");
    static_cast<CPatientDetailsDlg&>(d).OnSave();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kViewPatients));
  // The name alone changes; number, file and the other fields must stay as New Patient left them.
  ada[1] = "Adah";
  EXPECT_EQ(current(), ada) << "View Patients";

  // Speed Case is the way back to nobody: no number, no file that a later save could write.
  runner.Queue([](QDialog& d) { return d.reject(), d.result(); });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSpeedCase));
  // Going back to nobody clears the number, the case path and the first visit but keeps physician
  // 1. The flag string starts with a blank because "open" is missing before it.
  EXPECT_EQ(current(), (std::vector<std::string>{"", "Speed Case", "", "", "", "1", "", "", " speed"}));
}

TEST_F(PatientCommandsTest, CancelledDialogsAndPromptsLeaveTheCaseAsTheyShould) {
  using platform::PromptAnswer;
  const std::string saveSpeedCase = "Do you want to save Speed Case?";
  // A row gives the state before the command, the answers to its questions and the number of
  // dialogs to cancel, then the state expected after. One symptom is recorded beforehand, so 0 at
  // the end means the case was cleared and 1 that it was kept.
  const struct {
    const char* what;
    int command;
    bool patientBefore;  // else a speed case with one symptom
    std::vector<PromptAnswer> answers;
    int dialogs;  // run and cancelled
    bool speedCaseAfter, patientOpenAfter;
    std::size_t recordedAfter;
  } cases[] = {
      {"New Patient over a patient", cmd::kNewPatient, true, {}, 1, true, false, 0},
      {"New Patient over a speed case",
       cmd::kNewPatient,
       false,
       {PromptAnswer::No, PromptAnswer::Yes},
       1,
       true,
       false,
       0},
      {"View Patients", cmd::kViewPatients, true, {}, 1, false, true, 1},  // Cancel keeps the patient
      {"Cancel at the question of New Patient", cmd::kNewPatient, false, {PromptAnswer::Cancel}, 0, true, false, 1},
      {"Cancel at the question of Select Patient",
       cmd::kSelectPatient,
       false,
       {PromptAnswer::Cancel},
       0,
       true,
       false,
       1},
      {"Cancel at the question of Speed Case", cmd::kSpeedCase, false, {PromptAnswer::Cancel}, 0, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedCase& rc = app->Session().Case();
    app->Session().ClearCase();
    // The rows share one session, so each sets its own starting state after the case has been
    // cleared.
    if (c.patientBefore)
      app->Session().OpenPatient(app->Session().Patient(), rc.CasePath());
    else
      app->Session().ForgetPatient();
    rc.StoreSymptom(0, {});
    prompter.Clear();
    for (PromptAnswer a : c.answers) prompter.Queue(a);
    // The runner counts over the whole test, so a row compares the difference.
    const int runsBefore = runner.Runs();
    // The comma rejects the dialog first and then returns its result.
    for (int i = 0; i < c.dialogs; ++i) runner.Queue([](QDialog& d) { return d.reject(), d.result(); });
    ASSERT_TRUE(frame->ExecuteCommand(c.command));
    EXPECT_EQ(runner.Runs() - runsBefore, c.dialogs);
    EXPECT_EQ(rc.SpeedCase(), c.speedCaseAfter);
    EXPECT_EQ(rc.PatientOpen(), c.patientOpenAfter);
    EXPECT_EQ(rc.RecordedCount(), c.recordedAfter);
    // The mark of a cancelled question must not outlast the command that asked it.
    EXPECT_FALSE(rc.promptCancelled);
    // Rows without answers must pass without any question; the others must ask about the speed
    // case first. Later questions are not compared.
    EXPECT_EQ(prompter.Texts().empty() ? "" : prompter.Texts().front(), c.answers.empty() ? "" : saveSpeedCase);
  }
}

TEST_F(PatientCommandsTest, SaveSpeedCaseMakesTheSpeedCaseANewPatientsFirstVisit) {
  RecordedCase& rc = app->Session().Case();
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kSaveSpeedCase));  // nothing recorded
  // One empty symptom is enough to make the command available, which it was not a moment ago.
  rc.StoreSymptom(0, {});
  prompter.Queue(platform::PromptAnswer::Yes);
  runner.Queue([](QDialog& d) {
    auto& dlg = static_cast<CPatientDetailsDlg&>(d);
    dlg.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
    dlg.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
    dlg.OnSave();
    return dlg.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSaveSpeedCase));
  EXPECT_FALSE(rc.SpeedCase());
  EXPECT_TRUE(rc.PatientOpen());
  // The recorded symptoms are in the new patient's file by now, so nothing is left to save.
  EXPECT_FALSE(rc.todayChanged);
  EXPECT_EQ(app->Session().Patient().regno, "5");
  EXPECT_GT(std::filesystem::file_size(root.Path() / "Patdata" / "5.rsy"), 8u);
}

TEST_F(PatientCommandsTest, BundoraChoosesPatientsForAPackageWithoutChangingTheCurrentOne) {
  // A mark in the session: had the chosen patient been made current, his name would stand here
  // instead.
  app->Session().Patient().firstName = "Speed Case";
  std::string title;
  runner.Queue([&title](QDialog& d) {
    title = d.windowTitle().toStdString();
    suite::SelectListRow(*d.findChild<QTreeView*>("patientList"), 0);
    d.accept();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kBundora));
  EXPECT_EQ(title, "Select Patient for Bundora");
  EXPECT_EQ(app->Session().Patient().firstName, "Speed Case");
  EXPECT_TRUE(app->Session().Case().SpeedCase());
}

// Another physician chosen while the open patient's symptoms cannot be saved: the physician stays, and so do the
// settings, which a program started meanwhile reads; the user is told.
TEST_F(PatientCommandsTest, APhysicianWhosePatientCannotBeLetGoIsNotWrittenIntoTheSettings) {
  ::setenv("LUMETRA_CONFIG_DIR", root.Path().c_str(), 1);
  {
    // The database exists since the set-up, so it is opened without creating it, and it closes at
    // the end of the block.
    platform::db::Database db = platform::db::OpenPatientDatabase(root.Path(), platform::db::OpenMode::ExistingOnly);
    PhysicianRecord r;
    r.iddr = 2;
    r.fname = "Lev";
    r.lname = "Adler";
    CPhySetDao(db).AddNew(r);
    SetPhysicianPassword(db, 2, "pw2");
  }
  // The settings start with physician 1, so a change written too early would show in the check at
  // the end.
  platform::ProfileFile(platform::SettingsFilePath()).WriteString("Active Physician", "IDDR", "1");
  AddPatientWithACold();
  QueueChoosePatient("4");
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  // Forwarding a symptom and then cancelling leaves patient 4 with an unsaved change, which the
  // change of physician has to save first.
  QueueForwardFirstSymptomOf5(&CSymptomForwardingDlg::reject);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSymptomForwarding));
  ASSERT_TRUE(app->Session().Case().todayChanged);
  const std::filesystem::path lock = root.Path() / "Patdata" / "4.rsy.lock";
  // A lock file may be left from earlier steps, and a directory cannot be created under a name
  // that is in use.
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);  // the case file cannot be written
  prompter.Clear();

  // Row 1 is the second physician.
  runner.Queue([](QDialog& d) {
    d.findChild<QTableWidget*>("physicianList")->selectRow(1);
    d.findChild<QPushButton*>("selectButton")->click();
    return d.result();
  });
  // The password is the right one, so the refusal comes from the case that cannot be saved and not
  // from the login.
  runner.Queue([](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText("pw2");
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPhysician));
  // Session and settings must agree on the old physician, and patient 4 must still be current with
  // his change.
  EXPECT_EQ(app->Session().Patient().physicianId, "1");
  EXPECT_EQ(app->Session().Patient().regno, "4");
  EXPECT_EQ(platform::ProfileFile(platform::SettingsFilePath()).GetString("Active Physician", "IDDR"), "1");
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_EQ(prompter.Texts().back(), kPhysicianNotChanged);
  std::filesystem::remove(lock);
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST_F(PatientCommandsTest, AnotherPhysicianGetsAnEmptyPreviousPatientsPopup) {
  ::setenv("LUMETRA_CONFIG_DIR", root.Path().c_str(), 1);
  {
    platform::db::Database db = platform::db::OpenPatientDatabase(root.Path(), platform::db::OpenMode::ExistingOnly);
    PhysicianRecord r;  // physician 1 is there already
    r.iddr = 2;
    r.fname = "Lev";
    r.lname = "Adler";
    CPhySetDao(db).AddNew(r);
    // Passwords follow the pattern "pw" and number, so the script below can work them out from the
    // row.
    for (long iddr : {1L, 2L}) SetPhysicianPassword(db, iddr, "pw" + std::to_string(iddr));
  }
  frame->CreatePreviousPatientsMenu();
  // The popup entry is made from the session's current patient, so the number is set before the
  // call.
  app->Session().Patient().regno = "4";
  frame->AddPreviousPatient();
  // Kept to show that choosing the same physician again leaves the very same popup, with its one
  // entry.
  QMenu* popup = frame->PreviousPatientsMenu();

  // Queues the list and then the password dialog. Rows count from 0 and physicians from 1, so row
  // 0 types "pw1". A failed assertion in here ends this helper, not the test.
  auto choose = [this](int row) {
    runner.Queue([row](QDialog& d) {
      d.findChild<QTableWidget*>("physicianList")->selectRow(row);
      d.findChild<QPushButton*>("selectButton")->click();
      return d.result();
    });
    runner.Queue([row](QDialog& d) {
      d.findChild<QLineEdit*>("passwordEdit")->setText("pw" + QString::number(row + 1));
      d.findChild<QPushButton*>("okButton")->click();
      return d.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPhysician));
  };
  choose(0);  // the active physician again: the popup stays
  EXPECT_EQ(frame->PreviousPatientsMenu(), popup);
  EXPECT_EQ(popup->actions().size(), 1);
  choose(1);
  EXPECT_EQ(app->Session().Patient().physicianId, "2");
  // A position of 0 means the physician's name begins with the first name stored above.
  EXPECT_EQ(app->Session().m_strPhysician.find("Lev"), 0u);
  // Asked for again, because the change of physician may have replaced the popup kept in the
  // pointer.
  ASSERT_NE(frame->PreviousPatientsMenu(), nullptr);
  EXPECT_TRUE(frame->PreviousPatientsMenu()->actions().isEmpty());
  EXPECT_EQ(platform::ProfileFile(platform::SettingsFilePath()).GetString("Active Physician", "IDDR"), "2");
  EXPECT_TRUE(prompter.Texts().empty());
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST_F(PatientCommandsTest, SelectPatientHidesTheModelessDialogs) {
  // Belongs to the main window and is open before the command starts.
  QDialog modeless(frame.get());
  modeless.show();
  bool hiddenWhileChoosing = false;
  runner.Queue([&](QDialog& d) {
    // Must be read inside the script, since the question is whether the dialog is hidden while the
    // patient is being chosen.
    hiddenWhileChoosing = !modeless.isVisible();
    d.reject();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  EXPECT_TRUE(hiddenWhileChoosing);
}

TEST_F(PatientCommandsTest, SymptomForwardingOpensRubricSelectionOrRepertorises) {
  // Both views are made available beforehand, so that the buttons of the dialog have something to
  // open.
  GiveView(kRepListView);
  GiveView(kRepView);
  // A row names the button pressed, the symptoms already in the case, the view expected with any
  // message, and the changed mark expected. Open with two symptoms leaves the mark set;
  // Repertorise and Cancel with one symptom do not.
  const struct {
    const char* what;
    void (CSymptomForwardingDlg::*press)();
    int symptoms;
    int openedKind;  // 0 none
    std::vector<std::string> said;
    bool changed;  // the case is left marked changed, to be saved before another patient or on closing
  } cases[] = {
      {"Open", &CSymptomForwardingDlg::OnOpen, 0, kRepListView, {}, false},
      {"Open forwarded", &CSymptomForwardingDlg::OnOpen, 2, kRepListView, {}, true},
      {"Repertorise", &CSymptomForwardingDlg::OnRepertorise, 1, kRepView, {}, false},
      {"Repertorise nothing",
       &CSymptomForwardingDlg::OnRepertorise,
       0,
       0,
       {"Symptoms not recorded,so record the symptoms"},
       false},
      {"Cancel", &CSymptomForwardingDlg::reject, 1, 0, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Windows left from the row before would spoil the count of one or none below.
    app->Workspace().CloseAllViews();
    app->Session().ClearCase();
    RecordedCase& rc = app->Session().Case();
    app->Session().OpenPatient(app->Session().Patient(), rc.CasePath());
    // Cleared explicitly, so that a mark found after the command was set by the command.
    rc.todayChanged = false;
    for (int i = 0; i < c.symptoms; ++i) rc.StoreSymptom(i, {});
    prompter.Clear();
    runner.Queue([&c](QDialog& d) {
      (static_cast<CSymptomForwardingDlg&>(d).*c.press)();
      return d.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kSymptomForwarding));
    EXPECT_EQ(OpenWindows(), c.openedKind ? 1 : 0);
    EXPECT_EQ(app->Workspace().Views().Find(c.openedKind) != nullptr, c.openedKind != 0);
    EXPECT_EQ(prompter.Texts(), c.said);
    // Applies to the two Open rows; the picker must be set to open chapters for book views.
    if (auto* picker = app->Workspace().Views().FindAs<RepListView>(kRepListView)) {
      EXPECT_EQ(picker->ChapterUse(), ChapterPickerOpening::kForBookViews);
    }
    EXPECT_EQ(app->Session().Case().todayChanged, c.changed);
  }
}

// "&Select" puts the chosen symptoms into today's case; "&Cancel" leaves them there, so they are today's
// recording and are saved to the case file before another patient is chosen.
TEST_F(PatientCommandsTest, SymptomsForwardedThenCancelledAreSavedBeforeAnotherPatient) {
  const std::string cold = AddPatientWithACold();
  const std::filesystem::path lenasCase = root.Path() / "Patdata" / "4.rsy";
  // The bytes before any command, to show later that the old visits were left as they were.
  const std::string lenasVisits = platform::ReadFileText(lenasCase);
  RecordedCase& rc = app->Session().Case();
  QueueChoosePatient("4");
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  ASSERT_EQ(app->Session().Patient().regno, "4");

  QueueForwardFirstSymptomOf5(&CSymptomForwardingDlg::reject);
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSymptomForwarding));
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, cold);

  // Choosing patient 5 is what makes the session save the case of patient 4.
  QueueChoosePatient("5");
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  EXPECT_EQ(app->Session().Patient().regno, "5");
  const std::string saved = platform::ReadFileText(lenasCase);
  // The old file must be an exact beginning of the new one, and the forwarded symptom is looked
  // for behind it, so that a match in the old visits does not count.
  EXPECT_EQ(saved.substr(0, lenasVisits.size()), lenasVisits);
  EXPECT_NE(saved.find(cold, lenasVisits.size()), std::string::npos) << "the forwarded symptom is today's visit";
}

// Closing the program saves today's changes of a patient's case, as choosing another patient does: symptoms
// forwarded with "&Select" stay today's recording whether the dialog is then cancelled or opened with nothing
// more recorded.
TEST_F(PatientCommandsTest, SymptomsForwardedToAPatientAreSavedWhenTheProgramCloses) {
  const std::string cold = AddPatientWithACold();
  const std::filesystem::path lenasCase = root.Path() / "Patdata" / "4.rsy";
  const std::string lenasVisits = platform::ReadFileText(lenasCase);
  const struct {
    const char* what;
    void (CSymptomForwardingDlg::*leave)();
  } cases[] = {{"Select, then Cancel", &CSymptomForwardingDlg::reject},
               {"Select, then Open", &CSymptomForwardingDlg::OnOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The window goes before the application it works on.
    frame.reset();  // each case in a program just started
    app.reset();
    ShellTest::SetUp();
    // The base set-up starts a new session, so the date and the physician that this fixture adds
    // are set again here. The database and its patients are already on disk.
    app->Session().SetVisitDateToday(CaseDate{14, 12, 2026});
    app->Session().Patient().physicianId = "1";
    GiveView(kRepListView);
    // The round before has saved a visit of today into this file, so the old bytes are put back.
    std::ofstream(lenasCase, std::ios::binary | std::ios::trunc) << lenasVisits;
    QueueChoosePatient("4");
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
    ASSERT_EQ(app->Session().Patient().regno, "4");
    QueueForwardFirstSymptomOf5(c.leave);
    frame->Commands().UpdateAll();
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kSymptomForwarding));
    ASSERT_EQ(app->Session().Case().RecordedCount(), 1u);

    prompter.Clear();
    // Closing the window and then leaving the application follow the order of a normal exit; the
    // file is read after both.
    EXPECT_TRUE(frame->close());
    app->ExitInstance();
    const std::string saved = platform::ReadFileText(lenasCase);
    EXPECT_EQ(saved.substr(0, lenasVisits.size()), lenasVisits);
    EXPECT_NE(saved.find(cold, lenasVisits.size()), std::string::npos) << "the forwarded symptom is today's visit";
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{}) << "a patient's case is saved without a question";
  }
}
