#pragma once
// The suite's patient database: "Patdata/Patdata.db" under the data root, shared by the programs.
#include <filesystem>

#include "platform/db/Database.h"

namespace platform::db {

// The database file of a data root (the folder name is matched without regard to case).
std::filesystem::path PatientDatabasePath(const std::filesystem::path& dataRoot);

// Opens the patient database and brings its schema up to date. With CreateIfMissing a new file is created
// (owner-only) in an existing "Patdata" folder. Throws DbError: NotFound, Busy, Corrupt, NewerSchema, ...
Database OpenPatientDatabase(const std::filesystem::path& dataRoot, OpenMode mode);

}  // namespace platform::db
