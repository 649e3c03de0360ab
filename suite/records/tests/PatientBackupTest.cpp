// Backup and restore on a fresh sample root each: the rows and files of the chosen patients or of the
// physician go to a backup folder and come back equal; a damaged backup changes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "suite/records/BackupFiles.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/FileSwitch.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/KilledAt.h"
#include "suite/records/tests/UnwritableFolder.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Schema.h"
#include "tools/sampledata/SampleData.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

class PatientBackupTest : public ::testing::Test {
 protected:
  // The sample root is built once; each test works on a copy of its own.
  static void SetUpTestSuite() {
    sample = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*sample / "root", *sample / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete sample;
    sample = nullptr;
  }
  PatientBackupTest() {
    fs::copy(*sample / "root", Root(), fs::copy_options::recursive);
    fs::create_directories(Folder());
    db_.emplace(platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly));
  }

  fs::path Root() const { return tmp_ / "root"; }
  fs::path Folder() const { return tmp_ / "backup"; }
  platform::db::Database& Db() { return *db_; }

  // Every row of the patient tables that belongs to the patients, as text, table by table.
  std::string Rows(const std::vector<long>& regNos) {
    std::string out;
    for (const char* table : {"PBNEW", "MOREINFO", "CASEANL", "FOLLOW", "REPORTS"})
      for (long regNo : regNos) out += TableRows(table, "REG_NO", regNo);
    return out;
  }
  std::string TableRows(const std::string& table, const std::string& column, long value) {
    std::string columns;
    for (const platform::db::ColumnDef& c : platform::db::SuiteTable(table).columns)
      columns += (columns.empty() ? "" : " || '|' || ") + ("quote(\"" + c.name + "\")");
    auto st = Db().Prepare("SELECT " + columns + " FROM \"" + table + "\" WHERE \"" + column + "\" = ?1 ORDER BY 1");
    st.BindInt(1, value);
    std::string out;
    while (st.Step()) out += table + ": " + st.ColumnText(0) + "\n";
    return out;
  }
  // The named files under Patdata with their content.
  std::map<std::string, std::string> Files(const std::vector<long>& regNos) {
    std::map<std::string, std::string> files;
    for (long regNo : regNos)
      for (const std::string& name : PatientFileNames(Db(), regNo)) {
        const fs::path file = platform::ResolveDataPath(Root(), "Patdata\\" + name);
        if (fs::exists(file)) files[name] = platform::ReadFileText(file);
      }
    return files;
  }
  int Count(const std::string& sql) {
    auto st = Db().Prepare(sql);
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  }
  std::string Value(const std::string& sql) {
    auto st = Db().Prepare(sql);
    return st.Step() ? st.ColumnText(0) : "-";
  }
  RestoreResult Restore(BackupScope scope, std::vector<long> patients, std::vector<std::string>* questions,
                        bool answer) {
    return RestoreBackup(Db(), Root(), Folder(), {scope, 1, std::move(patients)}, [&](const ReplaceQuestion& q) {
      std::string whole = q.text;
      for (const std::string& line : q.listed) whole += "\n" + line;
      if (questions) questions->push_back(whole + "\n" + q.ending);
      return answer;
    });
  }

  // Patient 1's row deleted and his number given to a new row (as a database of an earlier version could).
  void DeleteRowAndGiveNumberAgain() {
    Db().Exec("DELETE FROM PBNEW WHERE REG_NO = 1");
    Db().Exec("INSERT INTO PBNEW (REG_NO, IDDR, FNAME) VALUES (1, 1, 'Other')");
  }

  static platform::TempDir* sample;
  platform::TempDir tmp_;
  std::optional<platform::db::Database> db_;
};
platform::TempDir* PatientBackupTest::sample = nullptr;

TEST_F(PatientBackupTest, TwoPatientsBackedUpDeletedAndRestoredComeBackWithTheirRowsAndFiles) {
  const std::vector<long> patients{1, 2};
  const std::string rows = Rows(patients);
  const auto files = Files(patients);
  ASSERT_GE(files.size(), 6u);  // case records, recorded cases, media and reports of the sample
  const int recorded = Count("SELECT count(*) FROM BACKREST WHERE KIND = 'Selected Patients' AND IDDR = 1");
  EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, patients}), 2);
  // The backup holds those two patients only, and the backup is on record.
  std::vector<suite::PatientRecord> listed = ListBackupPatients(Folder(), 1);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].fname, "Tobin");
  EXPECT_EQ(Count("SELECT count(*) FROM BACKREST WHERE KIND = 'Selected Patients' AND IDDR = 1"), recorded + 1);

  for (long regNo : patients) ASSERT_EQ(DeletePatient(Db(), Root(), regNo), "");
  ASSERT_EQ(Rows(patients), "");
  ASSERT_TRUE(Files(patients).empty());

  std::vector<std::string> questions;
  RestoreResult result = Restore(BackupScope::SelectedPatients, patients, &questions, true);
  EXPECT_TRUE(questions.empty());  // nothing was replaced, so nothing was asked
  EXPECT_EQ(result.patients, 2);
  EXPECT_EQ(Rows(patients), rows);
  EXPECT_EQ(Files(patients), files);
  EXPECT_FALSE(fs::exists(platform::ResolveDataPath(Root(), "Patdata\\.Restore.db")));
}

