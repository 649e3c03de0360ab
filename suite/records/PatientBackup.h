#pragma once
// Backing up and restoring patient data. A backup folder is shaped like a data root: "Patdata/Patdata.db", a
// patient database of the suite's schema copied with SQLite's online backup and reduced to what was chosen,
// and beside it the chosen patients' files as they lie under a data root's Patdata folder (case records
// "<regno>.cas", recorded cases "<regno>.rsy", "Media/", "Reports/<id>.rep") and the physician's resume
// "Reports/<iddr>.res". Each backup is recorded in BACKREST.
//
// Both go through a switch (FileSwitch.h), so that a failure or a kill at any point leaves wholly the old state
// or wholly the new one. A backup writes its database and files into a work folder beside the old backup; the
// rename of its database commits it, and its files follow. A restore copies the backup's database into its work
// folder, checks it, asks before any patient or physician already in the database is replaced, stages the files
// and a safety copy (the database as it was, and the files of what it replaces), and replaces the rows in one
// transaction whose BACKREST line of the safety copy tells a later start that it committed; then the files are
// put in place. A media name that a patient outside the restore lists stays his: the restored lists leave it off
// and the backup's file is kept aside in the safety copy's folder. The next start,
// backup or restore finishes or undoes what a kill broke off and removes its leftovers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace suite {

// The backup database inside a backup folder.
inline constexpr const char* kBackupDatabaseName = "Patdata\\Patdata.db";

enum class BackupScope {
  AllPatients,       // the active physician's patients
  CurrentPatient,    // the patients listed (one)
  SelectedPatients,  // the patients listed
  PhysicianData,     // the active physician's particulars, password, report settings and resume
  Everything,        // the whole patient database with every file: the automatic backup, "Restore Lumetra Data"
};

// BACKREST's KIND of each scope, and of the automatic backup and the copy before a restore.
const char* BackupKindName(BackupScope scope);
inline constexpr const char* kAutoBackupKind = "Auto Backup";
inline constexpr const char* kBeforeRestoreKind = "Before Restore";

struct BackupChoice {
  BackupScope scope = BackupScope::AllPatients;
  long iddr = 0;               // the active physician
  std::vector<long> patients;  // CurrentPatient and SelectedPatients
  // The identity of each listed patient's row as the list read it (PatientStamps), in the same order; empty: by
  // number alone. A row of another identity by now refuses the command (kListedPatientsChanged).
  std::vector<std::int64_t> stamps = {};
};
inline constexpr const char* kListedPatientsChanged =
    "A patient listed was deleted or replaced by another window or program since the list was read; nothing was "
    "done. Please look at the list again.";
// The identities of the rows of `regNos` in `db` (the live database or a backup's), in that order (0 for one not
// there).
std::vector<std::int64_t> PatientStamps(platform::db::Database& db, const std::vector<long>& regNos);
// The same, read from a folder's backup. Throws BackupError as ListBackupPatients does.
std::vector<std::int64_t> BackupPatientStamps(const std::filesystem::path& folder, const std::vector<long>& regNos);

// A failure with the message to show.
class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kNothingToBackUp = "There are no patients to back up.";
inline constexpr const char* kNoBackupFolder = "The backup folder does not exist:\n";
inline constexpr const char* kOwnDatabaseFolder =
    "The patient database itself lies in this folder; please choose another folder for the backup:\n";
inline constexpr const char* kForeignBackupFolder = "The backup folder cannot be used, ";
inline constexpr const char* kNothingToRestore = "There is nothing to restore from this backup.";
inline constexpr const char* kBackupFolderFull =
    "The backup folder is full: the backup was not taken, and the folder holds the backup it held before:\n";
inline constexpr const char* kBackupNotWritten =
    "The backup could not be written: it was not taken, and the folder holds the backup it held before:\n";

inline constexpr const char* kBackupNotFinished =
    "The backup was taken, but its files could not all be put in place: the folder holds the new backup's "
    "database and part of its files. The backup is finished, and recorded, when the folder can be written again "
    "(at the next start, or the next backup there):\n";

// The backup committed, but its files are not all in place yet (kBackupNotFinished).
class BackupNotFinished : public BackupError {
 public:
  using BackupError::BackupError;
};

// The backup was taken and stands, but its BACKREST row could not be written; `Detail()` says why.
class BackupNotRecorded : public BackupError {
 public:
  explicit BackupNotRecorded(const std::string& detail)
      : BackupError("The backup was taken, but it could not be recorded:\n" + detail), m_detail(detail) {}
  const std::string& Detail() const { return m_detail; }

 private:
  std::string m_detail;
};

// The backup database of a folder; `folder` is shown in messages as given.
std::filesystem::path BackupDatabasePath(const std::filesystem::path& folder);
// "No Backup Database in <folder>\nPlease check the database path."; where the folder (or its Patdata) holds the
// safety copies of earlier versions ("BeforeRestore <stamp>.db"), kOldSafetyCopy, the copies, one a line, and
// kOldSafetyCopyWayBack follow.
std::string NoBackupDatabaseMessage(const std::string& folder);
inline constexpr const char* kOldSafetyCopy =
    "This folder holds the database as it was before a restore, as an earlier version kept it:";
inline constexpr const char* kOldSafetyCopyWayBack =
    "Restore reads a backup folder, which holds its database as Patdata\\Patdata.db. To restore from this copy, "
    "make a new folder with a folder Patdata in it, copy the file there under the name Patdata.db, and point "
    "Restore at the new folder.";

