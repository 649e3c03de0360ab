#pragma once
// Reading the rows a view lists. A row holding a value that cannot be read (a visit date that is not a date) is
// left out and named, so that one damaged row hides none of the good ones and the user learns which one it is.
#include <string>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace suite {

// "<table> row <id>: <why>".
std::string DamagedRowName(const char* table, const std::string& id, const std::string& why);
// What a view says of the rows it leaves out, one line each.
std::string DamagedRowsMessage(const std::vector<std::string>& damaged);

// Steps through `st`, making each row with `read`; a row whose value is damaged is named in `damaged` (when
// given) by the id in column `idColumn` and left out. Any other failure is thrown.
template <class Read>
auto ReadListedRows(platform::db::Statement& st, Read read, const char* table, int idColumn,
                    std::vector<std::string>* damaged) {
  std::vector<decltype(read(st))> rows;
  while (st.Step()) {
    try {
      rows.push_back(read(st));
    } catch (const platform::db::DbError& e) {
      if (e.Kind() != platform::db::DbErrorKind::BadValue) throw;
      if (damaged) damaged->push_back(DamagedRowName(table, st.ColumnText(idColumn), e.what()));
    }
  }
  return rows;
}

}  // namespace suite