TEST_F(PatientBackupTest, RestoringAPatientTheDatabaseHoldsAsksAndNoChangesNothing) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  const std::string changed = Rows({1});

  std::vector<std::string> questions;
  EXPECT_TRUE(Restore(BackupScope::CurrentPatient, {1}, &questions, false).cancelled);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("1 Lenora Fairholm"), std::string::npos) << questions[0];
  EXPECT_EQ(Rows({1}), changed);

  const RestoreResult first = Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
  EXPECT_EQ(first.patients, 1);
  EXPECT_EQ(Count("SELECT count(*) FROM PBNEW WHERE REG_NO = 1 AND FNAME = 'Lena'"), 1);

  // A second restore right after keeps a copy of its own: the first one's copy still holds what it held.
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenette' WHERE REG_NO = 1");
  std::vector<std::string> asked;
  const RestoreResult second = Restore(BackupScope::CurrentPatient, {1}, &asked, true);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("kept in " + platform::ResolveDataPath(Root(), second.beforeRestoreCopy).string() + ","),
            std::string::npos)
      << asked[0];
  EXPECT_NE(first.beforeRestoreCopy, second.beforeRestoreCopy);
  for (const auto& [copy, name] : {std::pair{first, "Lenora"}, std::pair{second, "Lenette"}}) {
    EXPECT_TRUE(copy.beforeRestoreCopy.starts_with("Patdata\\BeforeRestore ")) << copy.beforeRestoreCopy;
    platform::db::Database before(BackupDatabasePath(platform::ResolveDataPath(Root(), copy.beforeRestoreCopy)),
                                  platform::db::OpenMode::ExistingOnly);
    auto st = before.Prepare("SELECT FNAME FROM PBNEW WHERE REG_NO = 1");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnText(0), name);
    // Each copy has its BACKREST line.
    auto line = Db().Prepare("SELECT count(*) FROM BACKREST WHERE KIND = 'Before Restore' AND FOLDER = ?1");
    line.BindText(1, platform::ResolveDataPath(Root(), copy.beforeRestoreCopy).string());
    ASSERT_TRUE(line.Step());
    EXPECT_EQ(line.ColumnInt(0), 1);
  }
}

// A taken number gives way to the next of the report sequence, never to a deleted report's number.
TEST_F(PatientBackupTest, ARestoredReportWhoseNumberIsTakenGetsTheNextNumberOfTheSequenceWithItsFile) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  const std::string report = platform::ReadFileText(platform::ResolveDataPath(Root(), "Patdata\\Reports\\1.rep"));
  ASSERT_EQ(DeletePatient(Db(), Root(), 1), "");
  Db().Exec("INSERT INTO REPORTS (REG_NO, RPT_ID, RPT_TYPE) VALUES (3, 1, 'Bill')");
  // Report 40 was given and deleted: the highest number now held is below it.
  Db().Exec("INSERT INTO REPORTS (REG_NO, RPT_ID, RPT_TYPE) VALUES (3, 40, 'Bill'); DELETE FROM REPORTS WHERE RPT_ID = 40");
  ASSERT_LT(Count("SELECT max(RPT_ID) FROM REPORTS"), 40);
  Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
  EXPECT_EQ(Count("SELECT count(*) FROM REPORTS WHERE RPT_ID = 1 AND REG_NO = 3"), 1);
  auto st = Db().Prepare("SELECT RPT_ID FROM REPORTS WHERE REG_NO = 1 ORDER BY RPT_ID");
  std::vector<long> ids;
  while (st.Step()) ids.push_back(long(st.ColumnInt(0)));
  // Report 1 takes number 41; the patient's own report 2 keeps its number.
  EXPECT_EQ(ids, (std::vector<long>{2, 41}));
  EXPECT_EQ(platform::ReadFileText(platform::ResolveDataPath(Root(), "Patdata\\Reports\\41.rep")), report);
}

// Another program reads the database the whole time (a report script: the command-line shell, read-only, in a
// loop). A restore never lets go of the locks this process holds on the database's files, so the reader never
// finds the shared index unowned and cuts it under the restore: every restore ends, or says the database is busy.
TEST_F(PatientBackupTest, ARestoreWhileAnotherProgramReadsTheDatabaseEnds) {
  if (::access("/usr/bin/sqlite3", X_OK) != 0) GTEST_SKIP() << "no sqlite3 shell";
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}});
  const std::string database = Db().Path().string();
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    for (;;) {
      const pid_t shell = ::fork();
      if (shell == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/bin/sqlite3", "sqlite3", "-readonly", database.c_str(), "select count(*) from PBNEW", nullptr);
        ::_exit(127);
      }
      int status = 0;
      ::waitpid(shell, &status, 0);
    }
  }
  int restores = 0;
  for (int round = 0; round < 8; ++round) {
    try {
      Restore(BackupScope::AllPatients, {}, nullptr, true);
      ++restores;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("in use by another program"), std::string::npos) << e.what();
    }
  }
  ::kill(reader, SIGKILL);
  ::waitpid(reader, nullptr, 0);
  EXPECT_GT(restores, 0);
  EXPECT_EQ(Value("PRAGMA integrity_check"), "ok");
}

