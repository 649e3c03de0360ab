#include "suite/records/BrokenCommands.h"

#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"

namespace suite {

std::string FinishBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot) {
  std::string told;
  for (const std::string& part : {FinishBrokenBackups(db, dataRoot), RecoverDeletions(db, dataRoot)})
    if (!part.empty()) told += (told.empty() ? "" : "\n\n") + part;
  return told;
}

}  // namespace suite
