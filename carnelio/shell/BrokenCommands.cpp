/*
 * Runs the backup recovery and then the deletion recovery, and joins what they report with a blank
 * line; the result is empty when neither reports anything.
 */
#include "carnelio/shell/BrokenCommands.h"

#include "carnelio/shell/PatientBackup.h"
#include "carnelio/shell/RecordDeletion.h"

namespace carnelio {

std::string FinishBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot) {
  std::string told;
  for (const std::string& part : {FinishBrokenBackups(db, dataRoot), RecoverDeletions(db, dataRoot)})
    if (!part.empty()) told += (told.empty() ? "" : "\n\n") + part;
  return told;
}

}  // namespace carnelio