TEST_F(PatientBackupTest, PhysicianDataIsBackedUpAloneAndRestored) {
  EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::PhysicianData, 1, {}}), 0);
  EXPECT_TRUE(ListBackupPatients(Folder(), 1).empty());
  const std::string physician = TableRows("PHYSIDAT", "IDDR", 1) + TableRows("PHYSIPWD", "IDDR", 1);
  Db().Exec("DELETE FROM PHYSIPWD; UPDATE PHYSIDAT SET CITY = 'Elsewhere'");
  std::vector<std::string> questions;
  EXPECT_EQ(Restore(BackupScope::PhysicianData, {}, &questions, true).physicians, 1);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(TableRows("PHYSIDAT", "IDDR", 1) + TableRows("PHYSIPWD", "IDDR", 1), physician);
  EXPECT_EQ(Count("SELECT count(*) FROM PBNEW"), 6);
}

TEST_F(PatientBackupTest, ADamagedOrMissingBackupIsRefusedAndNothingChanges) {
  EXPECT_THROW(ListBackupPatients(Folder(), 1), BackupError);
  try {
    Restore(BackupScope::AllPatients, {}, nullptr, true);
    ADD_FAILURE();
  } catch (const BackupError& e) {
    EXPECT_EQ(std::string(e.what()), NoBackupDatabaseMessage(Folder().string()));
  }
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}});
  const fs::path file = BackupDatabasePath(Folder());
  const std::string good = platform::ReadFileText(file);
  const std::string rows = Rows({1, 2, 3, 4, 5, 6});
  for (std::string damaged : {std::string(good.size(), 'x'), good.substr(0, good.size() / 2)}) {
    platform::AtomicWriteFile(file, damaged);
    EXPECT_THROW(Restore(BackupScope::AllPatients, {}, nullptr, true), BackupError);
    EXPECT_EQ(Rows({1, 2, 3, 4, 5, 6}), rows);
    for (const auto& entry : fs::directory_iterator(Root() / "Patdata"))
      EXPECT_FALSE(entry.path().filename().string().starts_with("BeforeRestore")) << entry.path();
  }
}

// The database as it was before a restore, kept by an earlier version beside the live one ("BeforeRestore
// <stamp>.db"), is no backup folder: Restore pointed at its folder names it and says how to restore from it, and
// done so, it restores.
TEST_F(PatientBackupTest, ARestorePointedAtAnEarlierVersionsSafetyCopySaysHowToRestoreFromIt) {
  const fs::path patdata = platform::ResolveDataPath(Root(), "Patdata");
  const fs::path copy = patdata / "BeforeRestore 2024-05-01 10-00-00.db";
  Db().Exec("VACUUM INTO '" + copy.string() + "'");
  const std::string rows = Rows({1});
  Db().Exec("UPDATE PBNEW SET FNAME = 'Changed' WHERE REG_NO = 1");
  try {
    RestoreBackup(Db(), Root(), patdata, {BackupScope::CurrentPatient, 1, {1}}, {});
    ADD_FAILURE() << "restored";
  } catch (const BackupError& e) {
    const std::string told = e.what();
    EXPECT_TRUE(told.starts_with("No Backup Database in " + patdata.string())) << told;
    EXPECT_NE(told.find(std::string(kOldSafetyCopy) + "\n" + copy.string() + "\n" + kOldSafetyCopyWayBack),
              std::string::npos)
        << told;
  }
  const fs::path wayBack = tmp_ / "way back";
  fs::create_directories(wayBack / "Patdata");
  fs::copy_file(copy, wayBack / "Patdata" / "Patdata.db");
  RestoreBackup(Db(), Root(), wayBack, {BackupScope::CurrentPatient, 1, {1}}, [](const ReplaceQuestion&) { return true; });
  EXPECT_EQ(Rows({1}), rows);
}

TEST_F(PatientBackupTest, ARestoreThatFailsHalfwayChangesNothing) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  const std::string rows = Rows({1});
  const auto files = Files({1});
  // The copy of the recorded case cannot be written beside its place: it is larger than a file may grow (and the
  // databases are not), after the case record's copy was made.
  ASSERT_LT(fs::file_size(BackupDatabasePath(Folder())), 1u << 20);
  platform::AtomicWriteFile(Folder() / "Patdata" / "1.rsy", std::string(3 << 20, 'x'));
  {
    const platform::FileSizeLimit limit(2 << 20);
    EXPECT_THROW(Restore(BackupScope::CurrentPatient, {1}, nullptr, true), BackupError);
  }
  EXPECT_EQ(Rows({1}), rows);
  EXPECT_EQ(Files({1}), files);
  for (const fs::directory_entry& entry : fs::directory_iterator(platform::ResolveDataPath(Root(), "Patdata")))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(PatientBackupTest, RestoredVisitsWhoseNumbersAreTakenAreNumberedAfresh) {
  // The patient's visits are numbered 100 and 101 in the backup; by the restore another patient holds 100.
  Db().Exec("DELETE FROM FOLLOW WHERE REG_NO = 1 AND FLWID NOT IN (SELECT min(FLWID) FROM FOLLOW WHERE REG_NO = 1)");
  Db().Exec("UPDATE FOLLOW SET FLWID = 100 WHERE REG_NO = 1");
  Db().Exec("INSERT INTO FOLLOW (FLWID, REG_NO, COMP) VALUES (101, 1, 'Second visit')");
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  ASSERT_EQ(DeletePatient(Db(), Root(), 1), "");
  Db().Exec("INSERT INTO FOLLOW (FLWID, REG_NO, COMP) VALUES (100, 3, 'Another patient')");
  // As in a database that never held visit 101 (the backup taken elsewhere): the next free number is 101.
  Db().Exec("UPDATE sqlite_sequence SET seq = 100 WHERE name = 'FOLLOW'");

  EXPECT_EQ(Restore(BackupScope::CurrentPatient, {1}, nullptr, true).patients, 1);
  EXPECT_EQ(Count("SELECT count(*) FROM FOLLOW WHERE FLWID = 100 AND REG_NO = 3"), 1);
  auto st = Db().Prepare("SELECT FLWID FROM FOLLOW WHERE REG_NO = 1 ORDER BY FLWID");
  std::vector<long> ids;
  while (st.Step()) ids.push_back(long(st.ColumnInt(0)));
  EXPECT_EQ(ids, (std::vector<long>{101, 102}));
  EXPECT_EQ(Count("SELECT count(*) FROM FOLLOW WHERE REG_NO = 1 AND COMP = 'Second visit'"), 1);
}

