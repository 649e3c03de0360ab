#pragma once
// Saving a patient's record while he is held in the patient database. Several windows and programs work on
// the same patients: one may delete a patient that another still shows. Every save of a patient's rows or
// files runs inside one write transaction in which his row was found, so that a deletion either finished
// before (and the save writes nothing) or waits until the save is done (and deletes what it wrote too).
#include <chrono>
#include <cstdint>
#include <filesystem>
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
// A list row of a physician whose row is gone: deleted, his number perhaps given to someone else since.
inline constexpr const char* kPhysicianRowGone = "This physician was deleted by another window or program.";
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
// Whether a deletion's folder under the database's Patdata folder names the patient or his physician's row, or a
// restore that committed has files still to place.
bool FilesSetAside(platform::db::Database& db, long regNo);
// Whether any patient's files are set aside so (a command on many patients meets one of them).
bool AnyFilesSetAside(platform::db::Database& db);

// A long command (a deletion, a backup, a restore, a pack, a media Add or Del) holds the data root's Patdata folder
// for its whole length, so that it reads and writes one moment of the data: another such command waits for it a
// little (kDataRootWait), then is refused with the reason. Commands of one thread do not nest.
inline constexpr const char* kDataRootHeld =
    "Another window or program is deleting, backing up, restoring or packing patient data; please try again when "
    "it is done.";
inline constexpr std::chrono::milliseconds kDataRootWait{2000};
class DataRootHold {
 public:
  // Throws PatientSetAside(kDataRootHeld) when another command still holds `patdata` after the wait. A folder that
  // cannot be opened goes unheld (nothing can be written in it either).
  explicit DataRootHold(const std::filesystem::path& patdata, std::chrono::milliseconds wait = kDataRootWait);
  ~DataRootHold();
  DataRootHold(const DataRootHold&) = delete;
  DataRootHold& operator=(const DataRootHold&) = delete;

 private:
  int fd_ = -1;
};

bool PatientExists(platform::db::Database& db, long regNo);
bool PhysicianExists(platform::db::Database& db, long iddr);

// The identity of physician `iddr`'s row (platform::db::kPhysicianStampColumn), nullopt when there is none: a
// window keeps it with the number it logged in as, since a number deleted can be given again to someone else.
std::optional<std::int64_t> PhysicianStamp(platform::db::Database& db, long iddr);
// Whether physician `iddr` is there and, when `stamp` is given, is the row of that identity.
bool PhysicianIs(platform::db::Database& db, long iddr, std::optional<std::int64_t> stamp);

// The physician a window works as: his number and the identity of his row as the window took him (none when it
// could not be read: then his number alone). Every store that writes a row naming a physician takes it, and
// checks it inside the write's transaction (HoldPhysician), so that a window whose physician was deleted, and his
// number perhaps given to someone else, writes nothing under that number.
struct PhysicianHold {
  long iddr = 0;
  std::optional<std::int64_t> stamp = std::nullopt;
};
// The hold of physician `iddr` for a window that took `stamp` when the physician numbered `stampedId` (decimal
// text) became active: his stamp when that is `iddr`, else his number alone.
PhysicianHold HoldOf(long iddr, const std::string& stampedId, std::optional<std::int64_t> stamp);
// What a deletion's journal names for a physician's row: "physician <iddr> <identity>", or "physician <iddr>" for
// a row of no known identity (and in journals of older versions). PhysicianOfMarker reads it back; nullopt for a
// marker of anything else.
std::string PhysicianMarker(const PhysicianHold& physician);
std::optional<PhysicianHold> PhysicianOfMarker(const std::string& marker);
// Inside a write transaction: throws PhysicianGone(`message`) unless the hold's physician row is there.
void HoldPhysician(platform::db::Database& db, const PhysicianHold& hold,
                   const char* message = kPhysicianDeletedElsewhere);

// Runs `write` inside one write transaction in which the patient's row was found, and commits it. Throws
// PatientGone, with nothing written, when he is not there, PatientSetAside when a deletion broken off holds his
// files; a DbError or the write's own exception rolls back.
void WriteForPatient(platform::db::Database& db, long regNo, const std::function<void()>& write);
// The same for a write of a physician's own record (his row, his resume, his password, his report settings):
// PhysicianGone (kPhysicianDeletedNothingSaved), with nothing written, unless the held row is there (HoldPhysician).
void WriteForPhysician(platform::db::Database& db, const PhysicianHold& physician, const std::function<void()>& write);

}  // namespace suite
