#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <thread>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace platform::db;
using platform::TempDir;

namespace {

unsigned ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

DbErrorKind KindOfOpening(const std::filesystem::path& p, OpenMode mode) {
  try {
    Database db(p, mode);
  } catch (const DbError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "opened " << p;
  return DbErrorKind::Other;
}

}  // namespace

TEST(Database, NewFileIsOwnerOnlyAndInWalMode) {
  TempDir dir;
  std::filesystem::path file = dir / "new.db";
  ::umask(0);  // the file must not depend on the caller's umask
  Database db(file, OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (a INTEGER)");
  db.Prepare("INSERT INTO t VALUES (1)").Run();
  ::umask(022);
  Statement mode = db.Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.ColumnText(0), "wal");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.string() + "-wal"), 0600u);
  EXPECT_EQ(ModeOf(file.string() + "-shm"), 0600u);
}

TEST(Database, MissingDamagedAndForeignFilesAreReportedAndLeftAlone) {
  TempDir dir;
  EXPECT_EQ(KindOfOpening(dir / "none.db", OpenMode::ExistingOnly), DbErrorKind::NotFound);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
  EXPECT_EQ(KindOfOpening(dir / "no-folder" / "x.db", OpenMode::CreateIfMissing), DbErrorKind::NotFound);

  std::string junk(4096, 'x');
  junk.replace(0, 16, "older file type\0", 16);
  platform::AtomicWriteFile(dir / "old.db", junk);
  EXPECT_EQ(KindOfOpening(dir / "old.db", OpenMode::CreateIfMissing), DbErrorKind::Corrupt);
  EXPECT_EQ(platform::ReadFileText(dir / "old.db"), junk);
  EXPECT_FALSE(std::filesystem::exists(dir / "old.db-wal"));
}

TEST(Database, TypedReadsOfEveryKindOfValue) {
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE v (i INTEGER, r REAL, t TEXT, d TEXT)");
  Statement ins = db.Prepare("INSERT INTO v VALUES (?1, ?2, ?3, ?4)");
  const std::string quoted = "O'Neil \"Dr.\" '; DROP TABLE v; -- caf\xE9";
  const DateTime visit{2024, 2, 29, 17, 5, 9};
  ins.BindInt(1, -2147483648LL).BindReal(2, 35.06).BindText(3, quoted).BindDateTime(4, visit).Run();
  ins.Reset();
  ins.BindNull(1).BindNull(2).BindOptionalText(3, std::nullopt).BindNull(4).Run();

  Statement sel = db.Prepare("SELECT i, r, t, d, typeof(d) FROM v ORDER BY rowid");
  ASSERT_TRUE(sel.Step());
  EXPECT_EQ(sel.ColumnInt(0), -2147483648LL);
  EXPECT_DOUBLE_EQ(sel.ColumnReal(1), 35.06);
  EXPECT_EQ(sel.ColumnText(2), quoted);
  EXPECT_EQ(sel.ColumnDateTime(3), visit);
  EXPECT_EQ(sel.ColumnText(4), "text");
  ASSERT_TRUE(sel.Step());
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(sel.ColumnIsNull(c));
  EXPECT_EQ(sel.ColumnInt(0), 0);
  EXPECT_EQ(sel.ColumnText(2), "");
  EXPECT_EQ(sel.ColumnOptionalText(2), std::nullopt);
  EXPECT_TRUE(sel.ColumnDateTime(3).IsZero());
  EXPECT_FALSE(sel.Step());

  // A value that could not be read back is never written.
  ins.Reset();
  EXPECT_THROW(ins.BindDateTime(4, DateTime{2023, 2, 29, 0, 0, 0}), DbError);
  EXPECT_THROW(ins.BindDateTime(4, DateTime{0, 0, 0, 0, 0, 0}), DbError);

  db.Exec("INSERT INTO v (d) VALUES ('yesterday')");
  Statement bad = db.Prepare("SELECT d FROM v WHERE d = 'yesterday'");
  ASSERT_TRUE(bad.Step());
  try {
    bad.ColumnDateTime(0);
    ADD_FAILURE();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Kind(), DbErrorKind::BadValue);
  }
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (a INTEGER)");
  {
    Transaction tx(db);
    db.Prepare("INSERT INTO t VALUES (1)").Run();
  }
  {
    Transaction tx(db);
    db.Prepare("INSERT INTO t VALUES (2)").Run();
    tx.Commit();
  }
  Statement sel = db.Prepare("SELECT group_concat(a) FROM t");
  ASSERT_TRUE(sel.Step());
  EXPECT_EQ(sel.ColumnText(0), "2");
}

