#pragma once
// Making a row of the patient table Carnelio's current patient.
#include <functional>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/PatientHold.h"

namespace carnelio {

// The context's current patient becomes the row's patient (registration number, names, title, sex, first visit,
// age as "yy/mm"), opened and saved.
void TakeCurrentPatient(CarnelioContext& context, const suite::PatientRecord& row);

// There is no current patient any more (his row is gone): the patient form starts a new one, and the context's
// m_onPatientLetGo is told.
void ForgetCurrentPatient(CarnelioContext& context);

// Another window or program deleted patient `regNo`, and a save for him was refused and said so: when he is the
// current patient he is let go (ForgetCurrentPatient).
void LetGoOfDeletedPatient(CarnelioContext& context, long regNo);

// Another window or program deleted physician `iddr`, and a save of his record was refused and said so: when he
// is the active physician he is active no more, and his current patient (deleted with him) is let go.
void LetGoOfDeletedPhysician(CarnelioContext& context, long iddr);

// The active physician has just become active (logged in, chosen, added): the identity of his row is kept with
// his number, so that a deletion and the number given again are seen. Never throws: an unreadable table keeps none.
void StampActivePhysician(CarnelioContext& context, platform::db::Database& db);
// The identity the window knows for physician `iddr`: the active physician's as he became active, else none.
std::optional<std::int64_t> KnownPhysicianStamp(const CarnelioContext& context, long iddr);
// The hold (suite::PhysicianHold) of physician `iddr` for this window: the identity it knows for him.
suite::PhysicianHold PhysicianHoldOf(const CarnelioContext& context, long iddr);
// Whether the active physician's row is still the one the window became active as. When not, the user is told
// (suite::kActivePhysicianGone) and he is let go (LetGoOfDeletedPhysician). Throws DbError.
bool KeepActivePhysician(CarnelioContext& context, platform::db::Database& db);
// KeepActivePhysician before a list of his patients is shown: a table that cannot be read is said, and then nothing
// is listed either.
bool ActivePhysicianKept(CarnelioContext& context, platform::db::Database& db);

// Whether the patient form's patient is saved and current (open) or a new one being entered (unsaved): the one
// place that sets the pair, so that exactly one of them holds.
void SetPatientOpen(CarnelioContext& context, bool open);

// Before patient `regNo` is shown: a deletion broken off in another window or program that set his files aside is
// finished or undone first, and the user told what was done. False, after saying why, when a deletion under way
// holds his files: he is not shown.
bool MeetPatient(CarnelioContext& context, platform::db::Database& db, long regNo);

// What a list's command says of a patient it showed who was deleted since.
inline constexpr const char* kListedPatientGone = "This patient was deleted by another window or program.";

// What a save says when its patient was deleted meanwhile: his forms then give way to an empty patient form.
inline constexpr const char* kPatientDeletedNothingSaved =
    "This patient was deleted by another window or program. Nothing was saved.";

// Runs a save of patient `regNo`'s record while he is held in the patient database (suite::WriteForPatient).
// When another window or program deleted him it says so and he is current no more (his forms give way); when a
// deletion broken off set his files aside, it is undone first (MeetPatient) and the save tried once more; any
// other failure is said as it is and leaves what was typed on the screen. True when the save was done.
// platform::ChangedMeanwhile, thrown by `write` when the record is not what the editor read, passes through.
bool SaveForPatient(CarnelioContext& context, platform::db::Database& db, long regNo,
                    const std::function<void()>& write);

}  // namespace carnelio
