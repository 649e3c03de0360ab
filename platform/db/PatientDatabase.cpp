/*
 * Finds the database file, opens it and upgrades its schema before handing the connection out, so
 * callers never work on an older version's tables.
 */
#include "platform/db/PatientDatabase.h"

#include "platform/base/DataPath.h"
#include "platform/db/Schema.h"

namespace platform::db {

std::filesystem::path PatientDatabasePath(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "Patdata\\Patdata.db");
}

Database OpenPatientDatabase(const std::filesystem::path& dataRoot, OpenMode mode) {
  Database db(PatientDatabasePath(dataRoot), mode);
  EnsureSchema(db);
  return db;
}

}  // namespace platform::db