TEST(Database, WriteLockHeldLongerThanTheTimeoutIsReportedAsBusy) {
  TempDir dir;
  Database holder(dir / "t.db", OpenMode::CreateIfMissing);
  holder.Exec("CREATE TABLE t (a INTEGER)");
  Database other(dir / "t.db", OpenMode::ExistingOnly);
  sqlite3_busy_timeout(other.Handle(), 50);  // the real timeout would only make the test slow
  Transaction hold(holder);
  for (auto write :
       std::initializer_list<void (*)(Database&)>{[](Database& db) { db.Prepare("INSERT INTO t VALUES (1)").Run(); },
                                                  [](Database& db) { Transaction tx(db); }}) {
    try {
      write(other);
      ADD_FAILURE() << "wrote past the lock";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Kind(), DbErrorKind::Busy);
      EXPECT_EQ(std::string(e.what()).rfind("The database is in use by another program. Please try again.", 0), 0u)
          << e.what();
      EXPECT_EQ(std::string(e.what()).find("INSERT"), std::string::npos) << "the statement is a detail";
      EXPECT_NE(e.Details().find("locked"), std::string::npos) << e.Details();
    }
  }
  // Readers are not blocked by the writer, and the lock's end lets the other connection write.
  Statement count = other.Prepare("SELECT count(*) FROM t");
  EXPECT_TRUE(count.Step());
  count.Reset();
  hold.Commit();
  other.Prepare("INSERT INTO t VALUES (2)").Run();
}

TEST(Database, TwoConnectionsWritingAtOnceBothSucceed) {
  TempDir dir;
  {
    Database db(dir / "shared.db", OpenMode::CreateIfMissing);
    db.Exec("CREATE TABLE t (writer INTEGER, n INTEGER)");
  }
  constexpr int kRows = 200;
  std::atomic<int> failures{0};
  auto writer = [&](int id) {
    try {
      Database db(dir / "shared.db", OpenMode::ExistingOnly);
      Statement ins = db.Prepare("INSERT INTO t VALUES (?1, ?2)");
      for (int n = 0; n < kRows; ++n) {
        // Half the rows in transactions, half as single statements: both must wait for the lock, not fail.
        if (n % 2) {
          Transaction tx(db);
          ins.Reset();
          ins.BindInt(1, id).BindInt(2, n).Run();
          tx.Commit();
        } else {
          ins.Reset();
          ins.BindInt(1, id).BindInt(2, n).Run();
        }
      }
    } catch (const DbError& e) {
      ADD_FAILURE() << e.what();
      ++failures;
    }
  };
  std::thread a(writer, 1), b(writer, 2);
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  Database db(dir / "shared.db", OpenMode::ExistingOnly);
  Statement count = db.Prepare("SELECT count(*) FROM t WHERE writer = ?1");
  for (int id : {1, 2}) {
    count.Reset();
    count.BindInt(1, id);
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), kRows);
  }
}

