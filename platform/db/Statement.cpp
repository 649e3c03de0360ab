/*
 * Owns one SQLite statement handle from compiling to finalizing, and carries values between it and
 * the callers. Text conversion is confined to BindText and ColumnText, and dates travel as text
 * through the same two. SQLite's own failures go to ThrowSqliteError, while values of the wrong
 * form become a DbError of kind BadValue. Columns may be read only after Step has returned true,
 * and a statement that has been stepped needs Reset before new values are bound.
 */
#include "platform/db/Statement.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/base/Text.h"
#include "platform/db/Database.h"

namespace platform::db {
namespace {

bool IsAscii(std::string_view text) {
  // The unsigned type matters: as a signed char, byte E9 would be negative and pass as ASCII.
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// A number as text, spaces around it allowed, nothing else.
bool IsNumberText(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  std::strtod(begin, &end);
  // Nothing was consumed: the text is empty, blank or like "abc". For "12 kg" the parse stops
  // after 12, the blank is skipped and the k makes the test below fail.
  if (end == begin) return false;
  while (*end == ' ') ++end;
  return *end == '\0';
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!platform::NextUtf8(text, i)) return false;
  return true;
}

Statement::Statement(sqlite3* db, std::string_view sql) {
  // Only the first statement in the SQL is compiled, since the tail is not asked for. On failure
  // SQLite leaves the handle null, so throwing from the constructor, where no destructor runs,
  // leaks nothing.
  int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) ThrowSqliteError(db, rc, std::string("prepare ") + std::string(sql));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  // Moving onto itself would otherwise finalize the handle and then keep the dead pointer.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void Statement::Check(int rc, std::string_view what) const {
  if (rc != SQLITE_OK) ThrowSqliteError(sqlite3_db_handle(stmt_), rc, what);
}

Statement& Statement::BindNull(int index) {
  Check(sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

Statement& Statement::BindInt(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::BindReal(int index, double value) {
  Check(sqlite3_bind_double(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
  if (IsAscii(value)) return BindUtf8(index, value);
  return BindUtf8(index, platform::Cp1252ToUtf8(value));
}

Statement& Statement::BindUtf8(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which BindText needs: its converted
  // string is gone when the call returns.
  Check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
  return *this;
}

Statement& Statement::BindOptionalText(int index, const std::optional<std::string>& value) {
  return value ? BindText(index, std::string_view(*value)) : BindNull(index);
}

// A value outside the calendar would be written in a form that no read accepts, and would make its whole row
// unreadable; it is refused here instead.
Statement& Statement::BindDateTime(int index, const DateTime& value) {
  if (!value.IsValid()) throw DbError(DbErrorKind::BadValue, "Not a valid date-time value: " + value.ToText());
  return BindText(index, value.ToText());
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Leave the statement reusable after a failure (for example a busy database that the caller retries).
  sqlite3_reset(stmt_);
  ThrowSqliteError(sqlite3_db_handle(stmt_), rc, sqlite3_sql(stmt_));
}

void Statement::Run() {
  while (Step()) {
  }
}

void Statement::Reset() { sqlite3_reset(stmt_); }

bool Statement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

void Statement::CheckNumber(int column) const {
  const int type = sqlite3_column_type(stmt_, column);
  // The stored type decides, since SQLite itself would quietly read a text such as "abc" as 0.
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_NULL) return;
  const std::string text = type == SQLITE_TEXT ? ColumnText(column) : std::string("(bytes)");
  if (type == SQLITE_TEXT && IsNumberText(text)) return;
  throw DbError(DbErrorKind::BadValue, "Not a number: \"" + text + "\" in column " + sqlite3_column_name(stmt_, column));
}

std::int64_t Statement::ColumnInt(int column) const {
  CheckNumber(column);
  return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnReal(int column) const {
  CheckNumber(column);
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
  std::string text = ColumnUtf8(column);
  // Bytes C3 A9 come back as the single byte E9, but a text ending in a lone E9 is not UTF-8 and
  // is returned unchanged.
  if (IsAscii(text) || !IsUtf8(text)) return text;
  return platform::Utf8ToCp1252(text);
}

std::string Statement::ColumnUtf8(int column) const {
  // This call comes before the byte count: it may turn a number into text, and the count must be
  // that of the converted form.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> Statement::ColumnOptionalText(int column) const {
  if (ColumnIsNull(column)) return std::nullopt;
  return ColumnText(column);
}

DateTime Statement::ColumnDateTime(int column) const {
  if (ColumnIsNull(column)) return DateTime{};
  std::string text = ColumnText(column);
  if (auto value = DateTime::Parse(text)) return *value;
  throw DbError(DbErrorKind::BadValue,
                "Not a date-time value: \"" + text + "\" in column " + sqlite3_column_name(stmt_, column));
}

DateTime Statement::ColumnRequiredDateTime(int column) const {
  // Tested first because ColumnDateTime would turn the NULL into a zero date-time without
  // complaint.
  if (ColumnIsNull(column))
    throw DbError(DbErrorKind::BadValue, std::string("No date-time value in column ") + sqlite3_column_name(stmt_, column));
  return ColumnDateTime(column);
}

}  // namespace platform::db