// A backup broken off in a folder that is gone by the start: where the folder that held it is there, nothing of
// the backup remains and its note ends; where that is gone too (a drive not there), the note stays and says how
// it ends. The same for a folder named with a separator at its end, as the folder dialog names it.
TEST_F(PatientBackupTest, ABackupBrokenOffInAFolderThatIsGoneEndsItsNoteOrSaysHow) {
  struct Case {
    fs::path folder, removed;  // a removed folder that is not the backup's is the one that held it
    bool ends;
  } cases[] = {{tmp_ / "gone" / "backup", tmp_ / "gone" / "backup", true},
               {tmp_ / "drive" / "backup", tmp_ / "drive", false},
               {tmp_ / "gone slash" / "backup" / "", tmp_ / "gone slash" / "backup", true},
               {tmp_ / "drive slash" / "backup" / "", tmp_ / "drive slash", false}};
  for (const Case& c : cases) {
    fs::create_directories(c.folder);
    ASSERT_TRUE(KilledWhen(
        Root(), [&](platform::db::Database& db) { TakeBackup(db, Root(), c.folder, {BackupScope::AllPatients, 1, {}}); },
        [](const char* where) { return std::string(where) == "database staged"; }));
    fs::remove_all(c.removed);
    const std::string told = FinishBrokenBackups(Db(), Root());
    if (c.ends) {
      EXPECT_EQ(told, kBackupFolderGone + c.folder.string());
      EXPECT_EQ(FinishBrokenBackups(Db(), Root()), "");
    } else {
      EXPECT_EQ(told, std::string(kBackupNotReached) + c.folder.string() + "\n" + kBackupNotReachedEnd +
                          c.removed.string());
      EXPECT_EQ(FinishBrokenBackups(Db(), Root()), told);
      fs::create_directories(c.folder);  // the drive is back: its note goes, before the next case
      EXPECT_EQ(FinishBrokenBackups(Db(), Root()).find(kBackupNotReached), std::string::npos);
    }
  }
}

TEST_F(PatientBackupTest, AMediaFileAnotherPatientListsIsNotReplacedByARestore) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  // Patient 3 comes to list one of patient 1's picture names, with a picture of his own under it.
  Db().Exec("DELETE FROM MOREINFO WHERE REG_NO = 3; INSERT INTO MOREINFO (REG_NO, IMAGE) VALUES (3, 'fairholm1.jpg')");
  const fs::path shared = platform::ResolveDataPath(Root(), "Patdata\\Media\\fairholm1.jpg");
  platform::AtomicWriteFile(shared, "patient 3's picture");
  const fs::path own = platform::ResolveDataPath(Root(), "Patdata\\Media\\fairholm2.jpg");
  const std::string ownPicture = platform::ReadFileText(own);
  platform::AtomicWriteFile(own, "changed");

  const RestoreResult result = Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
  ASSERT_EQ(result.keptMedia.size(), 1u);
  EXPECT_TRUE(result.keptMedia[0].starts_with("fairholm1.jpg of 1 ")) << result.keptMedia[0];
  EXPECT_TRUE(result.keptMedia[0].ends_with(" lists it too; its file was kept as it is")) << result.keptMedia[0];
  EXPECT_EQ(Value("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 1"), "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(platform::ReadFileText(shared), "patient 3's picture");
  EXPECT_EQ(platform::ReadFileText(own), ownPicture);  // the name no one else lists is restored
}

