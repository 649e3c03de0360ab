/*
 * Points the session's case at the file path derived from the data root and the session patient's
 * registration number.
 */
#include "lumetra/patients/CurrentPatient.h"

#include "lumetra/patients/PatientDetailsRules.h"

namespace lumetra {

void SetCurrentRsyPath(CaseSession& session, const std::filesystem::path& dataRoot) {
  session.Case().SetCasePath(CaseFilePath(dataRoot, CaseFileRegno(session.Patient().regno)));
}

}  // namespace lumetra
