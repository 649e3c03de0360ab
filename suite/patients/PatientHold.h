#pragma once
// Saving a patient's record while he is held in the patient database. Several windows and programs work on
// the same patients: one may delete a patient that another still shows. Every save of a patient's rows or
// files runs inside one write transaction in which his row was found, so that a deletion either finished
// before (and the save writes nothing) or waits until the save is done (and deletes what it wrote too).
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"

namespace suite {

inline constexpr const char* kPatientDeletedElsewhere =
    "This patient was deleted by another window or program. Nothing was saved: what you typed is still on the "
    "screen.";
inline constexpr const char* kPhysicianDeletedElsewhere =
    "The physician you are working as was deleted by another window or program. The patient was not added: what "
    "you typed is still on the screen. Please select another physician.";

// A save for a patient (or under a physician) who is no longer in the database; its text is the message above.
class PatientGone : public std::runtime_error {
 public:
  explicit PatientGone(const char* message = kPatientDeletedElsewhere) : std::runtime_error(message) {}
};
inline constexpr const char* kPhysicianDeletedNothingSaved =
    "This physician was deleted by another window or program. Nothing was saved: what you typed is still on the "
    "screen.";
// The same, said by an editor that closes with it.
inline constexpr const char* kPhysicianDeletedNothingKept =
    "This physician was deleted by another window or program. Nothing was saved.";
class PhysicianGone : public std::runtime_error {
 public:
  explicit PhysicianGone(const char* message = kPhysicianDeletedElsewhere) : std::runtime_error(message) {}
};

// "<who> is no longer in the patient database: ...": an entry or a list row of a patient who is gone.
std::string NoLongerInDatabase(const std::string& who);

bool PatientExists(platform::db::Database& db, long regNo);
bool PhysicianExists(platform::db::Database& db, long iddr);

// Runs `write` inside one write transaction in which the patient's row was found, and commits it. Throws
// PatientGone, with nothing written, when he is not there; a DbError or the write's own exception rolls back.
void WriteForPatient(platform::db::Database& db, long regNo, const std::function<void()>& write);
// The same for a write of a physician's own record (his row, his resume): PhysicianGone
// (kPhysicianDeletedNothingSaved), with nothing written, when he is not there.
void WriteForPhysician(platform::db::Database& db, long iddr, const std::function<void()>& write);

}  // namespace suite
