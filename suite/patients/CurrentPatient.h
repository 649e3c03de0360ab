#pragma once
// Making a patient the case session's current patient: every command that opens a patient goes through
// MakePatientCurrent, and CaseSession::ForgetPatient is the way back to a case of nobody.
#include <filesystem>

#include "suite/cases/CaseSession.h"
#include "suite/patients/CNewDAOPatientSet.h"

namespace suite {

// A patient's row as the current-patient record: number, names, physician and first-visit date (day/month/year
// without leading zeros, as the patient lists show it).
PatientInfo CurrentPatientOf(const PatientRecord& row);

// Makes `patient` the session's current patient: his record (the active physician stays the session's), the
// number of the case, his case file under `dataRoot`, and the case his: open, no speed case, no patient being
// created. His visits are not read here.
void MakePatientCurrent(CaseSession& session, const PatientInfo& patient, const std::filesystem::path& dataRoot);

// Names the current patient's case file: the data root's "patdata" folder, the registration number of the
// session's patient up to its first blank (at most 10 characters), ".rsy". A number that is not a plain file
// name leaves the case without a file.
void SetCurrentRsyPath(CaseSession& session, const std::filesystem::path& dataRoot);

}  // namespace suite
