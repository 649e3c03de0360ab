#pragma once
// A prepared statement. Values are bound to the numbered parameters ("?1", "?2", ... or "?") and read back
// with typed column reads; text is bytes (the suite keeps Windows-1252 text as it is).
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace platform::db {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1.
  Statement& BindNull(int index);
  Statement& BindInt(int index, std::int64_t value);
  Statement& BindReal(int index, double value);
  Statement& BindText(int index, std::string_view value);
  // NULL when the optional is empty.
  Statement& BindOptionalText(int index, const std::optional<std::string>& value);
  // An invalid value (DateTime::IsValid) is a DbError of kind BadValue.
  Statement& BindDateTime(int index, const DateTime& value);

  // Advances to the next row: true when there is one, false when the statement is done.
  bool Step();
  // Steps until done (INSERT, UPDATE, DELETE).
  void Run();
  // Makes the statement ready to run again; bindings are kept until rebound.
  void Reset();

  // Columns are numbered from 0.
  bool ColumnIsNull(int column) const;
  std::int64_t ColumnInt(int column) const;  // NULL reads as 0
  double ColumnReal(int column) const;       // NULL reads as 0
  std::string ColumnText(int column) const;  // NULL reads as ""
  std::optional<std::string> ColumnOptionalText(int column) const;
  // NULL reads as the zero date-time; a value that is not a date-time is a DbError of kind BadValue.
  DateTime ColumnDateTime(int column) const;

 private:
  void Check(int rc, std::string_view what) const;

  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform::db
