#pragma once
// A write transaction: it takes the write lock when it begins (waiting out the busy timeout), so that two
// programs writing at once queue instead of failing halfway. Without Commit() it is rolled back when it goes.
// One begun while another is open on the connection joins it: its writes are kept only when the outer one commits.
#include "platform/db/Database.h"

namespace platform::db {

class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();
  void Rollback();

 private:
  Database& db_;
  bool nested_;
  bool open_ = true;
};

}  // namespace platform::db
