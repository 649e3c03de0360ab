/*
 * Copies a database in steps of kPagesPerStep pages, retrying while it is locked, and runs
 * SQLite's own check on one. CopyDatabase drives a BackupHandle until SQLite reports the copy
 * done, then calls Finish for the final result; on an exception the handle's destructor ends the
 * backup instead.
 */
#include "platform/db/OnlineBackup.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace platform::db {
namespace {

// Pages copied per step: small enough to let a writer in between, large enough to keep the copy quick.
constexpr int kPagesPerStep = 256;

class BackupHandle {
 public:
  BackupHandle(sqlite3* to, sqlite3* from) : handle_(sqlite3_backup_init(to, "main", from, "main")), to_(to) {
    if (!handle_) ThrowSqliteError(to, sqlite3_errcode(to), "backup");
  }
  ~BackupHandle() {
    if (handle_) sqlite3_backup_finish(handle_);
  }
  BackupHandle(const BackupHandle&) = delete;
  BackupHandle& operator=(const BackupHandle&) = delete;

  int Step() { return sqlite3_backup_step(handle_, kPagesPerStep); }
  int Remaining() const { return sqlite3_backup_remaining(handle_); }
  int Total() const { return sqlite3_backup_pagecount(handle_); }
  // SQLite frees the handle even when it reports an error, so it is cleared before the throw and
  // the destructor does not free it twice.
  void Finish() {
    const int rc = sqlite3_backup_finish(handle_);
    handle_ = nullptr;
    if (rc != SQLITE_OK) ThrowSqliteError(to_, rc, "backup");
  }

 private:
  sqlite3_backup* handle_;
  sqlite3* to_;
};

}  // namespace

void CopyDatabase(Database& from, const std::filesystem::path& to, const BackupProgress& progress) {
  Database target(to, OpenMode::CreateIfMissing);
  BackupHandle backup(target.Handle(), from.Handle());
  // Set once for the whole copy: time spent copying counts too, not only waiting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Database::kBusyTimeoutMs);
  for (;;) {
    const int rc = backup.Step();
    // Called after a busy step too. An unchanging source of 600 pages reports 256, 512 and 600,
    // the last just before the loop ends.
    if (progress) progress(backup.Total() - backup.Remaining(), backup.Total());
    if (rc == SQLITE_DONE) break;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (std::chrono::steady_clock::now() > deadline) ThrowSqliteError(target.Handle(), rc, "backup");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (rc != SQLITE_OK) {
      ThrowSqliteError(target.Handle(), rc, "backup");
    }
  }
  backup.Finish();
}

std::string IntegrityCheck(Database& db) {
  Statement st = db.Prepare("PRAGMA integrity_check(1)");
  return st.Step() ? st.ColumnText(0) : std::string("no answer");
}

}  // namespace platform::db
