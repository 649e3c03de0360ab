#pragma once
// Reading one patient of the active physician from the patient database, for the Previous Patients entries.
#include <filesystem>
#include <optional>
#include <string>

#include "suite/patients/CNewDAOPatientSet.h"

namespace lumetra {
using namespace suite;

// The patient `regno` of physician `physicianId` (both decimal text); nullopt when either is not a number or
// there is no such patient. A database that cannot be read throws platform::db::DbError.
std::optional<PatientRecord> FindPatientOfPhysician(const std::filesystem::path& dataRoot,
                                                    const std::string& physicianId, const std::string& regno);

}  // namespace lumetra