// A patient deleted since his backup is given back no name another patient came to hold meanwhile: it is left off
// his list, and the other patient's file stays his.
TEST_F(PatientBackupTest, ADeletedPatientsRestoreLeavesANameAnotherPatientTookOffHisList) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  DeletePatient(Db(), Root(), 1);
  Db().Exec("DELETE FROM MOREINFO WHERE REG_NO = 3; INSERT INTO MOREINFO (REG_NO, IMAGE) VALUES (3, 'fairholm1.jpg')");
  const fs::path shared = platform::ResolveDataPath(Root(), "Patdata\\Media\\fairholm1.jpg");
  platform::AtomicWriteFile(shared, "patient 3's picture");

  const RestoreResult result = Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
  ASSERT_EQ(result.keptMedia.size(), 1u);
  EXPECT_TRUE(result.keptMedia[0].starts_with("fairholm1.jpg of 1 ")) << result.keptMedia[0];
  EXPECT_NE(result.keptMedia[0].find(" holds the name"), std::string::npos) << result.keptMedia[0];
  EXPECT_EQ(Value("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 1"), "fairholm2.jpg");
  EXPECT_EQ(platform::ReadFileText(shared), "patient 3's picture");
}

TEST_F(PatientBackupTest, AMediaFileTwoRestoredPatientsListIsRestoredOnce) {
  Db().Exec("DELETE FROM MOREINFO WHERE REG_NO = 3; INSERT INTO MOREINFO (REG_NO, IMAGE) VALUES (3, 'fairholm1.jpg')");
  const fs::path shared = platform::ResolveDataPath(Root(), "Patdata\\Media\\fairholm1.jpg");
  const std::string picture = platform::ReadFileText(shared);
  TakeBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1, 3}});
  platform::AtomicWriteFile(shared, "changed");

  const RestoreResult result = Restore(BackupScope::SelectedPatients, {1, 3}, nullptr, true);
  EXPECT_EQ(result.patients, 2);
  EXPECT_TRUE(result.keptMedia.empty());
  EXPECT_EQ(platform::ReadFileText(shared), picture);
}

TEST_F(PatientBackupTest, ARestoreWhoseFileCannotBePutInPlaceChangesNeitherRowsNorFiles) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  const std::string rows = Rows({1});
  const fs::path caseRecord = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  platform::AtomicWriteFile(caseRecord, "changed");
  // The last file's place holds a folder: the case record is put in place before it, and must go back.
  const fs::path report = platform::ResolveDataPath(Root(), "Patdata\\Reports\\2.rep");
  ASSERT_TRUE(fs::is_regular_file(report));
  fs::remove(report);
  fs::create_directory(report);

  EXPECT_THROW(Restore(BackupScope::CurrentPatient, {1}, nullptr, true), BackupError);
  EXPECT_EQ(Rows({1}), rows);
  EXPECT_EQ(platform::ReadFileText(caseRecord), "changed");
  EXPECT_TRUE(fs::is_directory(report));
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(platform::ResolveDataPath(Root(), "Patdata")))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(PatientBackupTest, ABackupWhoseDatabaseCannotReplaceTheOldOneLeavesTheOldFiles) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  const fs::path backedUp = Folder() / "Patdata" / "1.cas";
  const std::string old = platform::ReadFileText(backedUp);
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\1.cas"), "changed");
  // The old backup's database cannot be replaced: a folder with a file in it holds its name.
  const fs::path database = BackupDatabasePath(Folder());
  fs::remove(database);
  fs::create_directories(database / "inside");

  EXPECT_THROW(TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}}), BackupError);
  EXPECT_EQ(platform::ReadFileText(backedUp), old);
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder() / "Patdata"))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(PatientBackupTest, ABackupThatCannotBeRecordedStandsAndSaysSo) {
  Db().Exec("CREATE TRIGGER NoRecord BEFORE INSERT ON BACKREST BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  try {
    TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
    ADD_FAILURE();
  } catch (const BackupNotRecorded& e) {
    EXPECT_NE(std::string(e.what()).find("taken"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 1u);
}

TEST_F(PatientBackupTest, ABackupTellsHowFarItIsUpToTheEnd) {
  std::vector<int> told;
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}}, {}, [&told](int percent) {
    told.push_back(percent);
  });
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told.front(), 0);
  EXPECT_EQ(told.back(), 100);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end()) << "each percent once";
}

TEST_F(PatientBackupTest, TheDataRootItselfIsRefusedAsABackupFolder) {
  const std::string rows = Rows({1, 2, 3, 4, 5, 6});
  EXPECT_THROW(TakeBackup(Db(), Root(), Root(), {BackupScope::CurrentPatient, 1, {1}}), BackupError);
  EXPECT_THROW(RestoreBackup(Db(), Root(), Root(), {BackupScope::AllPatients, 1, {}}, {}), BackupError);
  EXPECT_EQ(Rows({1, 2, 3, 4, 5, 6}), rows);
}

