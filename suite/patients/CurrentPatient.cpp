#include "suite/patients/CurrentPatient.h"

#include "suite/patients/PatientDetailsRules.h"

namespace suite {

void SetCurrentRsyPath(CaseSession& session, const std::filesystem::path& dataRoot) {
  session.Case().SetCasePath(CaseFilePath(dataRoot, CaseFileRegno(session.Patient().regno)));
}

}  // namespace suite
