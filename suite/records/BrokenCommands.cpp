/*
 * Clears up interrupted commands before other work goes on. The two FinishCommands functions look
 * for files set aside, run FinishBrokenCommands only if there are some, and look again; whatever
 * is still set aside then makes them throw.
 */
#include "suite/records/BrokenCommands.h"

#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/patients/PatientHold.h"

namespace suite {

std::string FinishBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot) {
  std::string told;
  // The braced list runs left to right, backups before deletions, and both finish before the loop
  // joins their texts with a blank line.
  for (const std::string& part : {FinishBrokenBackups(db, dataRoot), RecoverDeletions(db, dataRoot)})
    if (!part.empty()) told += (told.empty() ? "" : "\n\n") + part;
  return told;
}

std::string FinishCommandsOfPatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                                    const char* refusal) {
  if (!FilesSetAside(db, regNo)) return {};
  const std::string told = FinishBrokenCommands(db, dataRoot);
  if (FilesSetAside(db, regNo)) throw PatientSetAside(refusal);
  return told;
}

std::string FinishCommandsOfAll(platform::db::Database& db, const std::filesystem::path& dataRoot) {
  if (!AnyFilesSetAside(db)) return {};
  const std::string told = FinishBrokenCommands(db, dataRoot);
  if (AnyFilesSetAside(db)) throw PatientSetAside(kCommandUnderWay);
  return told;
}

void WriteFinishingBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                                  const std::function<void()>& write,
                                  const std::function<void(const std::string&)>& tell) {
  try {
    WriteForPatient(db, regNo, write);
  } catch (const PatientSetAside&) {
    const std::string told = FinishCommandsOfPatient(db, dataRoot, regNo, kPatientSetAside);
    if (!told.empty()) tell(told);
    // This second try stands outside the try block, so a PatientSetAside thrown here reaches the
    // caller and there is no third attempt.
    WriteForPatient(db, regNo, write);
  }
}

}  // namespace suite
