#pragma once
// Every failure of the database layer is a DbError. Its kind lets a caller tell the user something useful:
// the file is missing, another program holds it, it is damaged, or it was written by a newer version.
#include <stdexcept>
#include <string>

namespace platform::db {

enum class DbErrorKind { NotFound, Busy, Corrupt, ReadOnly, NewerSchema, BadValue, Other };

class DbError : public std::runtime_error {
 public:
  DbError(DbErrorKind kind, const std::string& message, int sqliteCode = 0)
      : std::runtime_error(message), kind_(kind), sqliteCode_(sqliteCode) {}

  DbErrorKind Kind() const { return kind_; }
  int SqliteCode() const { return sqliteCode_; }

 private:
  DbErrorKind kind_;
  int sqliteCode_;
};

// The kind of an SQLite result code (primary or extended).
DbErrorKind KindOfSqliteCode(int code);

}  // namespace platform::db