// A backup folder, or its patient folder, that is a link or another account's is refused with its reason by a
// backup and by a restore, and nothing is written there; a file of the backup that is a link to another account's
// file is not restored.
TEST_F(PatientBackupTest, AFolderThatIsALinkOrAnotherAccountsIsRefusedWithItsReason) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  for (const char* copy : {"elsewhere", "foreign"}) fs::copy(Folder(), tmp_ / copy, fs::copy_options::recursive);
  fs::create_directory_symlink(tmp_ / "elsewhere", tmp_ / "linked");
  fs::create_directories(tmp_ / "inner");
  fs::create_directory_symlink(tmp_ / "elsewhere" / "Patdata", tmp_ / "inner" / "Patdata");
  const fs::path secret = tmp_ / "secret";
  platform::AtomicWriteFile(secret, std::string_view("their file"));
  if (!platform::GiveToOtherAccount(tmp_ / "foreign") || !platform::GiveToOtherAccount(secret))
    GTEST_SKIP() << platform::kNoOtherAccount;
  const std::string backedUp = platform::ReadFileText(tmp_ / "elsewhere" / "Patdata" / "Patdata.db");
  const struct {
    const char* folder;
    const char* refused;
    const char* why;
  } cases[] = {
      {"linked", "linked", "it is a link"},
      {"foreign", "foreign", "it belongs to another account"},
      {"inner", "inner/Patdata", "it is a link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string message = kForeignBackupFolder + std::string(c.why) + ":\n" + (tmp_ / c.refused).string();
    try {
      TakeBackup(Db(), Root(), tmp_ / c.folder, {BackupScope::AllPatients, 1, {}});
      ADD_FAILURE() << "backed up";
    } catch (const BackupError& e) {
      EXPECT_EQ(e.what(), message);
    }
    try {
      RestoreBackup(Db(), Root(), tmp_ / c.folder, {BackupScope::CurrentPatient, 1, {1}}, {});
      ADD_FAILURE() << "restored";
    } catch (const BackupError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(platform::ReadFileText(tmp_ / "elsewhere" / "Patdata" / "Patdata.db"), backedUp);

  const fs::path caseRecord = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  const std::string live = platform::ReadFileText(caseRecord);
  fs::remove(Folder() / "Patdata" / "1.cas");
  fs::create_symlink(secret, Folder() / "Patdata" / "1.cas");
  try {
    Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
    ADD_FAILURE() << "restored";
  } catch (const BackupError& e) {
    EXPECT_NE(std::string(e.what()).find("another account"), std::string::npos) << e.what();
  }
  EXPECT_EQ(platform::ReadFileText(caseRecord), live);
}

// The folder of a backup taken before fills up (or refuses a file) while the next backup copies its files: the
// backup fails whole with the cause, and the folder holds the earlier backup, database and files alike.
TEST_F(PatientBackupTest, ABackupWhoseFolderFillsUpMidwayFailsWholeAndKeepsTheBackupBefore) {
  const BackupChoice all{BackupScope::AllPatients, 1, {}};
  TakeBackup(Db(), Root(), Folder(), all);
  const std::string database = platform::ReadFileText(BackupDatabasePath(Folder()));
  auto folderFiles = [this] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Folder() / "Patdata"))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), Folder()).string()] = platform::ReadFileText(entry);
    return files;
  };
  const auto before = folderFiles();
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\2.cas"), std::string(3 << 20, 'n'));

  const struct {
    const char* name;
    std::function<void()> fail;  // makes the folder fail from the third copy on, until `done`
    std::function<void()> done;
    const char* told;
  } cases[] = {
      {"full",
       [] {
         auto copies = std::make_shared<std::set<fs::path>>();
         platform::SetCopyWriteFault([copies](const fs::path& to) {
           copies->insert(to);
           return copies->size() > 2 ? ENOSPC : 0;
         });
       },
       [] { platform::SetCopyWriteFault({}); }, kBackupFolderFull},
      {"a file too large for it", [] {}, [] {}, kBackupNotWritten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> leftOut;
    c.fail();
    try {
      std::optional<platform::FileSizeLimit> limit;
      if (c.told == std::string(kBackupNotWritten)) limit.emplace(2 << 20);
      TakeBackup(Db(), Root(), Folder(), all, {}, {}, &leftOut);
      ADD_FAILURE() << "the backup was taken";
    } catch (const BackupError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(std::string(c.told) + Folder().string())) << e.what();
    }
    c.done();
    EXPECT_TRUE(leftOut.empty());
    EXPECT_EQ(platform::ReadFileText(BackupDatabasePath(Folder())), database);
    EXPECT_EQ(folderFiles(), before);
  }
}

// A file that cannot be read is left out, and no copy of it from an earlier backup stays to pass for it; a restore
// of that backup names the file it lacks and keeps the patient's own.
TEST_F(PatientBackupTest, AFileLeftOutOfABackupLeavesNoOlderCopyAndItsRestoreKeepsTodaysFile) {
  const BackupChoice all{BackupScope::AllPatients, 1, {}};
  TakeBackup(Db(), Root(), Folder(), all);
  const fs::path report = platform::ResolveDataPath(Root(), "Patdata\\Reports\\1.rep");
  ASSERT_TRUE(fs::exists(Folder() / "Patdata" / "Reports" / "1.rep"));
  // Today's report is a link to another account's file: it is not read.
  const fs::path theirs = tmp_ / "theirs.rep";
  platform::AtomicWriteFile(theirs, std::string_view("their report"));
  if (!platform::GiveToOtherAccount(theirs)) GTEST_SKIP() << platform::kNoOtherAccount;
  fs::remove(report);
  fs::create_symlink(theirs, report);

  std::vector<std::string> leftOut;
  EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), all, {}, {}, &leftOut), 6);
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_NE(leftOut[0].find("1.rep"), std::string::npos) << leftOut[0];
  EXPECT_FALSE(fs::exists(fs::symlink_status(Folder() / "Patdata" / "Reports" / "1.rep")));
  EXPECT_TRUE(fs::exists(Folder() / "Patdata" / "Reports" / "2.rep"));

  fs::remove(report);
  platform::AtomicWriteFile(report, std::string_view("today's report"));
  const RestoreResult result = Restore(BackupScope::AllPatients, {}, nullptr, true);
  EXPECT_EQ(result.lacking, std::vector<std::string>{report.string()});
  EXPECT_EQ(platform::ReadFileText(report), "today's report");
}

