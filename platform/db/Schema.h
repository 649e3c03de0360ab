#pragma once
// The schema of the suite's patient database: every table and column that the programs use, created when the
// file is new and brought up to date when it is older.
//
// Column kinds and how SQLite stores them:
//   Long      INTEGER   32-bit signed whole number (registration numbers, physician ids, report numbers)
//   Single    REAL      a single-precision number (AGE: years.months, 5.03 = 5 years 3 months)
//   DateTime  TEXT      "YYYY-MM-DD HH:MM:SS", local time; NULL reads as 30 December 1899 00:00:00
//                       (DateTime.h). Text in this form sorts in time order.
//   Text      TEXT      at most 255 characters, UTF-8 (the programs' Windows-1252 text is converted by Statement)
//   Memo      TEXT      long text, UTF-8
//   Bool      INTEGER   1 = yes, 0 = no
// Column names are the suite's own, upper case; every name is written quoted, since REPORTS has a column
// named DESC.
//
// Versions are counted in PRAGMA user_version. Version 0 is a file without the suite's tables, or with tables
// converted from an older database that may lack columns: upgrading creates what is missing and adds missing
// columns, and keeps every row. Before version 5 text was stored as Windows-1252 bytes; the upgrade converts it.
// A file of a newer version than kSchemaVersion is refused, untouched.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"

namespace platform::db {

enum class ColumnKind { Long, Single, DateTime, Text, Memo, Bool };

struct ColumnDef {
  std::string name;
  ColumnKind kind;
  std::string constraint;  // e.g. "PRIMARY KEY", "DEFAULT 1"; empty for most
};

// An index over several columns; `columns` is fixed SQL written in the code ("\"IDDR\", \"FNAME\" COLLATE NOCASE").
struct IndexDef {
  std::string name;
  std::string columns;
};

struct TableDef {
  std::string name;
  std::vector<ColumnDef> columns;
  std::vector<std::string> indexedColumns;  // each gets an index of its own
  std::vector<IndexDef> indexes = {};
};

inline constexpr int kSchemaVersion = 9;

// Since version 6 the database refuses a row of MOREINFO, CASEANL, FOLLOW or REPORTS whose REG_NO has no row of
// PBNEW, with this reason, and keeps the highest registration number ever given in REGSEQ (one row, ID 1).
// Since version 7 it keeps the highest report number ever given in RPTSEQ (LAST_RPT_ID) the same way.
// Since version 8 each PHYSIDAT row carries an identity of its own in kPhysicianStampColumn, given when the row is
// inserted without one (a random number): a physician deleted and his number given again is someone else. The
// column is not among the table's exchanged columns; a restore carries it over with the row.
// Since version 9 each PBNEW row carries one the same way, in kPatientStampColumn: a patient is his row, and a
// backup, which copies the column, keeps it.
inline constexpr const char* kRowStampColumn = "ROW_STAMP";
inline constexpr const char* kPhysicianStampColumn = kRowStampColumn;
inline constexpr const char* kPatientStampColumn = kRowStampColumn;
inline constexpr const char* kNoPatientRefusal = "The patient of this record is not in the patient database.";

// Every table of the suite, columns in the order the programs exchange them.
const std::vector<TableDef>& SuiteTables();
const TableDef& SuiteTable(std::string_view name);

// "NAME" with embedded quotes doubled.
std::string QuoteIdentifier(std::string_view name);

int SchemaVersion(Database& db);
// Creates or upgrades the schema to kSchemaVersion in one write transaction. Two programs that start at
// once are safe: the second finds the work done. Throws DbError (kind NewerSchema for a newer file).
void EnsureSchema(Database& db);

}  // namespace platform::db
