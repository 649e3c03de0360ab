#include "platform/db/Transaction.h"

namespace platform::db {

Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!open_) return;
  // A failed rollback leaves nothing better to do in a destructor; SQLite rolls back when the connection closes.
  sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  open_ = false;
}

void Transaction::Rollback() {
  open_ = false;
  db_.Exec("ROLLBACK");
}

}  // namespace platform::db
