#include "suite/patients/PatientHold.h"

#include "platform/db/Transaction.h"

namespace suite {
namespace {

bool HasRow(platform::db::Database& db, const char* sql, long value) {
  platform::db::Statement st = db.Prepare(sql);
  st.BindInt(1, value);
  return st.Step();
}

}  // namespace

std::string NoLongerInDatabase(const std::string& who) {
  return who + " is no longer in the patient database: the patient was deleted by another window or program.";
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
  write();
  transaction.Commit();
}

void WriteForPhysician(platform::db::Database& db, long iddr, const std::function<void()>& write) {
  platform::db::Transaction transaction(db);
  if (!PhysicianExists(db, iddr)) throw PhysicianGone(kPhysicianDeletedNothingSaved);
  write();
  transaction.Commit();
}

}  // namespace suite
