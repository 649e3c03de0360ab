#pragma once
// At the start: the commands that replace or delete many files at once (a backup, a restore, the deletion of a
// patient or a physician) and that a kill broke off are finished or undone, and their leftovers removed.
#include <filesystem>
#include <functional>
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

// Before a command that reads or writes many patients (a backup, a restore): a deletion or a restore broken off is
// finished or undone first (FinishBrokenCommands). Returns what was done, for the user, or empty text; throws
// suite::PatientSetAside(kCommandUnderWay) while one still runs in another window or program.
inline constexpr const char* kCommandUnderWay =
    "Another window or program is deleting patients or restoring a backup; please try again when it is done.";
std::string FinishCommandsOfAll(platform::db::Database& db, const std::filesystem::path& dataRoot);

// A window's save for patient `regNo`: WriteForPatient, and when a deletion broken off holds his files, that is
// finished or undone first (`tell` hears what was done, when anything was) and `write` runs once more, reading what
// came back. Throws as WriteForPatient does; suite::PatientSetAside(kPatientSetAside) while the deletion still runs.
void WriteFinishingBrokenCommands(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                                  const std::function<void()>& write,
                                  const std::function<void(const std::string&)>& tell);

}  // namespace suite
