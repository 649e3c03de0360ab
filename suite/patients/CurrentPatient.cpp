/*
 * Turns a patient row into the session's current-patient record and points the case at his file.
 * Opening a patient and naming the file again both cut the registration number with CaseFileRegno
 * first, so both arrive at the same file name.
 */
#include "suite/patients/CurrentPatient.h"

#include "suite/patients/PatientDetailsRules.h"

namespace suite {
namespace {

std::string FirstVisitText(const platform::db::DateTime& date) {
  if (date.IsZero()) return {};  // no first visit on record
  return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

}  // namespace

PatientInfo CurrentPatientOf(const PatientRecord& row) {
  return PatientInfo{row.title,
                     row.fname,
                     row.mname,
                     row.lname,
                     std::to_string(row.regNo),
                     std::to_string(row.iddr),
                     FirstVisitText(row.fstVsDate)};
}

void MakePatientCurrent(CaseSession& session, const PatientInfo& patient, const std::filesystem::path& dataRoot) {
  session.OpenPatient(patient, CaseFilePath(dataRoot, CaseFileRegno(patient.regno)));
}

// Takes the number from the session, so the patient must be set there first.
void SetCurrentRsyPath(CaseSession& session, const std::filesystem::path& dataRoot) {
  session.Case().SetCasePath(CaseFilePath(dataRoot, CaseFileRegno(session.Patient().regno)));
}

}  // namespace suite
