#pragma once
// At the start: the commands that replace or delete many files at once (a backup, a restore, the deletion of a
// patient or a physician) and that a kill broke off are finished or undone, and their leftovers removed.
#include <filesystem>
#include <string>

#include "platform/db/Database.h"

namespace suite {

// Returns what was finished or undone, for the user, or empty text; never throws.
std::string FinishBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot);

}  // namespace suite