// The safety copy a restore names is a backup folder: Restore from it puts back what the restore replaced.
TEST_F(PatientBackupTest, ARestoreIsUndoneByARestoreFromItsSafetyCopy) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\1.cas"), std::string_view("typed after"));
  const std::string rows = Rows({1});
  const auto files = Files({1});
  const RestoreResult restored = Restore(BackupScope::CurrentPatient, {1}, nullptr, true);
  ASSERT_NE(Rows({1}), rows);

  // The copy holds the patient it was taken for, and no one else: a Restore of All Patients from it (the
  // dialog's first choice) takes back that patient and leaves the others as they are by then.
  const fs::path copy = platform::ResolveDataPath(Root(), restored.beforeRestoreCopy);
  const std::vector<suite::PatientRecord> offered = ListBackupPatients(copy, 1);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].regNo, 1);
  Db().Exec("UPDATE PBNEW SET CITY = 'Changed after' WHERE REG_NO = 2");
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\2.cas"), std::string_view("2 after"));
  const std::string others = Rows({2, 3, 4, 5, 6});
  const RestoreResult undone =
      RestoreBackup(Db(), Root(), copy, {BackupScope::AllPatients, 1, {}}, [](const ReplaceQuestion&) {
        return true;
      });
  EXPECT_EQ(undone.patients, 1);
  EXPECT_TRUE(undone.lacking.empty());
  EXPECT_EQ(Rows({1}), rows);
  EXPECT_EQ(Files({1}), files);
  EXPECT_EQ(Rows({2, 3, 4, 5, 6}), others);
  EXPECT_EQ(platform::ReadFileText(platform::ResolveDataPath(Root(), "Patdata\\2.cas")), "2 after");
}

// A media file a restored patient added after the backup is listed by no one after the restore: it goes with the
// restore into its safety copy, and its name is free again. One another patient lists stays.
TEST_F(PatientBackupTest, ARestoreTakesAwayTheMediaFilesItsPatientsNoLongerList) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}});
  const std::string image = Value("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 1");
  Db().Exec("UPDATE MOREINFO SET IMAGE = IMAGE || ':yc.jpg:shared.jpg' WHERE REG_NO = 1");
  Db().Exec("DELETE FROM MOREINFO WHERE REG_NO = 2; INSERT INTO MOREINFO (REG_NO, IMAGE) VALUES (2, 'shared.jpg')");
  const fs::path added = platform::ResolveDataPath(Root(), "Patdata\\Media\\yc.jpg");
  const fs::path shared = platform::ResolveDataPath(Root(), "Patdata\\Media\\shared.jpg");
  platform::AtomicWriteFile(added, std::string_view("Lena's new picture"));
  platform::AtomicWriteFile(shared, std::string_view("Tobin's picture"));

  const RestoreResult result = Restore(BackupScope::SelectedPatients, {1}, nullptr, true);
  EXPECT_EQ(Value("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 1"), image);
  EXPECT_FALSE(fs::exists(added));
  EXPECT_EQ(platform::ReadFileText(shared), "Tobin's picture");
  const fs::path kept = platform::ResolveDataPath(Root(), result.beforeRestoreCopy) / "Patdata" / "Media" / "yc.jpg";
  EXPECT_EQ(platform::ReadFileText(kept), "Lena's new picture");
  // The restore is undone from its safety copy: the picture comes back with the name that lists it.
  RestoreBackup(Db(), Root(), platform::ResolveDataPath(Root(), result.beforeRestoreCopy),
                {BackupScope::AllPatients, 1, {}}, [](const ReplaceQuestion&) { return true; });
  EXPECT_EQ(platform::ReadFileText(added), "Lena's new picture");
  EXPECT_NE(Value("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 1").find("yc.jpg"), std::string::npos);
}

// Only a work folder already there means another program is writing: a folder that cannot be written says so.
TEST_F(PatientBackupTest, ABackupFolderThatCannotBeWrittenIsToldSoAndNotAsBusy) {
  const BackupChoice one{BackupScope::CurrentPatient, 1, {1}};
  const struct {
    const char* name;
    std::function<fs::path()> unwritable;  // the folder made so
    const char* told;
  } cases[] = {
      {"a folder without a backup", [this] { return Folder(); }, "Unable to create the folder:\n"},
      {"a folder with a backup",
       [this, &one] {
         TakeBackup(Db(), Root(), Folder(), one);
         return Folder() / "Patdata";
       },
       kBackupNotWritten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    UnwritableFolder readOnly(c.unwritable());
    if (!readOnly.Made()) GTEST_SKIP() << "no folder can be made unwritable here";
    try {
      TakeBackup(Db(), Root(), Folder(), one);
      ADD_FAILURE() << "the backup was taken";
    } catch (const BackupError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.told), std::string::npos) << message;
      EXPECT_EQ(message.find("Another program"), std::string::npos) << message;
      EXPECT_TRUE(message.ends_with(std::strerror(EPERM)) || message.ends_with(std::strerror(EACCES))) << message;
    }
  }
}

