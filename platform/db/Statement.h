#pragma once
// A prepared statement. Values are bound to the numbered parameters ("?1", "?2", ... or "?") and read back
// with typed column reads. The programs hold text as Windows-1252 bytes; the database holds it as UTF-8, SQLite's
// own encoding, so that any other tool reads it: text is converted on its way in and out.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace platform::db {

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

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
  Statement& BindText(int index, std::string_view value);  // Windows-1252
  Statement& BindUtf8(int index, std::string_view value);  // already UTF-8: bound as it is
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
  // NULL reads as 0; a text that is not a number (or bytes) is a DbError of kind BadValue naming the value.
  std::int64_t ColumnInt(int column) const;
  double ColumnReal(int column) const;
  // NULL reads as "". A value that is not UTF-8 (Windows-1252 bytes written before text was converted) is given
  // as it is.
  std::string ColumnText(int column) const;
  std::string ColumnUtf8(int column) const;  // the stored bytes as they are
  std::optional<std::string> ColumnOptionalText(int column) const;
  // NULL reads as the zero date-time; a value that is not a date-time is a DbError of kind BadValue.
  DateTime ColumnDateTime(int column) const;
  // A date the row cannot be without (a visit's): NULL is a DbError of kind BadValue too.
  DateTime ColumnRequiredDateTime(int column) const;

 private:
  void Check(int rc, std::string_view what) const;
  void CheckNumber(int column) const;

  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform::db
