#include "platform/db/Schema.h"

#include <set>

#include "platform/base/Text.h"
#include "platform/db/Transaction.h"

namespace platform::db {
namespace {

using K = ColumnKind;

std::vector<ColumnDef> TextColumns(std::initializer_list<const char*> names) {
  std::vector<ColumnDef> out;
  for (const char* n : names) out.push_back({n, K::Text, ""});
  return out;
}

void Append(std::vector<ColumnDef>& to, std::vector<ColumnDef> more) { to.insert(to.end(), more.begin(), more.end()); }

TableDef PatientTable() {
  TableDef t{
      "PBNEW", {{"REG_NO", K::Long, "PRIMARY KEY"}, {"IDDR", K::Long, ""}, {"FSTVSDATE", K::DateTime, ""}}, {"IDDR"}};
  Append(t.columns, TextColumns({"TITLE", "FNAME", "MNAME", "LNAME", "SEX"}));
  t.columns.push_back({"BIRTH_DATE", K::DateTime, ""});
  t.columns.push_back({"AGE", K::Single, ""});
  Append(t.columns,
         TextColumns({"MARSTATUS", "ADD1", "CITY", "ZIPCODE", "STATE", "COUNTRY", "ADD2", "CITY2", "ZIPCODE2", "STATE2",
                      "COUNTRY2", "RESPHONE", "OFFPHONE", "FAX", "MOBILE", "EMAIL", "LANG", "FONT"}));
  // The patient lists show a physician's patients in the order of any of these columns, read from the index.
  t.indexes = {{"IX_PBNEW_IDDR_FNAME", "\"IDDR\", \"FNAME\" COLLATE NOCASE"},
               {"IX_PBNEW_IDDR_MNAME", "\"IDDR\", \"MNAME\" COLLATE NOCASE"},
               {"IX_PBNEW_IDDR_LNAME", "\"IDDR\", \"LNAME\" COLLATE NOCASE"},
               {"IX_PBNEW_IDDR_FSTVSDATE", "\"IDDR\", \"FSTVSDATE\""}};
  return t;
}

TableDef PhysicianTable() {
  TableDef t{"PHYSIDAT", {{"IDDR", K::Long, "PRIMARY KEY"}}, {}};
  Append(t.columns, TextColumns({"TITLE", "FNAME", "MNAME", "LNAME"}));
  t.columns.push_back({"BIRTH_DATE", K::DateTime, ""});
  Append(t.columns, TextColumns({"QUALIFCT", "ADD1", "CITY", "ZIPCODE", "STATE", "COUNTRY", "ADD2", "CITY2", "ZIPCODE2",
                                 "STATE2", "COUNTRY2", "TEL_RES", "TEL_OFF", "FAX", "MOBILE", "EMAIL", "PAGER"}));
  return t;
}

TableDef ReportSettingsTable() {
  TableDef t{"REPGENINFO", {{"IDDR", K::Long, "PRIMARY KEY"}}, {}};
  Append(t.columns, TextColumns({"PRESC_TITLE", "BILL_TITLE", "RECEIPT_TITLE", "FIT_TITLE", "SICK_TITLE",
                                 "ABROAD_TITLE", "REPORT_TITLE", "REFER_TITLE", "SIGN_PHY_NAME"}));
  // Each switch says whether its header or footer line is printed; a new row of settings has every one on.
  const ColumnDef on{"", K::Bool, "DEFAULT 1"};
  auto sw = [&](const char* name) { return ColumnDef{name, on.kind, on.constraint}; };
  auto text = [](const char* name) { return ColumnDef{name, K::Text, ""}; };
  Append(t.columns,
         {sw("HEADER"),      text("HEAD_PHY_NAME"), sw("QUAL"),           text("HEAD_QUAL"),    sw("PROFTYPE"),
          text("HEAD_PROF"), sw("REGNO"),           text("HEAD_REGNO"),   sw("CONTIME"),        text("HEAD_CON_TIME"),
          sw("FOOTER"),      sw("OFFADD"),          text("FOOT_OFF_ADD"), sw("RESADD"),         text("FOOT_RES_ADD"),
          sw("OFFTEL"),      text("FOOT_OFF_TEL"),  sw("RESTEL"),         text("FOOT_RES_TEL"), sw("FAX"),
          text("FOOT_FAX"),  sw("MOBILE"),          text("FOOT_MOBILE"),  sw("EMAIL"),          text("FOOT_EMAIL"),
          sw("WEB"),         text("FOOT_WEB")});
  return t;
}

std::vector<TableDef> BuildSuiteTables() {
  std::vector<TableDef> tables;
  tables.push_back(PatientTable());
  tables.push_back(PhysicianTable());
  // At most one row per physician is used (the first); the table is not keyed, as older files may hold more.
  tables.push_back({"PHYSIPWD", {{"IDDR", K::Long, ""}, {"PASSWORD", K::Text, ""}}, {"IDDR"}});
  tables.push_back({"MOREINFO",
                    {{"REG_NO", K::Long, "PRIMARY KEY"},
                     {"OCCUPATION", K::Text, ""},
                     {"RELIGION", K::Text, ""},
                     {"DIET", K::Text, ""},
                     {"OPD_DATE", K::DateTime, ""},
                     {"OPD_NO", K::Text, ""},
                     {"IPD_DATE", K::DateTime, ""},
                     {"IPD_NO", K::Text, ""},
                     {"COMMENTS", K::Memo, ""},
                     {"SOUND", K::Text, ""},
                     {"VIDEO", K::Text, ""},
                     {"IMAGE", K::Text, ""}},
                    {}});
  tables.push_back({"CASEANL",
                    {{"REG_NO", K::Long, ""},
                     {"IDDR", K::Long, ""},
                     {"VSTDATE", K::DateTime, ""},
                     {"DIAG1", K::Text, ""},
                     {"REMEDY", K::Text, ""}},
                    {"REG_NO"}});
  // FLWID is the counter column: the database numbers new visits and never reuses a number.
  tables.push_back({"FOLLOW",
                    {{"FLWID", K::Long, "PRIMARY KEY AUTOINCREMENT"},
                     {"REG_NO", K::Long, ""},
                     {"VISITDATE", K::DateTime, ""},
                     {"COMP", K::Memo, ""},
                     {"PRESCN", K::Text, ""},
                     {"POTENCY", K::Text, ""},
                     {"REPETITION", K::Text, ""},
                     {"EVALN", K::Text, ""}},
                    {"REG_NO"}});
  tables.push_back({"REPORTS",
                    {{"REG_NO", K::Long, ""},
                     {"RPT_ID", K::Long, "PRIMARY KEY"},
                     {"RPT_DATE", K::DateTime, ""},
                     {"RPT_TYPE", K::Text, ""},
                     {"DESC", K::Text, ""}},
                    {"REG_NO"}});
  tables.push_back(ReportSettingsTable());
  // One row per backup taken: whose, when, where to and what ("All Patients", "Physician Data", "Auto", ...).
  tables.push_back(
      {"BACKREST",
       {{"IDDR", K::Long, ""}, {"BKPDATE", K::DateTime, ""}, {"FOLDER", K::Text, ""}, {"KIND", K::Text, ""}},
       {"IDDR"}});
  return tables;
}

const char* SqlType(ColumnKind kind) {
  switch (kind) {
    case K::Long:
    case K::Bool: return "INTEGER";
    case K::Single: return "REAL";
    case K::DateTime:
    case K::Text:
    case K::Memo: return "TEXT";
  }
  return "TEXT";
}

std::string ColumnSql(const ColumnDef& c) {
  std::string sql = QuoteIdentifier(c.name) + " " + SqlType(c.kind);
  if (!c.constraint.empty()) sql += " " + c.constraint;
  return sql;
}

bool TableExists(Database& db, const std::string& table) {
  Statement st = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  st.BindText(1, table);
  return st.Step();
}

std::set<std::string> ExistingColumns(Database& db, const std::string& table) {
  Statement st = db.Prepare("SELECT upper(name) FROM pragma_table_info(?1)");
  st.BindText(1, table);
  std::set<std::string> names;
  while (st.Step()) names.insert(st.ColumnText(0));
  return names;
}

void CreateOrCompleteTable(Database& db, const TableDef& t) {
  if (!TableExists(db, t.name)) {
    std::string sql = "CREATE TABLE " + QuoteIdentifier(t.name) + " (";
    for (std::size_t i = 0; i < t.columns.size(); ++i) sql += (i ? ", " : "") + ColumnSql(t.columns[i]);
    db.Exec(sql + ")");
  } else {
    // A table from an older file: add the columns it lacks. ALTER TABLE cannot add a key, so those stay plain.
    std::set<std::string> existing = ExistingColumns(db, t.name);
    for (const ColumnDef& c : t.columns) {
      if (existing.count(c.name)) continue;
      ColumnDef plain = c;
      if (plain.constraint.find("PRIMARY KEY") != std::string::npos) plain.constraint.clear();
      db.Exec("ALTER TABLE " + QuoteIdentifier(t.name) + " ADD COLUMN " + ColumnSql(plain));
    }
  }
  for (const std::string& column : t.indexedColumns)
    db.Exec("CREATE INDEX IF NOT EXISTS " + QuoteIdentifier("IX_" + t.name + "_" + column) + " ON " +
            QuoteIdentifier(t.name) + " (" + QuoteIdentifier(column) + ")");
  for (const IndexDef& index : t.indexes)
    db.Exec("CREATE INDEX IF NOT EXISTS " + QuoteIdentifier(index.name) + " ON " + QuoteIdentifier(t.name) + " (" +
            index.columns + ")");
}

void UpgradeToVersion1(Database& db) {
  for (const TableDef& t : SuiteTables()) CreateOrCompleteTable(db, t);
}

// The header's registration number is kept as typed ("MH-1234"): the column becomes text, and the numbers of
// older rows stay as their digits. SQLite cannot change a column's type, so the table is built anew.
void UpgradeToVersion2(Database& db) {
  {
    Statement type = db.Prepare("SELECT type FROM pragma_table_info('REPGENINFO') WHERE name = 'HEAD_REGNO'");
    if (!type.Step() || type.ColumnText(0) == "TEXT") return;
  }  // finished before the table is dropped
  const TableDef& table = SuiteTable("REPGENINFO");
  const std::set<std::string> kept = ExistingColumns(db, "REPGENINFO");
  std::string columns, values;
  for (const ColumnDef& c : table.columns) {
    if (!kept.count(c.name)) continue;
    const std::string name = QuoteIdentifier(c.name);
    columns += (columns.empty() ? "" : ", ") + name;
    values += (values.empty() ? "" : ", ") + (c.name == "HEAD_REGNO" ? "CAST(" + name + " AS TEXT)" : name);
  }
  db.Exec("ALTER TABLE \"REPGENINFO\" RENAME TO \"REPGENINFO_V1\"");
  CreateOrCompleteTable(db, table);
  db.Exec("INSERT INTO \"REPGENINFO\" (" + columns + ") SELECT " + values + " FROM \"REPGENINFO_V1\"");
  db.Exec("DROP TABLE \"REPGENINFO_V1\"");
}

// Text was kept as the programs' Windows-1252 bytes before version 5; it becomes UTF-8. A value that is UTF-8
// already is left alone, so that a value is never converted twice.
void ConvertTextToUtf8(Database& db, const TableDef& t) {
  const std::set<std::string> existing = ExistingColumns(db, t.name);
  std::vector<std::string> columns;
  for (const ColumnDef& c : t.columns)
    if ((c.kind == K::Text || c.kind == K::Memo) && existing.count(c.name)) columns.push_back(c.name);
  for (const std::string& column : columns) {
    const std::string name = QuoteIdentifier(column), table = QuoteIdentifier(t.name);
    Statement read = db.Prepare("SELECT rowid, " + name + " FROM " + table + " WHERE typeof(" + name + ") = 'text'");
    Statement write = db.Prepare("UPDATE " + table + " SET " + name + " = ?1 WHERE rowid = ?2");
    while (read.Step()) {
      const std::string stored = read.ColumnUtf8(1);
      if (IsUtf8(stored)) continue;
      write.Reset();
      write.BindUtf8(1, platform::Cp1252ToUtf8(stored)).BindInt(2, read.ColumnInt(0));
      write.Run();
    }
  }
}

void UpgradeToVersion5(Database& db) {
  for (const TableDef& t : SuiteTables())
    if (TableExists(db, t.name)) ConvertTextToUtf8(db, t);
}

// The tables whose rows belong to a patient by their REG_NO.
constexpr const char* kPatientRowTables[] = {"MOREINFO", "CASEANL", "FOLLOW", "REPORTS"};

// No row of a patient's tables is written for a number that has no patient, whichever program writes it. Rows
// an older file holds without their patient stay: only new writes are refused.
void RefuseRowsWithoutPatient(Database& db) {
  for (const char* table : kPatientRowTables) {
    const std::string name = QuoteIdentifier(table);
    const std::string check = " WHEN NOT EXISTS (SELECT 1 FROM \"PBNEW\" WHERE \"REG_NO\" = NEW.\"REG_NO\") BEGIN "
                              "SELECT RAISE(ABORT, '" + std::string(kNoPatientRefusal) + "'); END";
    db.Exec("CREATE TRIGGER IF NOT EXISTS " + QuoteIdentifier(std::string(table) + "_NEEDS_PATIENT") +
            " BEFORE INSERT ON " + name + " FOR EACH ROW" + check);
    db.Exec("CREATE TRIGGER IF NOT EXISTS " + QuoteIdentifier(std::string(table) + "_KEEPS_PATIENT") +
            " BEFORE UPDATE OF \"REG_NO\" ON " + name + " FOR EACH ROW" + check);
  }
}

// The highest number ever given is kept in a table of one row, as AUTOINCREMENT keeps its sequence, so that a
// deleted record's number is never given again. It starts from every number a row of the file still names
// (`highest` selects them, as column n) and goes up with each row added to `table`.
void KeepHighestNumber(Database& db, const std::string& sequence, const std::string& last, const std::string& table,
                       const std::string& column, const std::string& highest) {
  const std::string seq = QuoteIdentifier(sequence), lastColumn = QuoteIdentifier(last);
  db.Exec("CREATE TABLE IF NOT EXISTS " + seq + " (\"ID\" INTEGER PRIMARY KEY CHECK (\"ID\" = 1), " + lastColumn +
          " INTEGER NOT NULL)");
  db.Exec("INSERT OR IGNORE INTO " + seq + " (\"ID\", " + lastColumn + ") SELECT 1, coalesce(max(n), 0) FROM (" +
          highest + ")");
  db.Exec("CREATE TRIGGER IF NOT EXISTS " + QuoteIdentifier(table + "_" + sequence) + " AFTER INSERT ON " +
          QuoteIdentifier(table) + " FOR EACH ROW BEGIN UPDATE " + seq + " SET " + lastColumn + " = NEW." +
          QuoteIdentifier(column) + " WHERE " + lastColumn + " < NEW." + QuoteIdentifier(column) + "; END");
}

// Registration numbers, in REGSEQ, from the patients and every row that names one.
void KeepHighestRegNo(Database& db) {
  std::string highest = "SELECT max(\"REG_NO\") AS n FROM \"PBNEW\"";
  for (const char* table : kPatientRowTables)
    highest += " UNION ALL SELECT max(\"REG_NO\") FROM " + QuoteIdentifier(table);
  KeepHighestNumber(db, "REGSEQ", "LAST_REG_NO", "PBNEW", "REG_NO", highest);
}

void UpgradeToVersion6(Database& db) {
  RefuseRowsWithoutPatient(db);
  KeepHighestRegNo(db);
}

// Report numbers, in RPTSEQ: a deleted report's number (its file's name) goes to no other report.
void UpgradeToVersion7(Database& db) {
  KeepHighestNumber(db, "RPTSEQ", "LAST_RPT_ID", "REPORTS", "RPT_ID", "SELECT max(\"RPT_ID\") AS n FROM \"REPORTS\"");
}

// A row's identity, which outlives no deletion: rows without one get it when inserted or upgraded.
void StampRows(Database& db, const char* table) {
  const std::string column = QuoteIdentifier(kRowStampColumn);
  const std::string quoted = QuoteIdentifier(table);
  if (!ExistingColumns(db, table).count(kRowStampColumn))
    db.Exec("ALTER TABLE " + quoted + " ADD COLUMN " + column + " INTEGER");
  db.Exec("UPDATE " + quoted + " SET " + column + " = random() WHERE " + column + " IS NULL");
  db.Exec("CREATE TRIGGER IF NOT EXISTS " + QuoteIdentifier(std::string(table) + "_STAMP") + " AFTER INSERT ON " +
          quoted + " FOR EACH ROW WHEN NEW." + column + " IS NULL BEGIN UPDATE " + quoted + " SET " + column +
          " = random() WHERE rowid = NEW.rowid; END");
}

}  // namespace

const std::vector<TableDef>& SuiteTables() {
  static const std::vector<TableDef> tables = BuildSuiteTables();
  return tables;
}

const TableDef& SuiteTable(std::string_view name) {
  for (const TableDef& t : SuiteTables())
    if (t.name == name) return t;
  throw DbError(DbErrorKind::Other, "No such table in the schema: " + std::string(name));
}

std::string QuoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

int SchemaVersion(Database& db) {
  Statement st = db.Prepare("PRAGMA user_version");
  return st.Step() ? int(st.ColumnInt(0)) : 0;
}

void EnsureSchema(Database& db) {
  if (SchemaVersion(db) == kSchemaVersion) return;
  Transaction tx(db);
  // Read again under the write lock: another program may have upgraded the file meanwhile.
  int version = SchemaVersion(db);
  if (version > kSchemaVersion)
    throw DbError(DbErrorKind::NewerSchema, "The database was written by a newer version of the program (schema " +
                                                std::to_string(version) + ").\n" + db.Path().string());
  if (version < 1) UpgradeToVersion1(db);
  if (version < 2) UpgradeToVersion2(db);
  // Version 3 gives BACKREST the columns of a backup's record; adding missing columns is all it needs.
  // Version 4 adds the indexes of the patient lists' orders.
  if (version < 4) UpgradeToVersion1(db);
  if (version < 5) UpgradeToVersion5(db);
  if (version < 6) UpgradeToVersion6(db);
  if (version < 7) UpgradeToVersion7(db);
  if (version < 8) StampRows(db, "PHYSIDAT");
  if (version < 9) StampRows(db, "PBNEW");
  db.Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  tx.Commit();
}

}  // namespace platform::db