// The folder turns read-only after the backup's database took its place: the message says what the folder
// holds, and the next start finishes the backup and records it like any other.
TEST_F(PatientBackupTest, ABackupWhoseFilesCannotBePlacedAfterItsCommitIsFinishedAndRecordedAtTheStart) {
  const BackupChoice all{BackupScope::AllPatients, 1, {}};
  TakeBackup(Db(), Root(), Folder(), all);
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\Media\\fairholm2.jpg"), "new picture");
  std::optional<UnwritableFolder> readOnly;
  SetBreakPointHook([&](const char* where) {
    if (std::string(where) == "committed") readOnly.emplace(Folder() / "Patdata" / "Media");
  });
  const std::string counted = std::string("SELECT count(*) FROM BACKREST WHERE KIND = '") + kAutoBackupKind + "'";
  const int recorded = Count(counted);
  try {
    TakeBackup(Db(), Root(), Folder(), all, kAutoBackupKind);
    ADD_FAILURE() << "the backup was finished";
  } catch (const BackupNotFinished& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(kBackupNotFinished + Folder().string())) << e.what();
  }
  SetBreakPointHook({});
  if (!readOnly || !readOnly->Made()) GTEST_SKIP() << "no folder can be made unwritable here";
  EXPECT_EQ(Count(counted), recorded);
  readOnly->Release();

  const std::string told = FinishBrokenBackups(Db(), Root());
  EXPECT_NE(told.find(kBackupFinished + Folder().string()), std::string::npos) << told;
  EXPECT_EQ(Count(counted), recorded + 1);
  EXPECT_EQ(platform::ReadFileText(Folder() / "Patdata" / "Media" / "fairholm2.jpg"), "new picture");
  EXPECT_EQ(FinishBrokenBackups(Db(), Root()), "");
}

// Physician 1 backs up All Patients; he is deleted and his number given to a new physician. A Restore of All
// Patients as the new one says whose patients they were and asks: No restores nothing, Yes gives them to him.
// The physician of the same row is not asked.
TEST_F(PatientBackupTest, ARestoreIntoAnotherPhysiciansRowSaysWhosePatientsTheyWereAndAsks) {
  ASSERT_GT(TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}}), 0);
  std::vector<std::string> questions;
  EXPECT_TRUE(Restore(BackupScope::AllPatients, {}, &questions, false).cancelled);
  EXPECT_TRUE(std::none_of(questions.begin(), questions.end(), [](const std::string& q) {
    return q.starts_with(kAnotherPhysiciansPatients);
  })) << "his own row is not asked";

  ASSERT_EQ(DeletePhysician(Db(), Root(), 1), "");
  Db().Exec("INSERT INTO PHYSIDAT (IDDR, FNAME, LNAME) VALUES (1, 'New', 'Thirteen')");
  for (const bool answer : {false, true}) {
    questions.clear();
    const RestoreResult result = Restore(BackupScope::AllPatients, {}, &questions, answer);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].starts_with(kAnotherPhysiciansPatients)) << questions[0];
    EXPECT_NE(questions[0].find("(Dr. Id. 1)"), std::string::npos) << questions[0];
    EXPECT_EQ(result.cancelled, !answer);
    EXPECT_EQ(Count("SELECT count(*) FROM PBNEW WHERE IDDR = 1") > 0, answer);
  }
}

// A patient is his row: the backup keeps its identity, a restore carries it back, and a list read before his
// number named another row (deleted and given again, or another backup put in the folder) does nothing.
TEST_F(PatientBackupTest, SelectedPatientsAreTheirRowsForTheBackupTheRestoreAndItsUndo) {
  const std::vector<std::int64_t> listed = PatientStamps(Db(), {1});
  ASSERT_NE(listed[0], 0);
  EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1}, listed}), 1);
  EXPECT_EQ(BackupPatientStamps(Folder(), {1}), listed) << "the backup keeps his identity";

  DeleteRowAndGiveNumberAgain();
  const std::vector<std::int64_t> now = PatientStamps(Db(), {1});
  ASSERT_NE(now, listed);
  try {
    TakeBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1}, listed});
    ADD_FAILURE() << "a backup of the row listed before";
  } catch (const BackupError& e) {
    EXPECT_STREQ(e.what(), kListedPatientsChanged);
  }
  auto yes = [](const ReplaceQuestion&) { return true; };
  EXPECT_THROW(RestoreBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1}, now}, yes),
               BackupError);
  const RestoreResult restored =
      RestoreBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1}, listed}, yes);
  EXPECT_EQ(PatientStamps(Db(), {1}), listed) << "the restore carries his identity back";
  // The undo: the safety copy holds the row the restore replaced, with its identity.
  const fs::path copy = platform::ResolveDataPath(Root(), restored.beforeRestoreCopy);
  EXPECT_EQ(BackupPatientStamps(copy, {1}), now);
  RestoreBackup(Db(), Root(), copy, {BackupScope::SelectedPatients, 1, {1}, now}, yes);
  EXPECT_EQ(PatientStamps(Db(), {1}), now);
}

}  // namespace
}  // namespace suite
