#include "platform/db/Database.h"
#include "platform/db/FaultPointVfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::db {
namespace {

const char* KindText(DbErrorKind kind) {
  switch (kind) {
    case DbErrorKind::NotFound: return "The database file cannot be opened.";
    case DbErrorKind::Busy: return "The database is in use by another program. Please try again.";
    case DbErrorKind::Corrupt: return "The database file is damaged or is not a database.";
    case DbErrorKind::ReadOnly: return "The database file cannot be written.";
    case DbErrorKind::NewerSchema: return "The database was written by a newer version of the program.";
    case DbErrorKind::BadValue: return "The database holds a value of the wrong kind.";
    case DbErrorKind::DiskFull: return "The disk is full: the database cannot be written.";
    case DbErrorKind::Other: break;
  }
  return "The database reported an error.";
}

// Creates an empty file that only its owner may read and write. An empty file is a valid, empty database.
void CreateOwnerOnlyFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path.parent_path().empty() ? "." : path.parent_path(), ec))
    throw DbError(DbErrorKind::NotFound, std::string(KindText(DbErrorKind::NotFound)) + "\n" + path.string());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return;  // another program created it meanwhile
    throw DbError(DbErrorKind::ReadOnly,
                  std::string(KindText(DbErrorKind::ReadOnly)) + "\n" + path.string() + "\n" + std::strerror(errno));
  }
  ::fchmod(fd, 0600);  // the umask may only have removed bits, but be explicit
  ::close(fd);
}

// The companion files SQLite keeps beside a database in WAL mode: the log and its scratch index.
std::filesystem::path Companion(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path companion = file;
  return companion += suffix;
}

// Whether another program has the database open: each connection holds a lock on the scratch index while it is
// connected. The system's table of locks is read rather than the file opened: closing a file this process has
// open would let go of the locks its own connections hold on it.
bool HeldByAnotherProgram(const std::filesystem::path& shm) {
  struct stat st {};
  if (::lstat(shm.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  if (!locks) return true;  // cannot tell: taken as held
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string id, kind, mode, type, where;
    long pid = 0;
    fields >> id >> kind;
    if (kind == "->") fields >> kind;  // a waiter for a lock
    fields >> mode >> type >> pid >> where;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode == st.st_ino && makedev(major, minor) == st.st_dev && pid != ::getpid()) return true;
  }
  return false;
}

// A log or scratch index left without its owner's write permission (by a start on a database that was then
// read-only: SQLite gives them the database's mode) makes every later connection read-only. While no other
// program uses the database, they take the database's mode again.
void MendCompanions(const std::filesystem::path& file) {
  struct stat db {};
  if (::stat(file.c_str(), &db) != 0 || (db.st_mode & S_IWUSR) == 0) return;
  auto leftReadOnly = [](const std::filesystem::path& companion) {
    struct stat st {};
    return ::lstat(companion.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & S_IWUSR) == 0;
  };
  const std::filesystem::path wal = Companion(file, "-wal"), shm = Companion(file, "-shm");
  if ((!leftReadOnly(wal) && !leftReadOnly(shm)) || HeldByAnotherProgram(shm)) return;
  for (const std::filesystem::path& companion : {wal, shm})
    if (leftReadOnly(companion)) ::chmod(companion.c_str(), db.st_mode & 0666);
}

// The first of the database's files that this program may not write, and the system's reason. Asked by name:
// the files are not opened (see HeldByAnotherProgram).
std::string UnwritableFile(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path member = Companion(file, suffix);
    if (::faccessat(AT_FDCWD, member.c_str(), W_OK, AT_EACCESS) == 0) continue;
    if (errno == EACCES || errno == EPERM || errno == EROFS)
      return "The database cannot be written: this file of it cannot be written:\n" + member.string() + "\n(" +
             std::strerror(errno) + ")";
  }
  return {};
}

}  // namespace

DbErrorKind KindOfSqliteCode(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbErrorKind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbErrorKind::Corrupt;
    case SQLITE_CANTOPEN: return DbErrorKind::NotFound;
    case SQLITE_READONLY:
    case SQLITE_PERM: return DbErrorKind::ReadOnly;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return DbErrorKind::BadValue;
    default: return DbErrorKind::Other;
  }
}

FolderState ProbeFolder(const std::filesystem::path& folder) {
  constexpr unsigned long long kLeastRoom = 1 << 20;  // below a megabyte no page write can be counted on
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) return FolderState::ReadOnlyFileSystem;
  if (::statvfs(folder.c_str(), &fs) == 0 && (unsigned long long)fs.f_bavail * fs.f_frsize < kLeastRoom)
    return FolderState::Full;
  if (::access(folder.c_str(), W_OK) == 0) return FolderState::Writable;
  switch (errno) {
    case EROFS: return FolderState::ReadOnlyFileSystem;
    case EACCES:
    case EPERM: return FolderState::NotWritable;
    default: return FolderState::Unknown;
  }
}

