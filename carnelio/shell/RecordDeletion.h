#pragma once
// Deleting a patient, or a physician with all his patients: every row goes in one transaction together with
// the files, so a failure leaves the database as it was (files already deleted stay deleted).
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace carnelio {

// The message after a failed statement: the database's description of the failure followed by this.
inline constexpr const char* kUnableToProceed = "\nUnable to proceed.";

// Deletes the patient's rows of PBNEW, MOREINFO, FOLLOW, CASEANL and REPORTS, then runs `deleteFiles` inside
// the transaction (it throws to undo the deletion; its exception's text is the message). Returns the message
// of a failure, or empty text.
std::string DeletePatientRecords(platform::db::Database& db, long regNo, const std::function<void()>& deleteFiles);

// Deletes the rows of the physician's patients as above and the physician's rows of PHYSIDAT, PHYSIPWD,
// REPGENINFO and BACKREST; `deleteFiles` gets the patients' numbers.
std::string DeletePhysicianRecords(platform::db::Database& db, long iddr,
                                   const std::function<void(const std::vector<long>& regNos)>& deleteFiles);

}  // namespace carnelio
