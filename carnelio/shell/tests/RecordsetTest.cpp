/*
 * Writes rows through the patient, visit, diagnosis, report and settings recordsets and reads them
 * back, then deletes whole patients and physicians together with their files. The first four tests
 * fill the tables they need themselves; the deletion tests share a fixture with two physicians and
 * three patients, and compare a text of row counts before and after. Failures are provoked with a
 * file standing where a folder is needed, a trigger that refuses a delete, and a limit on file
 * size. Two of those tests run the failing deletion first and then the working one on the same
 * data, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "platform/base/tests/FileSizeLimit.h"
#include "suite/patients/CDiagSet.h"
#include "carnelio/shell/CGenInfoRS.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "suite/records/CRepInfoRS.h"
#include "suite/records/RecordDeletion.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/tests/PatientDbFixture.h"

using namespace carnelio;
using namespace suite;
using platform::db::DateTime;

namespace {

// Without a condition the clause is WHERE 1, which counts the whole table. Both texts are pasted
// into the statement as they are, so they must be valid SQL; -1 means that no row came back.
int Rows(platform::db::Database& db, const std::string& table, const std::string& where = "1") {
  auto st = db.Prepare("SELECT count(*) FROM " + table + " WHERE " + where);
  return st.Step() ? int(st.ColumnInt(0)) : -1;
}

}  // namespace

// Numbers deleted with their rows are not given again.
TEST_F(PatientDbTest, ANewReportTakesTheHighestNumberEverGivenPlusOne) {
  // Counts from 1 up to 99, which covers patient 9 of the existing reports and patient 3 of the
  // new ones.
  Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
            "INSERT INTO PBNEW (REG_NO, IDDR) SELECT i, 1 FROM n");  // the rows' patients
  struct Case {
    std::vector<long> existing;
    long expected;
  } cases[] = {{{}, 1}, {{5, 2}, 6}, {{1}, 7}};
  // The cases depend on their order, as the highest number given carries over. The first gives 1;
  // the second sees 5 and gives 6; the third finds only 1 in the table but still gives 7, because
  // 6 was given before.
  for (const Case& c : cases) {
    Db().Exec("DELETE FROM REPORTS");
    for (long id : c.existing) Db().Exec("INSERT INTO REPORTS (REG_NO, RPT_ID) VALUES (9, " + std::to_string(id) + ")");
    ReportRecord report{3, 0, DateTime::Date(2024, 5, 1), "Bill", "first visit"};
    long id = CRepInfoRS(Db()).AddNewWithNextId(report);
    EXPECT_EQ(id, c.expected);
    // The record was built with number 0, so it takes the returned one before it is compared with
    // the stored row.
    report.rptId = id;
    EXPECT_EQ(CRepInfoRS(Db()).SelectById(id), report);
  }
  // Each round emptied the table first, so 7 is the only report patient 3 still has.
  CRepInfoRS(Db()).Delete(7);
  EXPECT_TRUE(CRepInfoRS(Db()).Select(3).empty());
}

TEST_F(PatientDbTest, TwoVisitsOnOneDateAreTwoRowsReadBackByTheirNumber) {
  Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
            "INSERT INTO PBNEW (REG_NO, IDDR) SELECT i, 1 FROM n");  // the rows' patients
  suite::CFollowRec follow(Db());
  // The number is left at 0 here, and AddNew returns the one the row was given. The same visit is
  // added twice, so nothing but that number tells the two rows apart.
  suite::FollowUpVisit visit{0,     4,    DateTime::Date(2024, 3, 1), "headache : worse at night", "Bell", "A",
                               "30C", "TDS"};
  long first = follow.AddNew(visit);
  long second = follow.AddNew(visit);
  EXPECT_NE(first, second);
  visit.flwid = second;
  EXPECT_EQ(follow.SelectById(second), visit);
  visit.prescn = "Bry";
  EXPECT_TRUE(follow.Update(visit));
  std::vector<suite::FollowUpVisit> visits = follow.Select(4);
  ASSERT_EQ(visits.size(), 2u);
  // The update reached only the row with the number it carried; the first visit, alike in all
  // else, keeps its old prescription.
  EXPECT_EQ(visits[0].prescn, "Bell");
  EXPECT_EQ(visits[1], visit);
}

TEST_F(PatientDbTest, ReportSettingsStartWithEverySwitchOnAndKeepEveryColumnApart) {
  // Only the physician's number is written, so the other columns take the table's own defaults.
  // These must agree with the defaults of a fresh ReportSettings, or the comparison below fails.
  Db().Exec("INSERT INTO REPGENINFO (IDDR) VALUES (4)");
  ReportSettings fresh;
  fresh.iddr = 4;
  EXPECT_EQ(CGenInfoRS(Db()).SelectByPhysician(4), fresh);

  // The texts all differ from one another, so two text columns mixed up in saving or loading would
  // show in the comparison.
  ReportSettings s = fresh;
  s.prescTitle = "Rx";
  s.signPhyName = "A. Darrow";
  s.header = false;
  s.headRegNo = "MH-1234";
  s.conTime = false;
  s.headConTime = "9-1";
  s.footer = false;
  s.fax = false;
  s.footFax = "0161";
  s.web = false;
  s.footWeb = "example.org";
  Db().Exec("INSERT INTO PHYSIDAT (IDDR) VALUES (4)");
  // A row for physician 4 exists already, so both saves must replace it; the count of 1 below
  // shows that neither added another.
  CGenInfoRS(Db()).Save(s, {4});
  CGenInfoRS(Db()).Save(s, {4});
  EXPECT_EQ(CGenInfoRS(Db()).SelectByPhysician(4), s);
  EXPECT_EQ(Rows(Db(), "REPGENINFO"), 1);
  // A physician without a row gives an empty result, not default settings.
  EXPECT_FALSE(CGenInfoRS(Db()).SelectByPhysician(5));
}

TEST_F(PatientDbTest, MoreInfoHoldsOneRowPerPatientAndDiagnosesSortAsAsked) {
  Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
            "INSERT INTO PBNEW (REG_NO, IDDR) SELECT i, 1 FROM n");  // the rows' patients
  MoreInfoRecord info{7,       "Baker",       "", "Vegetarian", DateTime::Date(2024, 1, 2), "O-12", DateTime{}, "",
                      "notes", "a.wav:b.wav", "", "x.png"};
  CMoreInfoRS(Db()).Save(info);
  // The second save differs in the diet alone, so reading it back shows that the later record
  // replaced the earlier one.
  info.diet = "Vegan";
  CMoreInfoRS(Db()).Save(info);
  EXPECT_EQ(CMoreInfoRS(Db()).SelectByRegNo(7), info);
  EXPECT_EQ(Rows(Db(), "MOREINFO"), 1);

  CDiagSet diagnoses(Db());
  Db().Exec("INSERT INTO PHYSIDAT (IDDR) VALUES (1), (2)");  // the rows' physicians
  // The rows go in as January, March, February, with names that are not alphabetical in that order
  // either. Each sort below therefore gives a sequence that the plain order of adding could not.
  diagnoses.AddNew({7, 1, DateTime::Date(2024, 1, 5), "Coryza", "Ars"}, {1});
  diagnoses.AddNew({7, 2, DateTime::Date(2024, 3, 5), "Asthma", "Ant-t"}, {2});
  diagnoses.AddNew({7, 1, DateTime::Date(2024, 2, 5), "Eczema", "Sulph"}, {1});
  auto diag1 = [](const std::vector<DiagnosisRecord>& rows) {
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(r.diag1);
    return texts;
  };
  using V = std::vector<std::string>;
  // Without a sort the rows come as they were added, from both physicians.
  EXPECT_EQ(diag1(diagnoses.Select(7)), (V{"Coryza", "Asthma", "Eczema"}));
  // Physician 1 has only Coryza in January and Eczema in February, so the latest date first puts
  // Eczema ahead.
  EXPECT_EQ(diag1(diagnoses.Select(7, 1, DiagnosisSort::VisitDateDesc)), (V{"Eczema", "Coryza"}));
  // No physician given means no filter, so Asthma of physician 2 is in the list again.
  EXPECT_EQ(diag1(diagnoses.Select(7, std::nullopt, DiagnosisSort::DiagnosisDesc)), (V{"Eczema", "Coryza", "Asthma"}));
}

// Patients 10 and 11 belong to physician 1 and patient 20 to physician 2, each with one row in
// every patient table. The password, report settings and backup rows exist for physician 1 only. A
// deletion can thus be checked both for what it removes and for what it must leave to the others.
class RecordDeletionTest : public PatientDbTest {
 protected:
  RecordDeletionTest() {
    AddPhysician(1, "Anselm", "", "Darrow");
    AddPhysician(2, "Pellam", "", "Oster");
    for (auto [regNo, iddr] : {std::pair{10L, 1L}, {11L, 1L}, {20L, 2L}}) {
      suite::PatientRecord patient;
      patient.regNo = regNo;
      patient.iddr = iddr;
      // The patient's row goes in before the rows that refer to him.
      suite::CNewDAOPatientSet(Db()).AddNew(patient);
      MoreInfoRecord info;
      info.regNo = regNo;
      CMoreInfoRS(Db()).Save(info);
      suite::FollowUpVisit visit;
      visit.regNo = regNo;
      suite::CFollowRec(Db()).AddNew(visit);
      DiagnosisRecord diagnosis;
      diagnosis.regNo = regNo;
      diagnosis.iddr = iddr;
      CDiagSet(Db()).AddNew(diagnosis, {iddr});
      ReportRecord report;
      report.regNo = regNo;
      CRepInfoRS(Db()).AddNewWithNextId(report);
    }
    AddStoredPassword(1, "");
    Db().Exec("INSERT INTO REPGENINFO (IDDR) VALUES (1)");
    Db().Exec("INSERT INTO BACKREST (IDDR) VALUES (1)");
  }

  // The rows left of every table, in one text.
  std::string Left() {
    // Holds counts only, so a changed row with the same count would not show. Every entry ends in
    // a space, the last one too, and the expected texts must do the same.
    std::string text;
    for (const char* table :
         {"PBNEW", "MOREINFO", "FOLLOW", "CASEANL", "REPORTS", "PHYSIDAT", "PHYSIPWD", "REPGENINFO", "BACKREST"})
      text += std::string(table) + "=" + std::to_string(Rows(Db(), table)) + " ";
    return text;
  }
};

// A file that cannot be set aside (here: the folder of pending deletions cannot be made) stops the deletion with
// that file's message; every row and file stays.
TEST_F(RecordDeletionTest, AFileThatCannotBeSetAsideIsReportedAndEveryRowStays) {
  namespace fs = std::filesystem;
  // Both deletions have the same signature, so one loop can run them through a function pointer.
  struct Case {
    const char* name;
    std::string (*deletion)(platform::db::Database&, const fs::path&, long);
    long number;
    const char* message;
  } cases[] = {{"patient", DeletePatient, 10, "Unable to delete case record file. Delete Failed."},
               {"physician", DeletePhysician, 1, "Unable to delete one of the files. Delete Physician Failed."}};
  const fs::path patdata = Root() / "Patdata";
  fs::create_directories(patdata);
  const std::string all = Left();
  for (const Case& c : cases) {
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the deletion starts. Patient 10 belongs to physician 1, so this file concerns both
    // cases.
    std::ofstream(patdata / "10.cas") << "content";
    // A plain file at the folder's path makes creating the folder fail whatever rights the test
    // runs with; taking away write permission would not stop root.
    std::ofstream(PendingDeletionFolder(Root())) << "not a folder";
    EXPECT_EQ(c.deletion(Db(), Root(), c.number), c.message) << c.name;
    EXPECT_EQ(Left(), all) << c.name;
    EXPECT_TRUE(fs::exists(patdata / "10.cas")) << c.name;
  }
}

// Deleting a physician keeps no file open for each file of his patients: with few files left to open, a
// physician of many patients still goes, with every file of theirs and what killed saves left beside them.
TEST_F(RecordDeletionTest, APhysicianOfManyPatientsGoesWithFewFilesLeftToOpen) {
  namespace fs = std::filesystem;
  const fs::path patdata = Root() / "Patdata";
  fs::create_directories(patdata);
  // Sixty patients with two files each, more than the limit set below would allow to be open at
  // once.
  for (long regNo = 100; regNo < 160; ++regNo) {
    suite::PatientRecord patient;
    patient.regNo = regNo;
    patient.iddr = 2;
    suite::CNewDAOPatientSet(Db()).AddNew(patient);
    std::ofstream(patdata / (std::to_string(regNo) + ".rsy")) << "case";
    std::ofstream(patdata / ("." + std::to_string(regNo) + ".rsy.tmpA1b2")) << "what a killed save left";
  }
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Only the soft limit is lowered. The hard limit is kept as it was, so the test can raise the
  // soft one again afterwards.
  rlimit low = saved;
  // Counts the descriptors open now, with the one that lists the folder itself, and leaves about
  // 40 more. Holding one file open for each of the 60 patients would run out.
  low.rlim_cur = rlim_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()) + 40);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  // The result is kept and checked only after the old limit is back, so that a low limit cannot
  // disturb the checks themselves.
  const std::string message = DeletePhysician(Db(), Root(), 2);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(message, "");
  // Patient 20 and the sixty new ones belong to physician 2 and go; 10 and 11 remain.
  EXPECT_EQ(Rows(Db(), "PBNEW"), 2) << "the other physician's two patients stay";
  for (long regNo = 100; regNo < 160; ++regNo) {
    EXPECT_FALSE(fs::exists(patdata / (std::to_string(regNo) + ".rsy"))) << regNo;
    // The test makes no lock files, so one found here would have been left by the deletion.
    EXPECT_FALSE(fs::exists(patdata / (std::to_string(regNo) + ".rsy.lock"))) << regNo;
    EXPECT_FALSE(fs::exists(patdata / ("." + std::to_string(regNo) + ".rsy.tmpA1b2"))) << regNo;
  }
}

TEST_F(RecordDeletionTest, APatientsFilesGoAfterTheCommitAndComeBackWhenItFails) {
  namespace fs = std::filesystem;
  const fs::path patdata = Root() / "Patdata";
  fs::create_directories(patdata / "Media");
  fs::create_directories(patdata / "Reports");
  // Saving replaces the row the fixture made for patient 10, so the number of rows does not
  // change.
  MoreInfoRecord mine;
  mine.regNo = 10;
  mine.video = "a.avi";
  // Names are separated by colons. The text has an empty name in the middle and one at the end,
  // and a name that leads out of the Media folder to Patdata/escape.txt, which must not be
  // deleted.
  mine.image = "b.jpg:shared.jpg::../escape.txt:";
  CMoreInfoRS(Db()).Save(mine);
  MoreInfoRecord other;
  other.regNo = 11;
  // The other patient names the shared file as a sound while patient 10 has it as an image, so the
  // check for use by others must look across the columns.
  other.sound = "shared.jpg";
  CMoreInfoRS(Db()).Save(other);
  // The report's file is named after its number, so the number is read while the row still exists.
  const long report = CRepInfoRS(Db()).Select(10).at(0).rptId;
  const std::vector<fs::path> going = {patdata / "Media" / "a.avi", patdata / "Media" / "b.jpg",
                                       patdata / "Reports" / (std::to_string(report) + ".rep"), patdata / "10.cas",
                                       patdata / "10.rsy", patdata / "10.rsy.lock"};
  const std::vector<fs::path> staying = {patdata / "Media" / "shared.jpg", patdata / "escape.txt", patdata / "11.cas",
                                         patdata / "11.rsy.lock"};
  for (const auto& files : {going, staying})
    for (const fs::path& file : files) std::ofstream(file) << "content";
  // An empty column adds no name, and the others follow in the order of the arguments.
  EXPECT_EQ(MediaNames("", "a.avi", "b.jpg:c.jpg"), (std::vector<std::string>{"a.avi", "b.jpg", "c.jpg"}));

  // A statement refused after the files were set aside: every row and every file stays.
  const std::string all = Left();
  // The trigger fires for each row about to be deleted, and patient 10 has one report, so the
  // deletion is refused part of the way through.
  Db().Exec("CREATE TRIGGER refuse BEFORE DELETE ON REPORTS BEGIN SELECT RAISE(ABORT, 'locked'); END");
  const std::string message = DeletePatient(Db(), Root(), 10);
  EXPECT_TRUE(message.ends_with("\nUnable to proceed.")) << message;
  EXPECT_EQ(Left(), all);
  for (const fs::path& file : going) EXPECT_TRUE(fs::exists(file)) << file;
  // Once the files are back in place the folder of pending deletions is gone as well, so nothing
  // is left to finish later.
  EXPECT_FALSE(fs::exists(PendingDeletionFolder(Root())));
  {  // a record of the deletion that cannot be written says the system's reason (a full disk says so)
    // With a limit of 0 no file can take even one byte. The limit holds until the end of this
    // block, so the later deletion can write again.
    const platform::FileSizeLimit limit(0);
    const std::string why = DeletePatient(Db(), Root(), 10);
    EXPECT_NE(why.find("\n(File too large)"), std::string::npos) << why;
  }
  EXPECT_EQ(Left(), all);
  for (const fs::path& file : going) EXPECT_TRUE(fs::exists(file)) << file;

  Db().Exec("DROP TRIGGER refuse");
  EXPECT_EQ(DeletePatient(Db(), Root(), 10), "");
  // Patients 11 and 20 keep one row in each patient table, and the physicians' tables are
  // untouched.
  EXPECT_EQ(Left(), "PBNEW=2 MOREINFO=2 FOLLOW=2 CASEANL=2 REPORTS=2 PHYSIDAT=2 PHYSIPWD=1 REPGENINFO=1 BACKREST=1 ");
  for (const fs::path& file : going) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : staying) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(PendingDeletionFolder(Root())));
}

TEST_F(RecordDeletionTest, APhysiciansFilesGoWithHisPatientsAndComeBackWhenItFails) {
  namespace fs = std::filesystem;
  const fs::path patdata = Root() / "Patdata";
  fs::create_directories(patdata / "Media");
  fs::create_directories(patdata / "Reports");
  // Patient 10 has only video and image names; 11 shares one with 10, 20 (the other physician's) one with 11.
  MoreInfoRecord info;
  info.regNo = 10;
  // The file both.jpg is named by patients 10 and 11, who go together, so it goes too. The file
  // kept.jpg is also named by patient 20 of the other physician and has to stay.
  info.video = "a.avi:both.jpg";
  info.image = ":../escape.txt:";
  CMoreInfoRS(Db()).Save(info);
  // Clears the names of the patient before, which would otherwise be saved for this one as well.
  info = {};
  info.regNo = 11;
  info.image = "both.jpg:kept.jpg";
  CMoreInfoRS(Db()).Save(info);
  info = {};
  info.regNo = 20;
  info.sound = "kept.jpg";
  CMoreInfoRS(Db()).Save(info);
  // Looks the number up in the database, so it works only while the patient's report row exists.
  // The lists below therefore store the finished paths before anything is deleted.
  const auto report = [&](long regNo) {
    return patdata / "Reports" / (std::to_string(CRepInfoRS(Db()).Select(regNo).at(0).rptId) + ".rep");
  };
  const std::vector<fs::path> going = {patdata / "10.cas",
                                       patdata / "11.cas",
                                       patdata / "11.rsy",
                                       patdata / "Media" / "a.avi",
                                       patdata / "Media" / "both.jpg",
                                       report(10),
                                       report(11),
                                       patdata / "Reports" / "1.res",
                                       // what killed saves left beside the rewritten files
                                       patdata / ".11.rsy.tmpA1b2",
                                       patdata / ".10.cas.tmpC3d4",
                                       report(10).parent_path() / ("." + report(10).filename().string() + ".tmpE5")};
  // The temporary file of patient 20 looks like those above but carries another patient's number,
  // so clearing up must go by the number and not by the pattern alone.
  const std::vector<fs::path> staying = {patdata / "20.cas", patdata / "escape.txt", patdata / "Media" / "kept.jpg",
                                         report(20), patdata / "Reports" / "2.res", patdata / ".20.rsy.tmpF6"};
  for (const auto& files : {going, staying})
    for (const fs::path& file : files) std::ofstream(file) << "content";

  const std::string all = Left();
  // The fixture gave physician 1 a row in BACKREST, so the trigger does fire, and the counts below
  // show that no row of any other table was lost to the failed attempt.
  Db().Exec("CREATE TRIGGER refuse BEFORE DELETE ON BACKREST BEGIN SELECT RAISE(ABORT, 'locked'); END");
  EXPECT_TRUE(DeletePhysician(Db(), Root(), 1).ends_with("\nUnable to proceed."));
  EXPECT_EQ(Left(), all);
  for (const fs::path& file : going) EXPECT_TRUE(fs::exists(file)) << file;

  Db().Exec("DROP TRIGGER refuse");
  EXPECT_EQ(DeletePhysician(Db(), Root(), 1), "");
  // What is left is patient 20 with his rows and physician 2, who never had a password, settings
  // or backup row.
  EXPECT_EQ(Left(), "PBNEW=1 MOREINFO=1 FOLLOW=1 CASEANL=1 REPORTS=1 PHYSIDAT=1 PHYSIPWD=0 REPGENINFO=0 BACKREST=0 ");
  for (const fs::path& file : going) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : staying) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(PendingDeletionFolder(Root())));

  // A physician without patients: only his rows and his resume.
  std::ofstream(patdata / "Reports" / "2.res") << "content";
  // With his only patient deleted first, physician 2 has nothing but his own row and his resume
  // when his turn comes.
  EXPECT_EQ(DeletePatient(Db(), Root(), 20), "");
  EXPECT_EQ(DeletePhysician(Db(), Root(), 2), "");
  EXPECT_EQ(Left(), "PBNEW=0 MOREINFO=0 FOLLOW=0 CASEANL=0 REPORTS=0 PHYSIDAT=0 PHYSIPWD=0 REPGENINFO=0 BACKREST=0 ");
  EXPECT_FALSE(fs::exists(patdata / "Reports" / "2.res"));
}
