#pragma once
// The patient data of the older version 7: a folder of dBase III tables, recognised by pbnew.dbf, with
// PBNEW, CASEANL, FOLLOW and PHYSIDAT (the others are optional). Its patients are listed and imported for one
// physician (IDDR read as a number); their rows become new rows of the patient database, column by column
// name, in one transaction. A patient whose registration number is taken already is left out and reported.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace carnelio {

struct OldPatientRow {
  std::string regNo, fname, mname, lname;
};

// "No Valid Database in <folder>\nPlease check the database path."
std::string NoValidDatabaseMessage(const std::string& folder);

// The physician's patients of the folder's pbnew.dbf, in file order, deleted records left out. Throws
// DbaseError (NoValidDatabaseMessage when there is no pbnew.dbf).
std::vector<OldPatientRow> ListOldPatients(const std::filesystem::path& folder, long iddr);

struct OldImportResult {
  int imported = 0;
  std::vector<long> taken;  // registration numbers already in the database
  std::string Message() const;
};

// Imports the physician's patients with their case analyses and visits, and his particulars when the database
// has no physician of that number. Throws DbaseError or platform::db::DbError; nothing is written then.
OldImportResult ImportOldDatabase(platform::db::Database& db, const std::filesystem::path& folder, long iddr);

}  // namespace carnelio
