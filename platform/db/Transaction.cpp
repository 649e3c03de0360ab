#include "platform/db/Transaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/db/FilesWithRows.h"

namespace platform::db {
namespace {

// Whether this program may write the database's files now (a member not there yet is made in its folder).
bool FilesWritable(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path member = file;
    member += suffix;
    if (::faccessat(AT_FDCWD, member.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// A connection opened while its database could not be written stays read-only for its whole life. Once the user
// has made the files writable, the first write opens the database anew, and goes on there.
void WritableAgain(Database& db) {
  if (sqlite3_get_autocommit(db.Handle()) == 0 || sqlite3_db_readonly(db.Handle(), "main") != 1) return;
  if (!FilesWritable(db.Path())) return;
  try {
    Database fresh(db.Path(), OpenMode::ExistingOnly);
    if (sqlite3_db_readonly(fresh.Handle(), "main") == 0) db = std::move(fresh);
  } catch (const DbError&) {
    // Still not writable: the write says why.
  }
}

}  // namespace

// Inside another transaction a savepoint stands in: its commit becomes part of the outer one, and its rollback
// undoes its own writes only. The files written with the rows (FilesWithRows.h) follow the same way.
Transaction::Transaction(Database& db) : db_((WritableAgain(db), db)), nested_(sqlite3_get_autocommit(db.Handle()) == 0) {
  db_.Exec(nested_ ? "SAVEPOINT \"NESTED\"" : "BEGIN IMMEDIATE");
  staging::Begin(db_.Handle());
}

Transaction::~Transaction() {
  if (!open_) return;
  staging::Discard(db_.Handle());
  // A failed rollback leaves nothing better to do in a destructor; SQLite rolls back when the connection closes.
  sqlite3_exec(db_.Handle(), nested_ ? "ROLLBACK TO \"NESTED\"; RELEASE \"NESTED\"" : "ROLLBACK", nullptr, nullptr,
               nullptr);
}

// A commit that fails leaves the transaction open: its end rolls it back, and its files go with it.
void Transaction::Commit() {
  db_.Exec(nested_ ? "RELEASE \"NESTED\"" : "COMMIT");
  open_ = false;
  if (nested_)
    staging::Release(db_.Handle());
  else
    staging::Place(db_.Handle());
}

void Transaction::Rollback() {
  open_ = false;
  staging::Discard(db_.Handle());
  db_.Exec(nested_ ? "ROLLBACK TO \"NESTED\"; RELEASE \"NESTED\"" : "ROLLBACK");
}

}  // namespace platform::db
