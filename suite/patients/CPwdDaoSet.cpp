/*
 * Reads and writes stored passwords as bare column values; nothing is hashed or checked against a
 * typed password here. Select hands out each row's rowid and value, and ReplaceStored takes both
 * back to change just that row.
 */
#include "suite/patients/CPwdDaoSet.h"

namespace suite {

using platform::db::Statement;

std::vector<PasswordRow> CPwdDaoSet::Select(long iddr) const {
  Statement st =
      db_.Prepare("SELECT rowid, \"IDDR\", \"PASSWORD\" FROM \"PHYSIPWD\" WHERE \"IDDR\" = ?1 ORDER BY rowid");
  st.BindInt(1, iddr);
  std::vector<PasswordRow> rows;
  while (st.Step()) rows.push_back(PasswordRow{st.ColumnInt(0), long(st.ColumnInt(1)), st.ColumnOptionalText(2)});
  return rows;
}

void CPwdDaoSet::AddNew(long iddr, const std::optional<std::string>& stored) {
  Statement st = db_.Prepare("INSERT INTO \"PHYSIPWD\" (\"IDDR\", \"PASSWORD\") VALUES (?1, ?2)");
  st.BindInt(1, iddr).BindOptionalText(2, stored);
  st.Run();
}

void CPwdDaoSet::RemoveAll(long iddr) {
  Statement st = db_.Prepare("DELETE FROM \"PHYSIPWD\" WHERE \"IDDR\" = ?1");
  st.BindInt(1, iddr);
  st.Run();
}

int CPwdDaoSet::SetStored(long iddr, const std::string& stored) {
  Statement st = db_.Prepare("UPDATE \"PHYSIPWD\" SET \"PASSWORD\" = ?1 WHERE \"IDDR\" = ?2");
  st.BindText(1, stored).BindInt(2, iddr);
  st.Run();
  return int(db_.Changes());
}

bool CPwdDaoSet::ReplaceStored(std::int64_t rowId, const std::optional<std::string>& expected,
                               const std::string& stored) {
  // The test and the write are one statement, so no other program can change the value between
  // them. IS matches NULL with NULL, where = would not, so an `expected` of nullopt finds a row
  // holding NULL.
  Statement st = db_.Prepare("UPDATE \"PHYSIPWD\" SET \"PASSWORD\" = ?1 WHERE rowid = ?2 AND \"PASSWORD\" IS ?3");
  st.BindText(1, stored).BindInt(2, rowId).BindOptionalText(3, expected);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace suite
