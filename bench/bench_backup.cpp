// Backing up a patient database of 50 000 patients (online backup, then the patients' files looked up) beside a
// plain copy of the database file; importing a version-7 pbnew.dbf of 100 000 patients beside inserting the same
// patients from memory in one transaction.
#include <benchmark/benchmark.h>

#include "carnelio/shell/OldDatabase.h"
#include "suite/records/PatientBackup.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"
#include "tools/sampledata/DbaseWriter.h"

namespace {

namespace fs = std::filesystem;

// Times four runs that rest on two fixtures, each built on first use and kept until the program
// ends: a filled patient database for the backup and the file copy, and a folder with an old dBase
// table for the import. Both are fetched before the timing loop, so building them is not measured.
// The import and the insert from memory instead write to a new, empty database in every iteration.
constexpr int kBackupPatients = 50000;
constexpr int kImportPatients = 100000;

platform::db::Database OpenRoot(const platform::TempDir& dir) {
  fs::create_directories(dir / "Patdata");
  return platform::db::OpenPatientDatabase(dir.Path(), platform::db::OpenMode::CreateIfMissing);
}

// The same values as the records OldFolder writes, so the import and the insert from memory store
// like patients; change both together. Patient 7 is "Tobin7" "Castell" here and there.
suite::PatientRecord Patient(int regNo) {
  suite::PatientRecord p;
  p.regNo = regNo;
  p.iddr = 1;
  p.title = "Mr.";
  p.fname = "Tobin" + std::to_string(regNo);
  p.lname = "Castell";
  p.city = "Oxley";
  return p;
}

struct LargeRoot {
  // Must stay declared before db: db's initializer uses the folder, and members are destroyed in
  // reverse, so the database closes before its folder is removed.
  platform::TempDir dir;
  platform::db::Database db = OpenRoot(dir);
  LargeRoot() {
    platform::db::Transaction tx(db);
    suite::CNewDAOPatientSet patients(db);
    for (int i = 1; i <= kBackupPatients; ++i) patients.AddNew(Patient(i));
    tx.Commit();
    // Moves committed pages from the write-ahead log into the main file and empties the log. The
    // plain copy takes Patdata.db alone and could otherwise miss rows. It has to follow the
    // commit, as SQLite refuses a checkpoint inside an open write transaction.
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
};

LargeRoot& Large() {
  static LargeRoot root;
  return root;
}

void BM_TakeBackup(benchmark::State& state) {
  LargeRoot& root = Large();
  platform::TempDir folder;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        suite::TakeBackup(root.db, root.dir.Path(), folder.Path(), {suite::BackupScope::Everything, 1, {}}));
}
BENCHMARK(BM_TakeBackup)->Unit(benchmark::kMillisecond);

void BM_PlainDatabaseFileCopy(benchmark::State& state) {
  LargeRoot& root = Large();
  platform::TempDir folder;
  for (auto _ : state)
    fs::copy_file(root.dir / "Patdata" / "Patdata.db", folder / "Patdata.db", fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_PlainDatabaseFileCopy)->Unit(benchmark::kMillisecond);

const fs::path& OldFolder() {
  static platform::TempDir dir;
  // The static initializer runs the lambda once, so later calls return the folder without writing
  // the table again.
  static const bool written = [] {
    std::vector<sampledata::DbaseRecord> records;
    // Values stand in the order of the columns declared below, with an empty MNAME. The widest
    // still fit: "100000" takes 6 of 10 characters, "Tobin100000" 11 of 20.
    for (int i = 1; i <= kImportPatients; ++i)
      records.push_back({false, {std::to_string(i), "1", "Mr.", "Tobin" + std::to_string(i), "", "Castell", "Oxley"}});
    platform::AtomicWriteFile(dir / "pbnew.dbf", sampledata::DbaseTableBytes({{"REG_NO", 'C', 10},
                                                                              {"IDDR", 'C', 5},
                                                                              {"TITLE", 'C', 6},
                                                                              {"FNAME", 'C', 20},
                                                                              {"MNAME", 'C', 20},
                                                                              {"LNAME", 'C', 20},
                                                                              {"CITY", 'C', 20}},
                                                                             records));
    return true;
  }();
  (void)written;
  return dir.Path();
}

void BM_ImportOldPatients(benchmark::State& state) {
  const fs::path& folder = OldFolder();
  for (auto _ : state) {
    // Setup stays off the clock; the fresh root keeps an iteration from meeting the patients of
    // the one before.
    state.PauseTiming();
    auto root = std::make_unique<platform::TempDir>();
    platform::db::Database db = OpenRoot(*root);
    state.ResumeTiming();
    benchmark::DoNotOptimize(carnelio::ImportOldDatabase(db, folder, 1));
  }
}
BENCHMARK(BM_ImportOldPatients)->Unit(benchmark::kMillisecond);

void BM_InsertPatientsFromMemory(benchmark::State& state) {
  // Built ahead of the loop, so making the records does not count as insert time.
  std::vector<suite::PatientRecord> patients;
  for (int i = 1; i <= kImportPatients; ++i) patients.push_back(Patient(i));
  for (auto _ : state) {
    state.PauseTiming();
    auto root = std::make_unique<platform::TempDir>();
    platform::db::Database db = OpenRoot(*root);
    state.ResumeTiming();
    // Opened after the clock resumes, so the time covers the whole transaction, its commit
    // included.
    platform::db::Transaction tx(db);
    suite::CNewDAOPatientSet set(db);
    for (const suite::PatientRecord& p : patients) set.AddNew(p);
    tx.Commit();
  }
}
BENCHMARK(BM_InsertPatientsFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
