#include "suite/patients/PatientHold.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

bool HasRow(platform::db::Database& db, const char* sql, long value) {
  platform::db::Statement st = db.Prepare(sql);
  st.BindInt(1, value);
  return st.Step();
}

namespace fs = std::filesystem;

// A restore that committed and has not placed all its files yet: its rows are the backup's, the files partly not.
bool RestoreUnfinished(platform::db::Database& db) {
  std::ifstream journal(db.Path().parent_path() / ".restore-switch" / "journal");
  std::string marker;
  if (!std::getline(journal, marker)) return false;
  platform::db::Statement st =
      db.Prepare("SELECT 1 FROM \"BACKREST\" WHERE \"KIND\" = 'Before Restore' AND \"FOLDER\" = ?1");
  st.BindText(1, marker);
  return st.Step();
}

}  // namespace

std::string NoLongerInDatabase(const std::string& who) {
  return who + " is no longer in the patient database: the patient was deleted by another window or program.";
}

bool FilesSetAside(platform::db::Database& db, long regNo) {
  if (RestoreUnfinished(db)) return true;
  const fs::path folder = db.Path().parent_path() / ".deleting";
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
  std::optional<std::string> physician;
  for (const fs::directory_entry& own : fs::directory_iterator(folder, ec)) {
    std::ifstream journal(own.path() / "journal");
    std::string marker;
    if (!std::getline(journal, marker)) continue;
    if (marker == "patient " + std::to_string(regNo)) return true;
    if (!marker.starts_with("physician ")) continue;
    if (!physician) {
      platform::db::Statement st = db.Prepare("SELECT \"IDDR\" FROM \"PBNEW\" WHERE \"REG_NO\" = ?1");
      st.BindInt(1, regNo);
      physician = st.Step() ? "physician " + std::to_string(st.ColumnInt(0)) : std::string();
    }
    if (marker == *physician) return true;
  }
  return false;
}

bool PatientExists(platform::db::Database& db, long regNo) {
  return HasRow(db, "SELECT 1 FROM \"PBNEW\" WHERE \"REG_NO\" = ?1", regNo);
}

bool PhysicianExists(platform::db::Database& db, long iddr) {
  return HasRow(db, "SELECT 1 FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1", iddr);
}

void WriteForPatient(platform::db::Database& db, long regNo, const std::function<void()>& write) {
  platform::db::Transaction transaction(db);
  if (!PatientExists(db, regNo)) throw PatientGone();
  if (FilesSetAside(db, regNo)) throw PatientSetAside();
  write();
  transaction.Commit();
}

std::optional<std::int64_t> PhysicianStamp(platform::db::Database& db, long iddr) {
  platform::db::Statement st = db.Prepare(std::string("SELECT ") +
                                          platform::db::QuoteIdentifier(platform::db::kPhysicianStampColumn) +
                                          " FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1 ORDER BY rowid LIMIT 1");
  st.BindInt(1, iddr);
  if (!st.Step()) return std::nullopt;
  return st.ColumnInt(0);
}

bool PhysicianIs(platform::db::Database& db, long iddr, std::optional<std::int64_t> stamp) {
  if (!stamp) return PhysicianExists(db, iddr);
  return PhysicianStamp(db, iddr) == stamp;
}

void WriteForPhysician(platform::db::Database& db, long iddr, const std::function<void()>& write,
                       std::optional<std::int64_t> stamp) {
  platform::db::Transaction transaction(db);
  if (!PhysicianIs(db, iddr, stamp)) throw PhysicianGone(kPhysicianDeletedNothingSaved);
  write();
  transaction.Commit();
}

}  // namespace suite