DbCause CauseOfFailure(int sqliteCode, int systemErrno, const std::filesystem::path& file, const FolderProbe& probe) {
  const int primary = sqliteCode & 0xff;
  const bool writing = primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_IOERR ||
                       primary == SQLITE_PERM;
  if (primary == SQLITE_FULL || (writing && (systemErrno == ENOSPC || systemErrno == EDQUOT)))
    return {DbErrorKind::DiskFull, KindText(DbErrorKind::DiskFull)};
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // A disk error with no reason from the system (a backup's write reports none) is asked of the folder too.
  const bool ask = primary == SQLITE_CANTOPEN || (primary == SQLITE_IOERR && systemErrno == 0);
  const FolderState state = ask && probe ? probe(folder) : FolderState::Unknown;
  if (state == FolderState::Full) return {DbErrorKind::DiskFull, KindText(DbErrorKind::DiskFull)};
  if ((writing && systemErrno == EROFS) || state == FolderState::ReadOnlyFileSystem)
    return {DbErrorKind::ReadOnly,
            "The folder of the database is on a file system that may only be read:\n" + folder.string()};
  if (sqliteCode == SQLITE_READONLY_DIRECTORY || state == FolderState::NotWritable ||
      (writing && (systemErrno == EACCES || systemErrno == EPERM)))
    return {DbErrorKind::ReadOnly, "The folder of the database cannot be written:\n" + folder.string()};
  const DbErrorKind kind = KindOfSqliteCode(sqliteCode);
  if (primary == SQLITE_IOERR) return {kind, "The database file could not be read or written (a disk error)."};
  if (kind == DbErrorKind::ReadOnly && !file.empty())
    if (std::string why = UnwritableFile(file); !why.empty()) return {kind, why};
  return {kind, KindText(kind)};
}

std::string Database::ReadOnlyReason() const {
  if (!db_) return {};
  std::string why = UnwritableFile(path_);
  if (why.empty() && sqlite3_db_readonly(db_, "main") == 1)
    why = std::string(KindText(DbErrorKind::ReadOnly)) + "\n" + path_.string();
  return why;
}

void ThrowSqliteError(sqlite3* db, int code, std::string_view context) {
  const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
  const std::filesystem::path file = name ? name : "";
  const int systemErrno = db ? sqlite3_system_errno(db) : 0;
  DbCause cause = CauseOfFailure(code, systemErrno, file);
  // A backup's failure is not the connection's own error: its message would be "not an error".
  const std::string sqliteMessage = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string message = cause.text;
  if (!file.empty() && cause.text.find('\n') == std::string::npos) message += "\n" + file.string();
  // A cause with no words of its own keeps SQLite's short message (a refusal's reason); never the statement.
  if (cause.kind == DbErrorKind::Other) message += "\n(" + sqliteMessage + ")";
  std::string details = sqliteMessage + "\nSQLite result code " + std::to_string(code);
  if (systemErrno != 0) details += ", system error " + std::to_string(systemErrno) + " (" + std::strerror(systemErrno) + ")";
  details += "\n" + std::string(context);
  throw DbError(cause.kind, message, code, details);
}

Database::Database(const std::filesystem::path& path, OpenMode mode) : path_(path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (mode == OpenMode::ExistingOnly)
      throw DbError(DbErrorKind::NotFound, std::string(KindText(DbErrorKind::NotFound)) + "\n" + path.string());
    CreateOwnerOnlyFile(path);
  }
  MendCompanions(path);
  RegisterFaultPointVfs();
  // No SQLITE_OPEN_CREATE: the file exists by now, and SQLite must never make one with the default mode.
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3* failed = db_;
    db_ = nullptr;
    try {
      ThrowSqliteError(failed, rc, "open");
    } catch (...) {
      sqlite3_close(failed);
      throw;
    }
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    // The first statement reads the file header: a file that is not a database fails here, untouched.
    Exec("PRAGMA journal_mode=WAL");
  } catch (...) {
    Close();
    throw;
  }
}

Database::~Database() { Close(); }

Database::Database(Database&& other) noexcept : path_(std::move(other.path_)), db_(other.db_) { other.db_ = nullptr; }

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

void Database::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Statement Database::Prepare(std::string_view sql) { return Statement(db_, sql); }

void Database::Exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
  sqlite3_free(error);
  if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, text);
}

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

}  // namespace platform::db
