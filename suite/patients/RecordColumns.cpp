/*
 * Builds SQL fragments by walking the schema's columns in one fixed order, so names from
 * ColumnList and numbers from Placeholders pair up by position.
 */
#include "suite/patients/RecordColumns.h"

#include "platform/db/Schema.h"

namespace suite {

using platform::db::QuoteIdentifier;
using platform::db::SuiteTable;

std::string ColumnList(std::string_view table) {
  std::string out;
  for (const auto& c : SuiteTable(table).columns) out += (out.empty() ? "" : ", ") + QuoteIdentifier(c.name);
  return out;
}

std::string Placeholders(std::string_view table) {
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < SuiteTable(table).columns.size(); ++i) out += (i ? ", ?" : "?") + std::to_string(++n);
  return out;
}

std::string Assignments(std::string_view table, int first) {
  std::string out;
  // With first = 2 the columns take ?2, ?3 and so on, leaving ?1 to the caller.
  int n = first;
  for (const auto& c : SuiteTable(table).columns)
    out += (out.empty() ? "" : ", ") + QuoteIdentifier(c.name) + " = ?" + std::to_string(n++);
  return out;
}

}  // namespace suite
