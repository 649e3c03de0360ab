/*
 * Reads the dBase tables of a folder and either lists one physician's patients or copies them into
 * the suite's database. Both entry points load pbnew through ReadPatients, so a folder without it
 * fails the same way in each. The import first decides which patients to take, and the set of
 * their registration numbers then selects the case analyses and visits to copy. RowCopier does the
 * copying for each table, matching columns by name and converting each value by the kind of the
 * target column.
 */
#include "carnelio/shell/OldDatabase.h"

#include <cstdlib>
#include <optional>
#include <set>

#include "carnelio/shell/DbaseTable.h"
#include "platform/base/DataPath.h"
#include "platform/db/DateTime.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace carnelio {
namespace {

using platform::db::ColumnKind;

std::filesystem::path TableFile(const std::filesystem::path& folder, const char* table) {
  return platform::ResolveDataPath(folder, std::string(table) + ".dbf");
}

// Gives nullopt when there is no such file; whatever Read throws for a file that is there goes on
// to the caller.
std::optional<DbaseTable> ReadOptional(const std::filesystem::path& folder, const char* table) {
  std::error_code ec;
  const std::filesystem::path file = TableFile(folder, table);
  // With the error code passed in, a path that can't be examined counts as a missing table instead
  // of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return DbaseTable::Read(file);
}

DbaseTable ReadPatients(const std::filesystem::path& folder) {
  std::optional<DbaseTable> table = ReadOptional(folder, "pbnew");
  if (!table) throw DbaseError(NoValidDatabaseMessage(folder.string()));
  return std::move(*table);
}

// The number at the start of a text, as dBase's VAL reads it ("  12.00" is 12, "x" is 0).
long Val(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

bool Live(const DbaseTable& t, std::size_t record) { return !t.IsDeleted(record); }

// A dBase value for a column of the suite's schema; nullopt stores NULL.
void BindValue(platform::db::Statement& st, int index, const platform::db::ColumnDef& column, const DbaseField& field,
               const std::string& value) {
  // Tested before the kind, so an empty number or logical becomes NULL and not 0 or false.
  // TakeFirstVisitDates relies on this to find the patients without a first-visit date.
  if (value.empty()) {
    st.BindNull(index);
    return;
  }
  switch (column.kind) {
    case ColumnKind::Long: st.BindInt(index, Val(value)); return;
    case ColumnKind::Bool:
      st.BindInt(index, value[0] == 'T' || value[0] == 't' || value[0] == 'Y' || value[0] == 'y');
      return;
    case ColumnKind::Single: st.BindReal(index, std::strtod(value.c_str(), nullptr)); return;
    case ColumnKind::DateTime: {
      // dBase dates are "YYYYMMDD"; an impossible one is left empty.
      std::optional<platform::db::DateTime> date;
      // The eight digits are regrouped for the parser: "19991231" becomes "1999-12-31". A value
      // from a field of another type is parsed as it stands.
      if (field.type == 'D' && value.size() == 8)
        date = platform::db::DateTime::Parse(value.substr(0, 4) + "-" + value.substr(4, 2) + "-" + value.substr(6, 2));
      else
        date = platform::db::DateTime::Parse(value);
      if (date && date->IsValid())
        st.BindDateTime(index, *date);
      else
        st.BindNull(index);
      return;
    }
    case ColumnKind::Text:
    case ColumnKind::Memo: st.BindText(index, value); return;
  }
}

// Inserts records of a dBase table into the suite's table of that name, every column the two share by name.
// `skip` names a column the database numbers itself.
class RowCopier {
 public:
  // Builds one INSERT over the shared columns and prepares it once for all records. The copier
  // keeps a reference to `from`, so that table must outlive it.
  RowCopier(platform::db::Database& db, const DbaseTable& from, const char* table, const char* skip = "")
      : m_from(from) {
    std::string columns, values;
    for (const platform::db::ColumnDef& c : platform::db::SuiteTable(table).columns) {
      const std::optional<std::size_t> field = from.FieldIndex(c.name);
      if (!field || c.name == skip) continue;
      m_columns.push_back({c, *field});
      columns += (columns.empty() ? "" : ", ") + platform::db::QuoteIdentifier(c.name);
      // The size is taken after the push, so placeholders count from 1: two shared columns give
      // "?1, ?2", the same numbers Copy binds as i + 1.
      values += (values.empty() ? "?" : ", ?") + std::to_string(m_columns.size());
    }
    // Without a shared column there is no statement, and Copy then does nothing.
    if (!m_columns.empty())
      m_insert.emplace(db.Prepare("INSERT INTO " + platform::db::QuoteIdentifier(table) + " (" + columns +
                                  ") VALUES (" + values + ")"));
  }

  void Copy(std::size_t record) {
    if (!m_insert) return;
    // The same statement serves record after record. Every column is bound again below, empty ones
    // to NULL, so no value is carried over from the record before.
    m_insert->Reset();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
      const auto& [column, field] = m_columns[i];
      BindValue(*m_insert, int(i + 1), column, m_from.Fields()[field], m_from.Value(record, field));
    }
    m_insert->Run();
  }

 private:
  const DbaseTable& m_from;
  std::vector<std::pair<platform::db::ColumnDef, std::size_t>> m_columns;
  std::optional<platform::db::Statement> m_insert;
};

// Looks through the whole PBNEW table, whichever physician the patient belongs to.
bool RegNoTaken(platform::db::Database& db, long regNo) {
  platform::db::Statement st = db.Prepare("SELECT 1 FROM \"PBNEW\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  return st.Step();
}

bool PhysicianKnown(platform::db::Database& db, long iddr) {
  platform::db::Statement st = db.Prepare("SELECT 1 FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1");
  st.BindInt(1, iddr);
  return st.Step();
}

// The records of an optional table whose REG_NO is one of `patients`.
void CopyPatientRecords(platform::db::Database& db, const std::optional<DbaseTable>& table, const char* name,
                        const std::set<long>& patients, const char* skip = "") {
  if (!table) return;
  RowCopier copier(db, *table, name, skip);
  for (std::size_t r = 0; r < table->RecordCount(); ++r)
    if (Live(*table, r) && patients.count(Val(table->Value(r, "REG_NO")))) copier.Copy(r);
}

// A patient of version 7 whose first-visit column is empty takes the date of his earliest visit, when he has one.
void TakeFirstVisitDates(platform::db::Database& db, const std::set<long>& imported) {
  // The one bound number serves both uses of ?1. For a patient without visits min() yields NULL,
  // so his date stays empty; a date that came with the record is not touched.
  platform::db::Statement st = db.Prepare(
      "UPDATE \"PBNEW\" SET \"FSTVSDATE\" = (SELECT min(\"VISITDATE\") FROM \"FOLLOW\" WHERE "
      "\"FOLLOW\".\"REG_NO\" = ?1) WHERE \"REG_NO\" = ?1 AND \"FSTVSDATE\" IS NULL");
  for (long regNo : imported) {
    st.Reset();
    st.BindInt(1, regNo);
    st.Run();
  }
}

}  // namespace

std::string NoValidDatabaseMessage(const std::string& folder) {
  return "No Valid Database in " + folder + "\nPlease check the database path.";
}

// Picks records by the same test as the import, but doesn't check the registration numbers, so a
// patient listed here can still be left out there. An empty IDDR reads as 0.
std::vector<OldPatientRow> ListOldPatients(const std::filesystem::path& folder, long iddr) {
  const DbaseTable patients = ReadPatients(folder);
  std::vector<OldPatientRow> rows;
  for (std::size_t r = 0; r < patients.RecordCount(); ++r)
    if (Live(patients, r) && Val(patients.Value(r, "IDDR")) == iddr)
      rows.push_back({patients.Value(r, "REG_NO"), patients.Value(r, "FNAME"), patients.Value(r, "MNAME"),
                      patients.Value(r, "LNAME")});
  return rows;
}

// With 2 imported and 5 and 9 taken, the text is "2 patients imported." followed by the second
// line ending in "already: 5, 9".
std::string OldImportResult::Message() const {
  std::string text = std::to_string(imported) + (imported == 1 ? " patient" : " patients") + " imported.";
  if (!taken.empty()) {
    text += "\nThese patients were not imported, since their Reg. No. is taken already:";
    for (std::size_t i = 0; i < taken.size(); ++i) text += (i ? ", " : " ") + std::to_string(taken[i]);
  }
  return text;
}

OldImportResult ImportOldDatabase(platform::db::Database& db, const std::filesystem::path& folder, long iddr) {
  // All the tables are read before the transaction opens, so a file that can't be read stops the
  // import before the first write.
  const DbaseTable patients = ReadPatients(folder);
  const std::optional<DbaseTable> analyses = ReadOptional(folder, "caseanl");
  const std::optional<DbaseTable> visits = ReadOptional(folder, "follow");
  const std::optional<DbaseTable> physicians = ReadOptional(folder, "physidat");

  OldImportResult result;
  platform::db::Transaction tx(db);
  std::set<long> imported;
  RowCopier patientCopier(db, patients, "PBNEW");
  for (std::size_t r = 0; r < patients.RecordCount(); ++r) {
    if (!Live(patients, r) || Val(patients.Value(r, "IDDR")) != iddr) continue;
    const long regNo = Val(patients.Value(r, "REG_NO"));
    // Besides a number already in PBNEW, one that is zero or negative, or that came earlier in the
    // same file, also puts the record into `taken`. Of two records with one number, the first is
    // imported.
    if (regNo <= 0 || imported.count(regNo) || RegNoTaken(db, regNo)) {
      result.taken.push_back(regNo);
      continue;
    }
    patientCopier.Copy(r);
    imported.insert(regNo);
  }
  // Only now is `imported` complete. Records of refused patients stay behind, or they would be
  // attached to the patient who already holds that number.
  CopyPatientRecords(db, analyses, "CASEANL", imported);
  CopyPatientRecords(db, visits, "FOLLOW", imported, "FLWID");
  // Has to follow the copying of FOLLOW, since the dates come from the visits just inserted.
  TakeFirstVisitDates(db, imported);
  // A physician already in the database keeps his particulars as they are. Otherwise the first
  // live record with his number is copied, even when no patient was imported.
  if (physicians && !PhysicianKnown(db, iddr)) {
    RowCopier copier(db, *physicians, "PHYSIDAT");
    for (std::size_t r = 0; r < physicians->RecordCount(); ++r)
      if (Live(*physicians, r) && Val(physicians->Value(r, "IDDR")) == iddr) {
        copier.Copy(r);
        break;
      }
  }
  // An exception before this point leaves the database without any of the rows.
  tx.Commit();
  result.imported = int(imported.size());
  return result;
}

}  // namespace carnelio
