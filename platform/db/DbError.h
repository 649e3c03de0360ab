#pragma once
// Every failure of the database layer is a DbError. Its kind lets a caller tell the user something useful:
// the file is missing, another program holds it, it is damaged, its folder or disk cannot take a write, or it
// was written by a newer version. The message says the cause in the user's words; the details keep SQLite's own
// message, codes and the statement, for the Details button.
#include <filesystem>
#include <functional>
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
// What the folder of a database lets this program do, asked of the system itself.
enum class FolderState { Writable, ReadOnlyFileSystem, NotWritable, Full, Unknown };
using FolderProbe = std::function<FolderState(const std::filesystem::path& folder)>;
// The folder on a file system mounted read-only, or not writable for this user, or on a disk with (next to) no
// room left; Unknown when it cannot be asked.
FolderState ProbeFolder(const std::filesystem::path& folder);

// The cause of a failure of the database `file` from SQLite's result code and the system's error number behind
// it (0 when none): a folder that cannot be written, a full disk and a database in use by another program are
// told as such. A file that cannot be opened for no reason the system names (a read-only file system gives
// "no such file" for the database's shared-memory file), or a disk error without the system's reason, is explained
// by asking `probe` about its folder.
DbCause CauseOfFailure(int sqliteCode, int systemErrno, const std::filesystem::path& file,
                       const FolderProbe& probe = ProbeFolder);

}  // namespace platform::db
