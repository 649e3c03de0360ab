#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/base/FaultPoints.h"
#include "platform/base/TempDir.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace platform::db;
using platform::FaultPoints;
using platform::FaultPointsScope;

namespace {

int Rows(Database& db) {
  Statement count = db.Prepare("SELECT COUNT(*) FROM t");
  return count.Step() ? int(count.ColumnInt(0)) : -1;
}

void InsertTwo(Database& db) {
  Transaction t(db);
  db.Exec("INSERT INTO t VALUES (1)");
  db.Exec("INSERT INTO t VALUES (2)");
  t.Commit();
}

}  // namespace

// A transaction's writes and syncs of the database and its log pass the points; whichever of them fails, the
// caller meets the error the programs report for a full or failing disk, and the transaction is whole or absent.
TEST(FaultPointVfs, EachFailingWriteOfATransactionReachesTheCallerAsTheDatabaseError) {
  platform::TempDir dir;
  Database db(dir / "p.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (a INTEGER)");
  std::size_t points = 0;
  {
    FaultPointsScope scope;
    FaultPoints::Count();
    InsertTwo(db);
    points = FaultPoints::Counted();
  }
  ASSERT_GT(points, 0u) << "the transaction passed no point";
  db.Exec("DELETE FROM t");
  const struct {
    int error;
    DbErrorKind kind;
    const char* says;
  } cases[] = {{ENOSPC, DbErrorKind::DiskFull, "The disk is full"},
               {EIO, DbErrorKind::Other, "could not be read or written"}};
  for (const auto& c : cases)
    for (std::size_t n = 1; n <= points; ++n) {
      SCOPED_TRACE("point " + std::to_string(n) + ", " + std::strerror(c.error));
      bool failed = false;
      {
        FaultPointsScope scope;
        FaultPoints::FailAt(n, c.error);
        try {
          InsertTwo(db);
        } catch (const DbError& e) {
          failed = true;
          EXPECT_EQ(e.Kind(), c.kind) << e.what();
          EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_TRUE(FaultPoints::Reached());
      }
      Database again(dir / "p.db", OpenMode::ExistingOnly);
      EXPECT_EQ(Rows(again), failed ? 0 : 2);
      EXPECT_EQ(Rows(db), failed ? 0 : 2);
      db.Exec("DELETE FROM t");
    }
}
