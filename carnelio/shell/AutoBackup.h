#pragma once
// The automatic backup: the whole patient database and every patient's and physician's file, taken at start-up
// into the [AutoBackup] folder when the frequency chosen in [AutoBackup] frequency is due. The time of the
// last one is the latest BACKREST row of kind kAutoBackupKind.
#include <filesystem>
#include <optional>
#include <string>

#include "suite/records/PatientBackup.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace carnelio {
using namespace suite;

enum class BackupFrequency { None, Daily, Weekly, Monthly };

// [AutoBackup] frequency: "Daily", "Weekly" or "Monthly"; anything else (and a missing key) is None: no
// automatic backup until one is chosen.
BackupFrequency ReadBackupFrequency(const platform::ProfileFile& ini);
void WriteAutoBackupSettings(platform::ProfileFile& ini, const std::string& folder, BackupFrequency frequency);
const char* FrequencyName(BackupFrequency frequency);

// The time of the last automatic backup, if there was one.
std::optional<platform::db::DateTime> LastAutoBackup(platform::db::Database& db);
// True when a backup of this frequency is due at `now` after `last` (always, when there was none).
bool AutoBackupDue(BackupFrequency frequency, const std::optional<platform::db::DateTime>& last,
                   const platform::db::DateTime& now);

// Takes the automatic backup into `folder` when it is due, telling how far it is (nothing when none is due).
// Returns the message of a failure (or of a backup taken but not recorded, or without files it could not read),
// or empty text.
std::string RunAutoBackupIfDue(platform::db::Database& db, const std::filesystem::path& dataRoot,
                               const std::string& folder, BackupFrequency frequency, long iddr,
                               const platform::db::DateTime& now, const BackupPercent& progress = {});

}  // namespace carnelio
