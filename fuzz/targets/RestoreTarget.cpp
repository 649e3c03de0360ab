// Carnelio's restores: a backup folder ("Patdata/Patdata.db" and the files its rows name, each given the input's
// second part) listed and restored into a new patient database the ways the dialog offers; and the version-7
// dBase folder ("pbnew.dbf", "caseanl.dbf", "follow.dbf", "physidat.dbf") listed and imported. Each may answer
// only with the error the dialog shows; anything else escaping is a fault.
#include "suite/records/BackupFiles.h"
#include "carnelio/shell/DbaseTable.h"
#include "carnelio/shell/OldDatabase.h"
#include "suite/records/PatientBackup.h"
#include "fuzz/FuzzTarget.h"
#include "platform/base/DataPath.h"
#include "platform/db/PatientDatabase.h"

namespace {

namespace fs = std::filesystem;

constexpr long kPhysician = 1;
constexpr std::size_t kMostPatients = 8;

std::vector<long> BackedUpPatients(platform::db::Database& backup) {
  platform::db::Statement st = backup.Prepare("SELECT \"REG_NO\" FROM \"PBNEW\" ORDER BY \"REG_NO\"");
  std::vector<long> patients;
  while (patients.size() < kMostPatients && st.Step()) patients.push_back(long(st.ColumnInt(0)));
  return patients;
}

// Every file the backup's rows name, holding `bytes`; returns the patients backed up.
std::vector<long> WriteNamedFiles(const fs::path& folder, const std::string& bytes) {
  platform::db::Database backup(suite::BackupDatabasePath(folder), platform::db::OpenMode::ExistingOnly);
  const fs::path patdata = folder / "Patdata";
  const std::vector<long> patients = BackedUpPatients(backup);
  for (long regNo : patients)
    for (const std::string& name : suite::PatientFileNames(backup, regNo))
      fuzz::WriteFile(platform::ResolveDataPath(patdata, name), bytes);
  fuzz::WriteFile(platform::ResolveDataPath(patdata, suite::PhysicianResumeName(kPhysician)), bytes);
  return patients;
}

platform::db::Database NewPatientDatabase(const fs::path& root) {
  fs::create_directories(root / "Patdata");
  return platform::db::OpenPatientDatabase(root, platform::db::OpenMode::CreateIfMissing);
}

}  // namespace

LUMETRA_FUZZ_TARGET(backup_restore) {
  const auto parts = fuzz::SplitParts(input, 2);
  const auto scratch = fuzz::FreshScratchFolder();
  const fs::path folder = scratch / "Backup", root = scratch / "root";
  fuzz::WriteFile(suite::BackupDatabasePath(folder), parts[0]);
  std::vector<long> patients;
  fuzz::Answered([&] { patients = WriteNamedFiles(folder, parts[1]); });
  try {
    suite::ListBackupPatients(folder, kPhysician);
  } catch (const suite::BackupError&) {
  }
  platform::db::Database live = NewPatientDatabase(root);
  for (suite::BackupScope scope : {suite::BackupScope::SelectedPatients, suite::BackupScope::PhysicianData,
                                      suite::BackupScope::Everything}) {
    try {
      suite::RestoreBackup(live, root, folder, {scope, kPhysician, patients}, [](const suite::ReplaceQuestion&) {
        return true;
      });
    } catch (const suite::BackupError&) {
    }
  }
}

LUMETRA_FUZZ_TARGET(old_import) {
  const auto scratch = fuzz::FreshScratchFolder();
  const fs::path folder = scratch / "Version7";
  fuzz::WriteParts(input, folder, {"pbnew.dbf", "caseanl.dbf", "follow.dbf", "physidat.dbf"});
  try {
    carnelio::ListOldPatients(folder, kPhysician);
  } catch (const carnelio::DbaseError&) {
  }
  platform::db::Database live = NewPatientDatabase(scratch / "root");
  // The dialog says what any error of the import is: a damaged table or the database refusing a row.
  fuzz::Answered([&] { carnelio::ImportOldDatabase(live, folder, kPhysician); });
}
