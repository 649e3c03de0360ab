#pragma once
// At the start: the commands that replace or delete many files at once (a backup, a restore, the deletion of a
// patient or a physician) and that a kill broke off are finished or undone, and their leftovers removed.
#include <filesystem>
#include <string>

#include "platform/db/Database.h"

namespace suite {

// Returns what was finished or undone, for the user, or empty text; never throws.
std::string FinishBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot);

// Before a window shows or writes patient `regNo`: a deletion broken off that set his files aside is finished or
// undone first (FinishBrokenCommands). Returns what was done, for the user, or empty text; throws
// suite::PatientSetAside(`refusal`) when his files are still set aside (a deletion under way holds them).
std::string FinishCommandsOfPatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                                    const char* refusal);

}  // namespace suite
