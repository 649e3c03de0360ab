#pragma once
// Saving a patient's record while he is held in the patient database. Several windows and programs work on
// the same patients: one may delete a patient that another still shows. Every save of a patient's rows or
// files runs inside one write transaction in which his row was found, so that a deletion either finished
// before (and the save writes nothing) or waits until the save is done (and deletes what it wrote too).
#include <cstdint>
#include <functional>
#include <optional>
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
// A window's physician whose row is not the one it became active as: deleted, his number perhaps given again.
inline constexpr const char* kActivePhysicianGone =
    "The physician you are working as was deleted by another window or program; his number may now name another "
    "physician. Please select a physician again.";
class PhysicianGone : public std::runtime_error {
 public:
  explicit PhysicianGone(const char* message = kPhysicianDeletedElsewhere) : std::runtime_error(message) {}
};

// "<who> is no longer in the patient database: ...": an entry or a list row of a patient who is gone.
std::string NoLongerInDatabase(const std::string& who);

// A deletion (of the patient, or of his physician with his patients) sets his files aside in a folder of its own
// under Patdata/.deleting until its commit; a restore that committed places its files after. One that a kill
// broke off leaves his rows and files apart: until it is finished or undone (suite_records'
// FinishCommandsOfPatient, or the next start), he is neither shown nor written.
inline constexpr const char* kPatientSetAside =
    "The files of this patient are set aside or replaced by a deletion or a restore under way in another window or "
    "program, or broken off there. Nothing was saved: what you typed is still on the screen.";
inline constexpr const char* kPatientSetAsideNotOpened =
    "The files of this patient are set aside or replaced by a deletion or a restore under way in another window or "
    "program. The patient cannot be opened until it is done.";
class PatientSetAside : public std::runtime_error {
 public:
  explicit PatientSetAside(const char* message = kPatientSetAside) : std::runtime_error(message) {}
};
// Whether a deletion's folder under the database's Patdata folder names the patient or his physician, or a
// restore that committed has files still to place.
bool FilesSetAside(platform::db::Database& db, long regNo);

bool PatientExists(platform::db::Database& db, long regNo);
bool PhysicianExists(platform::db::Database& db, long iddr);

// The identity of physician `iddr`'s row (platform::db::kPhysicianStampColumn), nullopt when there is none: a
// window keeps it with the number it logged in as, since a number deleted can be given again to someone else.
std::optional<std::int64_t> PhysicianStamp(platform::db::Database& db, long iddr);
// Whether physician `iddr` is there and, when `stamp` is given, is the row of that identity.
bool PhysicianIs(platform::db::Database& db, long iddr, std::optional<std::int64_t> stamp);

// Runs `write` inside one write transaction in which the patient's row was found, and commits it. Throws
// PatientGone, with nothing written, when he is not there, PatientSetAside when a deletion broken off holds his
// files; a DbError or the write's own exception rolls back.
void WriteForPatient(platform::db::Database& db, long regNo, const std::function<void()>& write);
// The same for a write of a physician's own record (his row, his resume, his password): PhysicianGone
// (kPhysicianDeletedNothingSaved), with nothing written, when he is not there, or when `stamp` is given and his
// row is another than the one of that identity (deleted, and the number given again).
void WriteForPhysician(platform::db::Database& db, long iddr, const std::function<void()>& write,
                       std::optional<std::int64_t> stamp = std::nullopt);

}  // namespace suite
