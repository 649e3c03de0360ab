/*
 * Reads, adds and updates password rows through prepared statements with bound values. SelectFirst
 * supplies the rowid that both update methods use to address exactly one row.
 */
#include "lumetra/patients/CPwdDaoSet.h"

namespace lumetra {

using platform::db::Statement;

std::optional<PasswordRow> CPwdDaoSet::SelectFirst(long iddr) const {
  Statement st =
      db_.Prepare("SELECT rowid, \"IDDR\", \"PASSWORD\" FROM \"PHYSIPWD\" WHERE \"IDDR\" = ?1 ORDER BY rowid LIMIT 1");
  st.BindInt(1, iddr);
  if (!st.Step()) return std::nullopt;
  return PasswordRow{st.ColumnInt(0), long(st.ColumnInt(1)), st.ColumnOptionalText(2)};
}

void CPwdDaoSet::AddNew(long iddr, const std::optional<std::string>& stored) {
  Statement st = db_.Prepare("INSERT INTO \"PHYSIPWD\" (\"IDDR\", \"PASSWORD\") VALUES (?1, ?2)");
  st.BindInt(1, iddr).BindOptionalText(2, stored);
  st.Run();
}

void CPwdDaoSet::SetStored(std::int64_t rowId, const std::string& stored) {
  Statement st = db_.Prepare("UPDATE \"PHYSIPWD\" SET \"PASSWORD\" = ?1 WHERE rowid = ?2");
  st.BindText(1, stored).BindInt(2, rowId);
  st.Run();
}

bool CPwdDaoSet::ReplaceStored(std::int64_t rowId, const std::optional<std::string>& expected,
                               const std::string& stored) {
  // IS also matches NULL, so an expected nullopt finds a row without a password, where = would
  // match nothing. Comparing and writing in one statement leaves no gap for another program's
  // change.
  Statement st = db_.Prepare("UPDATE \"PHYSIPWD\" SET \"PASSWORD\" = ?1 WHERE rowid = ?2 AND \"PASSWORD\" IS ?3");
  st.BindText(1, stored).BindInt(2, rowId).BindOptionalText(3, expected);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace lumetra