// The cause is told in the user's words; SQLite's message, codes and the statement are the details.
TEST(Database, TheCauseOfAFailureIsToldInTheUsersWords) {
  const std::filesystem::path file = "/data/Patdata/Patdata.db";
  struct Case {
    int sqliteCode, systemErrno;
    DbErrorKind kind;
    const char* text;
  } cases[] = {
      {SQLITE_CANTOPEN, EACCES, DbErrorKind::ReadOnly, "The folder of the database cannot be written:\n/data/Patdata"},
      {SQLITE_READONLY_DIRECTORY, 0, DbErrorKind::ReadOnly,
       "The folder of the database cannot be written:\n/data/Patdata"},
      {SQLITE_IOERR_WRITE, EROFS, DbErrorKind::ReadOnly,
       "The folder of the database is on a file system that may only be read:\n/data/Patdata"},
      {SQLITE_FULL, 0, DbErrorKind::DiskFull, "The disk is full: the database cannot be written."},
      {SQLITE_IOERR_WRITE, ENOSPC, DbErrorKind::DiskFull, "The disk is full: the database cannot be written."},
      {SQLITE_IOERR_READ, EIO, DbErrorKind::Other, "The database file could not be read or written (a disk error)."},
      {SQLITE_BUSY, 0, DbErrorKind::Busy, "The database is in use by another program. Please try again."},
      {SQLITE_READONLY, 0, DbErrorKind::ReadOnly, "The database file cannot be written."},
      {SQLITE_CANTOPEN, ENOENT, DbErrorKind::NotFound, "The database file cannot be opened."},
  };
  for (const Case& c : cases) {
    DbCause cause = CauseOfFailure(c.sqliteCode, c.systemErrno, file);
    EXPECT_EQ(cause.kind, c.kind) << c.sqliteCode << " " << c.systemErrno;
    EXPECT_EQ(cause.text, c.text) << c.sqliteCode << " " << c.systemErrno;
  }
  // On a read-only file system SQLite opens the file for reading and then cannot open its shared-memory file
  // there: code 14 with "no such file". The folder itself tells why.
  struct FolderCase {
    FolderState state;
    DbErrorKind kind;
    const char* text;
  } folders[] = {
      {FolderState::ReadOnlyFileSystem, DbErrorKind::ReadOnly,
       "The folder of the database is on a file system that may only be read:\n/data/Patdata"},
      {FolderState::NotWritable, DbErrorKind::ReadOnly, "The folder of the database cannot be written:\n/data/Patdata"},
      {FolderState::Writable, DbErrorKind::NotFound, "The database file cannot be opened."},
      {FolderState::Unknown, DbErrorKind::NotFound, "The database file cannot be opened."},
  };
  for (const FolderCase& c : folders) {
    std::filesystem::path asked;
    DbCause cause = CauseOfFailure(SQLITE_CANTOPEN, ENOENT, file, [&](const std::filesystem::path& folder) {
      asked = folder;
      return c.state;
    });
    EXPECT_EQ(asked, "/data/Patdata");
    EXPECT_EQ(cause.kind, c.kind) << int(c.state);
    EXPECT_EQ(cause.text, c.text) << int(c.state);
  }
  // The system's own answer about a real folder: writable here, and not for an ordinary user once its write bits
  // are gone (folder permissions do not bind the superuser).
  TempDir folder;
  EXPECT_EQ(ProbeFolder(folder.Path()), FolderState::Writable);
  EXPECT_EQ(CauseOfFailure(SQLITE_CANTOPEN, ENOENT, folder / "Patdata.db").text, "The database file cannot be opened.");
  if (::geteuid() != 0) {
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(CauseOfFailure(SQLITE_CANTOPEN, ENOENT, folder / "Patdata.db").text,
              "The folder of the database cannot be written:\n" + folder.Path().string());
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }

  // A database that may only be read says so, with the statement among the details.
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (a INTEGER)");
  db.Exec("PRAGMA query_only = 1");
  try {
    db.Prepare("INSERT INTO t VALUES (1)").Run();
    ADD_FAILURE() << "wrote to a read-only database";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Kind(), DbErrorKind::ReadOnly);
    EXPECT_EQ(std::string(e.what()), "The database file cannot be written.\n" + (dir / "t.db").string());
    EXPECT_NE(e.Details().find("INSERT INTO t VALUES (1)"), std::string::npos) << e.Details();
  }
}
