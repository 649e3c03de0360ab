#pragma once
// One connection to an SQLite database file.
//
// Several programs of the suite use the same file at once, so every connection runs in WAL mode (readers
// never block the writer) and waits up to kBusyTimeoutMs for a lock before it reports the file as busy.
// A file this class creates is readable and writable by its owner only; SQLite gives the -wal and -shm files
// the same permissions. A log or scratch index left read-only by an earlier start on a read-only database takes
// the database's mode again at the next open, while no other program uses the database.
//
// Values never go into SQL text: statements are prepared once and every value is a bound parameter
// (Statement). Exec() is for fixed SQL written in the code (schema, pragmas).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace platform::db {

enum class OpenMode {
  ExistingOnly,     // a missing file is a DbError of kind NotFound
  CreateIfMissing,  // a missing file is created (mode 0600) in its existing folder
};

class Database {
 public:
  static constexpr int kBusyTimeoutMs = 5000;

  // Opens the file, sets WAL mode and the busy timeout, and checks that it is an SQLite database: a file that
  // is not (or is damaged in its header) gives a DbError of kind Corrupt and is left exactly as it was.
  Database(const std::filesystem::path& path, OpenMode mode);
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Why this connection cannot write, naming the file of the database that cannot be written; empty when it can.
  std::string ReadOnlyReason() const;

  Statement Prepare(std::string_view sql);
  // Runs fixed SQL text (one or more statements) that carries no outside value.
  void Exec(std::string_view sql);

  std::int64_t LastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int Changes() const;

  sqlite3* Handle() const { return db_; }

 private:
  void Close();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

// Throws the DbError for an SQLite result code, with the connection's message when there is one.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, std::string_view context);

}  // namespace platform::db
