#include "platform/db/Transaction.h"

namespace platform::db {

// Inside another transaction a savepoint stands in: its commit becomes part of the outer one, and its rollback
// undoes its own writes only.
Transaction::Transaction(Database& db) : db_(db), nested_(sqlite3_get_autocommit(db.Handle()) == 0) {
  db_.Exec(nested_ ? "SAVEPOINT \"NESTED\"" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!open_) return;
  // A failed rollback leaves nothing better to do in a destructor; SQLite rolls back when the connection closes.
  sqlite3_exec(db_.Handle(), nested_ ? "ROLLBACK TO \"NESTED\"; RELEASE \"NESTED\"" : "ROLLBACK", nullptr, nullptr,
               nullptr);
}

void Transaction::Commit() {
  db_.Exec(nested_ ? "RELEASE \"NESTED\"" : "COMMIT");
  open_ = false;
}

void Transaction::Rollback() {
  open_ = false;
  db_.Exec(nested_ ? "ROLLBACK TO \"NESTED\"; RELEASE \"NESTED\"" : "ROLLBACK");
}

}  // namespace platform::db
