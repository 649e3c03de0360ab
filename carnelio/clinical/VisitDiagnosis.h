#pragma once
// A visit's row of table CASEANL: the patient's row of a visit day, and saving the day's diagnoses into it.
#include <optional>
#include <string>

#include "suite/patients/CDiagSet.h"
#include "suite/patients/PatientHold.h"

namespace carnelio {
using namespace suite;

bool IsSameDay(const platform::db::DateTime& a, const platform::db::DateTime& b);

// The first of the patient's rows, latest first, whose visit falls on the day of `visit`.
std::optional<DiagnosisRecord> FindVisitRow(const CDiagSet& rows, long regNo, const platform::db::DateTime& visit);

// The day's row gets `diag1` (and an empty remedy); a day without a row gets a new one dated `visit`, under the
// held physician. Inside a write transaction; throws PhysicianGone (kPhysicianDeletedNothingSaved), writing
// nothing, when his row is not the one the window holds.
void SaveVisitDiagnosis(CDiagSet& rows, long regNo, const PhysicianHold& physician,
                        const platform::db::DateTime& visit, const std::string& diag1);

}  // namespace carnelio
