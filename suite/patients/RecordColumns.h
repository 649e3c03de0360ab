#pragma once
// SQL fragments built from a table's column list in the schema, so that a recordset names its columns in
// exchange order without repeating them. Only fixed schema names go into the text; values are parameters.
#include <string>
#include <string_view>

namespace suite {

// "\"REG_NO\", \"IDDR\", ..." in table order.
std::string ColumnList(std::string_view table);
// "?1, ?2, ..." for every column.
std::string Placeholders(std::string_view table);
// "\"REG_NO\" = ?first, \"IDDR\" = ?first+1, ..." for every column.
std::string Assignments(std::string_view table, int first);

}  // namespace suite
