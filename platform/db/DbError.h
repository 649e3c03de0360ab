#pragma once
// Every failure of the database layer is a DbError. Its kind lets a caller tell the user something useful:
// the file is missing, another program holds it, it is damaged, its folder or disk cannot take a write, or it
// was written by a newer version. The message says the cause in the user's words; the details keep SQLite's own
// message, codes and the statement, for the Details button.
#include <filesystem>
#include <string>

#include "platform/base/Prompt.h"

namespace platform::db {

enum class DbErrorKind { NotFound, Busy, Corrupt, ReadOnly, NewerSchema, BadValue, DiskFull, Other };

class DbError : public platform::DetailedError {
 public:
  DbError(DbErrorKind kind, const std::string& message, int sqliteCode = 0, std::string details = {})
      : platform::DetailedError(message, std::move(details)), kind_(kind), sqliteCode_(sqliteCode) {}

  DbErrorKind Kind() const { return kind_; }
  int SqliteCode() const { return sqliteCode_; }

 private:
  DbErrorKind kind_;
  int sqliteCode_;
};

// The kind of an SQLite result code (primary or extended).
DbErrorKind KindOfSqliteCode(int code);

// What went wrong, as the user reads it.
struct DbCause {
  DbErrorKind kind;
  std::string text;
};
// The cause of a failure of the database `file` from SQLite's result code and the system's error number behind
// it (0 when none): a folder that cannot be written, a full disk and a database in use by another program are
// told as such.
DbCause CauseOfFailure(int sqliteCode, int systemErrno, const std::filesystem::path& file);

}  // namespace platform::db
