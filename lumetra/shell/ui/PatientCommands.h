#pragma once
// The commands that choose the current patient: New Patient, Select Patient and View Patients (the details of
// the current patient), and the New Patient dialog as the case flows run it; the commands over earlier
// visits: Previous Recorded Symptoms and Symptom Forwarding, and the previous-visits dialog of the case flows;
// Select Physician and the choice of patients for a case package.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "platform/db/Database.h"

namespace platform {
class CommandTable;
}

namespace lumetra {

class CLumetraApp;

void ServePatientCommands(platform::CommandTable& table, CLumetraApp& app);

// Runs the patient details dialog on the patient database: New Patient while the case is creating a patient,
// else Modify Patient. True when the row was written. A database that cannot be opened is reported.
bool RunPatientDetails(CLumetraApp& app);

// The window has just logged in as its physician: the identity of his row is kept with his number.
// `shown`: the row's stamp as the list that chose him showed it (his number may have been given again since).
void StampPhysician(CLumetraApp& app, platform::db::Database& db, std::optional<std::int64_t> shown = std::nullopt);
// Whether the window's physician is still the row it logged in as. When not, says so, lets him go with his
// patient (what is recorded stays as a speed case) and runs Select Physician; false.
bool KeepPhysician(CLumetraApp& app, platform::db::Database& db);

// Before patient `regNo` is opened: a deletion broken off that set his files aside is finished or undone first, and
// the user told; false, after saying why, when a deletion under way holds them.
bool MeetPatient(CLumetraApp& app, platform::db::Database& db, long regNo);

// Before a Previous Patients entry opens patient `regno`: the window's physician is still the row it logged in as
// (KeepPhysician) and the patient has been met (MeetPatient). Without a patient database nothing can be checked.
bool ReachPreviousPatient(CLumetraApp& app, const std::string& regno);

// Runs the write of the current patient's case file while he is held in the patient database; false, with
// nothing run, when another window or program deleted him. A deletion broken off that set his files aside is
// undone first. Without a patient database nothing can be checked.
bool HoldCurrentPatient(CLumetraApp& app, const std::function<void()>& write);

// Whether the patient handed over by the patient records program may open under the physician who logged in: he
// is that physician's patient, as Select Patient lists only one's own. A patient the database does not hold (or no
// database) is left to HoldCurrentPatient. Throws platform::db::DbError when the table cannot be read.
bool IsLoggedInPhysiciansPatient(CLumetraApp& app, const std::string& regno);

void OnNewPatient(CLumetraApp& app);
void OnSelectPatient(CLumetraApp& app);
void OnViewPatients(CLumetraApp& app);
// Select Physician: another physician gets a new, empty Previous Patients popup. When the open patient's symptoms
// cannot be saved, the physician stays, and so do the settings: the user is told.
inline constexpr const char* kPhysicianNotChanged =
    "The physician was not changed: the recorded symptoms of the open patient could not be saved.";
void OnSelectPhysician(CLumetraApp& app);
// Select Patient in package mode: chooses patients for a portable case package.
void OnBundora(CLumetraApp& app);

// Runs the previous-visits dialog: the view kind to open after it (-1 none), nullopt when it did not run.
std::optional<int> RunPreviousVisits(CLumetraApp& app);
void OnPreviousRecordedSymptoms(CLumetraApp& app);
void OnSymptomForwarding(CLumetraApp& app);

}  // namespace lumetra
