#include "carnelio/shell/RecordDeletion.h"

#include "carnelio/shell/CBkpRestRS.h"
#include "lumetra/patients/CNewDAOPatientSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace carnelio {
namespace {

// Only fixed table and column names go into the statement; the number is bound.
void DeleteWhere(platform::db::Database& db, const char* table, const char* column, long value) {
  platform::db::Statement st = db.Prepare(std::string("DELETE FROM \"") + table + "\" WHERE \"" + column + "\" = ?1");
  st.BindInt(1, value);
  st.Run();
}

void DeletePatientRows(platform::db::Database& db, long regNo) {
  for (const char* table : {"PBNEW", "MOREINFO", "FOLLOW", "CASEANL", "REPORTS"})
    DeleteWhere(db, table, "REG_NO", regNo);
}

// Runs `work` in one transaction; a failure rolls everything back and becomes the message.
std::string InOneTransaction(platform::db::Database& db, const std::function<void()>& work) {
  try {
    platform::db::Transaction transaction(db);
    work();
    transaction.Commit();
    return {};
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

std::string DeletePatientRecords(platform::db::Database& db, long regNo, const std::function<void()>& deleteFiles) {
  return InOneTransaction(db, [&] {
    DeletePatientRows(db, regNo);
    if (deleteFiles) deleteFiles();
  });
}

std::string DeletePhysicianRecords(platform::db::Database& db, long iddr,
                                   const std::function<void(const std::vector<long>& regNos)>& deleteFiles) {
  return InOneTransaction(db, [&] {
    std::vector<long> regNos;
    auto patients = lumetra::CNewDAOPatientSet(db).Select(lumetra::PatientFilter::ByPhysician(iddr));
    for (const lumetra::PatientRecord& patient : patients) regNos.push_back(patient.regNo);
    for (long regNo : regNos) DeletePatientRows(db, regNo);
    for (const char* table : {"PHYSIDAT", "PHYSIPWD", "REPGENINFO"}) DeleteWhere(db, table, "IDDR", iddr);
    CBkpRestRS(db).DeleteByPhysician(iddr);
    if (deleteFiles) deleteFiles(regNos);
  });
}

}  // namespace carnelio
