/*
 * Turns both texts into numbers and selects the first record matching the pair; the database is
 * opened only once both have parsed.
 */
#include "lumetra/shell/PatientLookup.h"

#include "suite/patients/PhysicianLogin.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"

namespace lumetra {
using namespace suite;

std::optional<PatientRecord> FindPatientOfPhysician(const std::filesystem::path& dataRoot,
                                                    const std::string& physicianId, const std::string& regno) {
  std::optional<long> iddr = ParsePhysicianId(physicianId);
  // The registration number goes through the physician id's parser, so one rule decides what
  // counts as a number.
  std::optional<long> number = ParsePhysicianId(regno);
  if (!iddr || !number) return std::nullopt;
  platform::db::Database db = platform::db::OpenPatientDatabase(dataRoot, platform::db::OpenMode::ExistingOnly);
  return CNewDAOPatientSet(db).SelectFirst(PatientFilter::ByPhysicianAndRegNo(*iddr, *number));
}

}  // namespace lumetra