// How far a backup is, in percent: told as it rises, 100 when the backup stands.
using BackupPercent = std::function<void(int percent)>;

// A backup and a restore read or write many patients: a deletion or a restore broken off is finished or undone
// before they begin (FinishCommandsOfAll, BrokenCommands.h), and what was done is told here; while one runs in
// another window or program they throw BackupError(kCommandUnderWay), and a backup that meets one before it
// stands fails so too: no backup leaves out files that a deletion or a restore set aside.
using ToldFirst = std::function<void(const std::string& told)>;

// Takes a backup of `live` into `folder` (an existing folder) and records it in BACKREST under `kind` (the scope's
// own name when empty). Returns the number of patients backed up. Throws BackupError (BackupNotRecorded when the
// backup was taken but not recorded).
// A file that cannot be read is left out and named in `leftOut` when it is given (no older copy of it stays in the
// folder); without it, it fails the backup. A file that cannot be written fails the backup, and the folder keeps
// the backup it held.
// The backup is recorded with the time of its commit, also when a start finishes it.
int TakeBackup(platform::db::Database& live, const std::filesystem::path& dataRoot, const std::filesystem::path& folder,
               const BackupChoice& choice, const std::string& kind = {}, const BackupPercent& progress = {},
               std::vector<std::string>* leftOut = nullptr, const ToldFirst& toldFirst = {});

// `done` followed by the files a backup left out, one a line.
std::string LeftOutMessage(const std::string& done, const std::vector<std::string>& leftOut);

// The active physician's patients in a folder's backup, by registration number, with their numbers and names
// only. A backup broken off in the folder is finished or undone first. Throws BackupError when there is
// no backup database there (NoBackupDatabaseMessage) or it cannot be read.
std::vector<suite::PatientRecord> ListBackupPatients(const std::filesystem::path& folder, long iddr);

// Asked before rows already in the database are replaced: how many there are, each of them, and where the
// safety copy goes; true goes on.
struct ReplaceQuestion {
  std::string text;                 // "The patient database already holds <n> records of this backup."
  std::vector<std::string> listed;  // "<regno> <names>", "Physician <iddr>"
  std::string ending;               // the question, and where the safety copy is kept
};
using ConfirmReplace = std::function<bool(const ReplaceQuestion& question)>;
// A backup names the physician's row whose patients it holds: a restore of them into another physician's row
// (the number deleted and given again since) asks first, with this text followed by his name and number.
inline constexpr const char* kAnotherPhysiciansPatients = "These patients were backed up as the patients of ";

struct RestoreResult {
  bool cancelled = false;  // the replacement was declined: nothing changed
  // The safety copy of this restore under the data root (BeforeRestoreName): a backup folder holding the
  // database as it was and the files the restore replaced, from which Restore takes them back.
  std::string beforeRestoreCopy;
  int patients = 0;
  int physicians = 0;
  // Media names a patient outside the restore lists: left off the restored lists, his files kept as they are; a
  // line for each, saying who holds the name and where the backup's file was kept aside.
  std::vector<std::string> keptMedia;
  std::vector<std::string> lacking;    // the live files whose copies the backup lacks: they stay as they are
  std::vector<std::string> keptNewer;  // files written while the restore ran: kept as they are
};

// Restores the choice from `folder`'s backup into `live` and the data root's files. Throws BackupError; after a
// failure the database and the files are as they were.
RestoreResult RestoreBackup(platform::db::Database& live, const std::filesystem::path& dataRoot,
                            const std::filesystem::path& folder, const BackupChoice& choice,
                            const ConfirmReplace& confirm, const ToldFirst& toldFirst = {});

// Finishes or undoes the backups and the restore that a kill broke off, and removes their leftovers; for the
// start. Returns what it did, for the user, or empty text when nothing was under way. A backup finished here is
// recorded with the time of its commit; one broken off in a folder removed since (the folder that held it there)
// is forgotten, nothing of it remaining.
inline constexpr const char* kRestoreFinished =
    "A restore was broken off after its records were replaced: it has been finished with the backup's files.";
inline constexpr const char* kRestoreUndone =
    "A restore was broken off before its records were replaced: it has been undone, and nothing was restored.";
inline constexpr const char* kRestoreNotFinished =
    "A restore was broken off and could not be finished yet; it is tried again at the next start.";
inline constexpr const char* kBackupFinished = "A backup that was broken off has been finished in:\n";
inline constexpr const char* kBackupUndone =
    "A backup that was broken off has been undone; the folder holds the backup it held before:\n";
inline constexpr const char* kBackupNotReached =
    "A backup was broken off in a folder that cannot be reached now; it is finished or undone when it can be:\n";
// After the folder: how such a note ends, followed by the folder that held it.
inline constexpr const char* kBackupNotReachedEnd =
    "If that folder is gone for good, this note ends at the first start that finds the folder which held it "
    "without it:\n";
inline constexpr const char* kBackupFolderGone =
    "A backup was broken off in a folder that has been removed since; nothing of that backup remains:\n";
std::string FinishBrokenBackups(platform::db::Database& live, const std::filesystem::path& dataRoot);

// The current local time, to the second.
platform::db::DateTime LocalNow();

// Where a restore at `when` keeps the database as it was, under the data root: each restore a folder of its own,
// named by the date and time of its BACKREST line ("Patdata\BeforeRestore 2026-12-16 02-30-05"); a copy of
// the same second already there gives the next free " (n)".
std::string BeforeRestoreName(const std::filesystem::path& dataRoot, const platform::db::DateTime& when);

}  // namespace suite
