#pragma once
// The patient another program hands over through [Appointments] RegNo: read at start, the patient opened on the
// follow-up view with his physician made the active one, and then the key set back to "New".
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"

namespace carnelio {

inline constexpr const char* kNoAppointment = "New";

struct Appointment {
  enum class Outcome {
    None,            // "New", empty or not a number: an ordinary start
    UnknownPatient,  // a number that names no patient: an ordinary start, no current patient
    Open,            // the patient of the active physician, or of one without a password
    NeedsPassword,   // the patient of another physician who has a password: he must enter it first
  };
  Outcome outcome = Outcome::None;
  suite::PatientRecord patient;
  std::string physicianId;    // the patient's physician, as decimal text
  std::string physicianName;  // "TITLE FNAME LNAME", empty when the physician has no row
};

// Reads [Appointments] RegNo (at most 9 characters) and looks the patient up; writes nothing.
Appointment TakeAppointment(platform::ProfileFile& settings, platform::db::Database& db,
                            const CarnelioContext& context);

// The appointment's patient becomes current and pending for the follow-up view; his physician becomes the
// active one, in the context and in [Active Physician].
// Throws IoError when [Active Physician] cannot be written; the patient and physician are taken all the same.
void OpenAppointment(const Appointment& appointment, CarnelioContext& context, platform::ProfileFile& settings);

// Sets [Appointments] RegNo back to "New" once the hand-over was taken; nothing is written when it holds "New" or
// is absent. Throws IoError.
void ClearAppointment(platform::ProfileFile& settings);

// "The setting could not be kept..." said of a hand-over: the patient was opened (or not) all the same.
std::string HandOverNotClearedMessage(const std::string& why);

}  // namespace carnelio
