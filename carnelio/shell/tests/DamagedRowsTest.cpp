// One damaged row (a date that is not a date or is missing, text in a number column, as old or imported databases
// have them) in each of the patient's tables: every reader lists the good rows and names the damaged one, and every backup, the restore list and the
// patient's deletion go on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "carnelio/shell/AutoBackup.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "suite/records/CRepInfoRS.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/SampleRootFixture.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/db/DbError.h"

namespace carnelio {
using namespace suite;
namespace {

namespace fs = std::filesystem;

class DamagedRowsTest : public SampleRootFixture {
 protected:
  int Count(platform::db::Database& db, const std::string& sql) {
    auto st = db.Prepare(sql);
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  }
};

// What a reader of the damaged table gives for patient 1: the good rows it lists and the rows it names.
struct Read {
  std::size_t good = 0;
  std::vector<std::string> named;
};

// A value the row is damaged with, and what names it.
struct Damage {
  const char* column;
  const char* value;  // as SQL
  const char* named;
};

struct Case {
  const char* table;
  std::vector<Damage> damages;
  const char* idColumn;  // how the damaged row is named
  std::function<Read(platform::db::Database&)> read;
  std::size_t rowsOfPatient;  // every row of patient 1 in the table, damaged or not
};

TEST_F(DamagedRowsTest, EachTableWithADamagedRowListsItsGoodRowsNamesTheDamagedOneAndStopsNoCommand) {
  const Case cases[] = {
      // A patient without a first-visit date (imported so) is no damage: his date shows empty.
      {"PBNEW", {{"FSTVSDATE", "'31-31-2024'", "31-31-2024"}, {"FSTVSDATE", "''", "\"\""}, {"AGE", "'sixty'", "sixty"}},
       "REG_NO",
       [](platform::db::Database& db) {
         Read r;
         r.good = suite::CNewDAOPatientSet(db).Select(suite::PatientFilter::ByPhysician(1), {}, &r.named).size();
         return r;
       },
       6},  // the physician's patients: five good, one named
      {"FOLLOW", {{"VISITDATE", "'31-31-2024'", "31-31-2024"}, {"VISITDATE", "NULL", "VISITDATE"},
                  {"VISITDATE", "''", "\"\""}},
       "FLWID",
       [](platform::db::Database& db) {
         Read r;
         r.good = suite::CFollowRec(db).Select(1, &r.named).size();
         return r;
       },
       0},
      {"CASEANL", {{"VSTDATE", "'31-31-2024'", "31-31-2024"}, {"VSTDATE", "NULL", "VSTDATE"},
                   {"VSTDATE", "''", "\"\""}, {"IDDR", "'sixty'", "sixty"}},
       "rowid",
       [](platform::db::Database& db) {
         Read r;
         r.good = suite::CDiagSet(db).Select(1, std::nullopt, suite::DiagnosisSort::TableOrder, &r.named).size();
         return r;
       },
       0},
      {"REPORTS", {{"RPT_DATE", "'31-31-2024'", "31-31-2024"}, {"RPT_DATE", "NULL", "RPT_DATE"},
                   {"RPT_DATE", "''", "\"\""}},
       "RPT_ID",
       [](platform::db::Database& db) {
         Read r;
         r.good = CRepInfoRS(db).Select(1, &r.named).size();
         return r;
       },
       0},
      {"MOREINFO", {{"OPD_DATE", "'31-31-2024'", "31-31-2024"}},
       "REG_NO",
       [](platform::db::Database& db) {
         Read r;
         try {
           CMoreInfoRS(db).SelectByRegNo(1);
         } catch (const platform::db::DbError& e) {
           r.named.push_back(e.what());
         }
         r.good = CMoreInfoRS(db).SelectMediaByRegNo(1)->image.empty() ? 0 : 1;  // its media are still read
         return r;
       },
       0},
  };
  for (const Case& c : cases)
  for (const Damage& d : c.damages) {
    SCOPED_TRACE(std::string(c.table) + "." + d.column + " = " + d.value);
    db_.reset();
    fs::remove_all(Root());
    fs::remove_all(Folder());
    fs::copy(*Sample() / "root", Root(), fs::copy_options::recursive);
    fs::create_directories(Folder());
    Open();
    const std::string table = c.table;
    const std::size_t rows =
        c.rowsOfPatient ? c.rowsOfPatient
                        : std::size_t(Count(Db(), "SELECT count(*) FROM " + table + " WHERE REG_NO = 1"));
    ASSERT_GE(rows, 1u);
    const std::string id = std::to_string(Count(Db(), "SELECT max(" + std::string(c.idColumn) + ") FROM " + table +
                                                          " WHERE REG_NO = 1"));
    Db().Exec("UPDATE " + table + " SET " + d.column + " = " + d.value + " WHERE REG_NO = 1 AND " + c.idColumn +
              " = " + id);

    // The reader: the good rows, and the damaged one named by its table and row.
    const Read read = c.read(Db());
    ASSERT_EQ(read.named.size(), 1u);
    EXPECT_TRUE(read.named[0].starts_with(table + " row " + id + ": ")) << read.named[0];
    EXPECT_NE(read.named[0].find(d.named), std::string::npos) << read.named[0];
    EXPECT_EQ(read.good, table == "MOREINFO" ? 1u : rows - 1);

    // Lists of names read names only.
    EXPECT_EQ(suite::CNewDAOPatientSet(Db()).SelectNames(suite::PatientFilter::ByPhysician(1)).size(), 6u);

    // Every backup is taken whole, the damaged row with it, and the restore list shows every patient.
    std::vector<std::string> leftOut;
    EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}}, {}, {}, &leftOut), 6);
    EXPECT_TRUE(leftOut.empty());
    EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 6u);
    {
      platform::db::Database backup(BackupDatabasePath(Folder()), platform::db::OpenMode::ExistingOnly);
      EXPECT_EQ(Count(backup, "SELECT count(*) FROM " + table + " WHERE " + d.column + " IS " + d.value), 1);
    }
    EXPECT_TRUE(fs::exists(Folder() / "Patdata" / "1.cas"));
    EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::SelectedPatients, 1, {1, 2}}), 2);
    EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, LocalNow()), "");

    // The patient with the damaged row can be deleted, with his files.
    EXPECT_EQ(DeletePatient(Db(), Root(), 1), "");
    EXPECT_EQ(Count(Db(), "SELECT count(*) FROM " + table + " WHERE REG_NO = 1"), 0);
    EXPECT_FALSE(fs::exists(Patdata() / "1.cas"));
  }
}

// A file that cannot be read is left out of the backup and named; everything else is taken.
TEST_F(DamagedRowsTest, ABackupTakesEverythingItCanAndSaysWhatItLeftOut) {
  const fs::path report = Patdata() / "Reports" / "1.rep";
  ASSERT_TRUE(fs::exists(report));
  fs::permissions(report, fs::perms::none);
  if (std::ifstream(report).good()) GTEST_SKIP() << "the tests run with rights to read every file";
  std::vector<std::string> leftOut;
  EXPECT_EQ(TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, 1, {}}, {}, {}, &leftOut), 6);
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_NE(leftOut[0].find("1.rep"), std::string::npos) << leftOut[0];
  EXPECT_TRUE(fs::exists(Folder() / "Patdata" / "Reports" / "2.rep"));
  EXPECT_FALSE(fs::exists(Folder() / "Patdata" / "Reports" / "1.rep"));
  const std::string message = RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, LocalNow());
  EXPECT_TRUE(message.starts_with("Auto Backup was taken.")) << message;
  EXPECT_NE(message.find("1.rep"), std::string::npos) << message;
}

}  // namespace
}  // namespace carnelio
