#pragma once
// Deleting a patient, or a physician with all his patients: every row goes in one transaction together with
// the files, so a failure leaves the database and the files as they were.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "suite/patients/PatientHold.h"
#include "platform/db/Database.h"

namespace suite {

// The message after a failed statement: the database's description of the failure followed by this.
inline constexpr const char* kUnableToProceed = "\nUnable to proceed.";

// The files of a patient that go with his rows, each with the message of its failure: the media files his
// MOREINFO row names (plain file names inside Patdata/Media that no other patient names), his reports, his case
// record and his recorded case.
// A file that is rewritten whole through a temporary (the case record, the recorded case, a report) is deleted
// under its lock, together with its lock file and the temporaries that a killed save left beside it.
struct PatientFile {
  std::filesystem::path path;
  const char* failure;
  bool rewritten = false;
};
std::vector<PatientFile> PatientFilesOf(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo);

// The names of a MOREINFO row's media: SOUND, VIDEO and IMAGE, each a ":"-separated list, empty names skipped.
std::vector<std::string> MediaNames(const std::string& sound, const std::string& video, const std::string& image);
// The media names of the patient's MOREINFO row, and his report numbers: read alone, so that a damaged date of
// those rows stops no backup or deletion.
std::vector<std::string> MediaNamesOf(platform::db::Database& db, long regNo);
std::vector<long> ReportIdsOf(platform::db::Database& db, long regNo);

// What a deletion finished or undid of a command broken off before it began, for the user.
using ToldBefore = std::function<void(const std::string& told)>;

inline constexpr const char* kPatientSetAsideNotDeleted =
    "The files of this patient are set aside or replaced by a deletion or a restore under way in another window or "
    "program. The patient was not deleted: please try again when it is done.";

// Deletes the patient with every row and file: the files are set aside inside the transaction, deleted after
// its commit and put back when it fails. A deletion or a restore broken off that holds his files is finished or
// undone first (`toldFirst` hears what was done); while one runs, the deletion is refused
// (kPatientSetAsideNotDeleted). Returns the message of a failure, or empty text.
std::string DeletePatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                          const ToldBefore& toldFirst);
inline std::string DeletePatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo) {
  return DeletePatient(db, dataRoot, regNo, {});
}

// The files of a physician that go with his rows, in this order: his patients' case records, their recorded
// cases, their media files (as above, kept when a patient of another physician lists them), their reports and
// the physician's resume.
std::vector<PatientFile> PhysicianFilesOf(platform::db::Database& db, const std::filesystem::path& dataRoot, long iddr);

// Deletes the physician's row (the one of the hold's identity, when it has one: else kPhysicianRowGone, nothing
// deleted) with all his patients, every row and file, as DeletePatient does; every command broken off is met
// first, and one under way refuses it (kCommandUnderWay).
std::string DeletePhysician(platform::db::Database& db, const std::filesystem::path& dataRoot,
                            const PhysicianHold& physician, const ToldBefore& toldFirst = {});
// The same for the row that holds the number now.
std::string DeletePhysician(platform::db::Database& db, const std::filesystem::path& dataRoot, long iddr);

// Finishes or undoes the deletions a kill broke off: their files go when their rows went, else they go back.
// Returns what was done, for the start to tell, or empty text.
inline constexpr const char* kDeletionFinished =
    "A deletion was broken off after its records were deleted: its files have been deleted too.";
inline constexpr const char* kDeletionUndone =
    "A deletion was broken off before its records were deleted: its files have been put back.";
std::string RecoverDeletions(platform::db::Database& db, const std::filesystem::path& dataRoot);

// A command finished or undone at the start never replaces a file saved after the break: those files are named.
inline constexpr const char* kKeptNewer = "These files were saved after the break and were kept as they are:";
// A new line, kKeptNewer, and the files, one a line.
std::string KeptNewerMessage(const std::vector<std::filesystem::path>& kept);
// A deletion undone keeps the files it had set aside, where a newer file took their place, in a folder beside.
inline constexpr const char* kKeptAside = "The files as they were before the break were kept here:";

// Where the files of a deletion wait for its commit.
std::filesystem::path PendingDeletionFolder(const std::filesystem::path& dataRoot);

}  // namespace suite
