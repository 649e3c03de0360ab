#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <thread>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/base/tests/ImmutableFile.h"
#include "platform/db/Database.h"
#include "platform/db/FilesWithRows.h"
#include "platform/db/OnlineBackup.h"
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
      {FolderState::Full, DbErrorKind::DiskFull, "The disk is full: the database cannot be written."},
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
  // A backup's write reports a disk error with no reason of the system's: the folder's disk tells whether it is
  // full. With a reason, the folder is not asked.
  for (FolderState state : {FolderState::Full, FolderState::Writable}) {
    const FolderProbe probe = [state](const std::filesystem::path&) { return state; };
    EXPECT_EQ(CauseOfFailure(SQLITE_IOERR_WRITE, 0, file, probe).text,
              state == FolderState::Full ? "The disk is full: the database cannot be written."
                                         : "The database file could not be read or written (a disk error).");
    EXPECT_EQ(CauseOfFailure(SQLITE_IOERR_READ, EIO, file, probe).kind, DbErrorKind::Other);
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

namespace {

using platform::SetImmutable;

// A database with one row, its connection closed, and a scratch index left beside it with `mode`.
std::filesystem::path DatabaseWithLeftIndex(const TempDir& dir, std::filesystem::perms mode) {
  const std::filesystem::path file = dir / "Patdata.db";
  {
    Database db(file, OpenMode::CreateIfMissing);
    db.Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
  }
  platform::AtomicWriteFile(file.string() + "-shm", std::string(32768, '\0'));
  std::filesystem::permissions(file.string() + "-shm", mode);
  return file;
}

}  // namespace

// A file of the database that cannot be written (here its scratch index) is named at the open and by a write that
// fails; the reads go on.
TEST(Database, TheFileThatCannotBeWrittenIsNamed) {
  TempDir dir;
  const std::filesystem::path file = DatabaseWithLeftIndex(dir, std::filesystem::perms::owner_read |
                                                                     std::filesystem::perms::owner_write);
  const std::string shm = file.string() + "-shm";
  if (!SetImmutable(shm, true)) GTEST_SKIP() << "no file can be made unwritable here";
  {
    Database db(file, OpenMode::ExistingOnly);
    const std::string named = "this file of it cannot be written:\n" + shm + "\n(";
    EXPECT_NE(db.ReadOnlyReason().find(named), std::string::npos) << db.ReadOnlyReason();
    auto count = db.Prepare("SELECT count(*) FROM t");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), 1);
    try {
      db.Exec("INSERT INTO t VALUES (2)");
      ADD_FAILURE() << "written";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Kind(), DbErrorKind::ReadOnly);
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(SetImmutable(shm, false));
  Database db(file, OpenMode::ExistingOnly);
  EXPECT_EQ(db.ReadOnlyReason(), "");
  db.Exec("INSERT INTO t VALUES (2)");
}

// A scratch index left without write permission takes the database's mode at the next open, unless another
// program has the database open (it holds a lock on the index): that one's index is left alone.
TEST(Database, AScratchIndexLeftReadOnlyIsMendedWhenNoOtherProgramHoldsIt) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "free");
    TempDir dir;
    const std::filesystem::path file = DatabaseWithLeftIndex(dir, std::filesystem::perms::owner_read);
    const std::string shm = file.string() + "-shm";
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t holder = -1;
    if (held) {
      holder = ::fork();
      ASSERT_GE(holder, 0);
      if (holder == 0) {  // another program: a shared lock on the index's dead man switch, as SQLite takes it
        const int fd = ::open(shm.c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        char byte = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto told = ::write(ready[1], &byte, 1);
        [[maybe_unused]] const auto waited = ::read(release[0], &byte, 1);
        ::_exit(0);
      }
      char byte = 0;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ASSERT_EQ(byte, 'y');
    }
    {
      Database db(file, OpenMode::ExistingOnly);
      struct stat st {};
      ASSERT_EQ(::stat(shm.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, held ? 0400u : 0600u);
    }
    if (held) {
      [[maybe_unused]] const auto told = ::write(release[1], "x", 1);
      ::waitpid(holder, nullptr, 0);
    }
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  }
}

// A copy whose write fails mid-way (here the file may grow no further) says the disk error in SQLite's own words,
// not as "not an error": the copy's failure is not the connection's last error.
TEST(Database, ACopyThatCannotBeWrittenSaysItsOwnError) {
  TempDir dir;
  Database from(dir / "from.db", OpenMode::CreateIfMissing);
  from.Exec("CREATE TABLE t (a BLOB); INSERT INTO t VALUES (zeroblob(200000))");
  std::string message = "copied";
  try {
    platform::FileSizeLimit limit(16384);
    CopyDatabase(from, dir / "to.db");
  } catch (const DbError& e) {
    message = e.what();
  }
  EXPECT_TRUE(message.starts_with("The database file could not be read or written (a disk error).")) << message;
  EXPECT_EQ(message.find("not an error"), std::string::npos) << message;
}

// A connection opened while its database could not be written writes once the file can be written again.
TEST(Database, AConnectionOpenedReadOnlyWritesOnceTheFileCanBeWritten) {
  TempDir dir;
  const std::filesystem::path file = dir / "w.db";
  {
    Database db(file, OpenMode::CreateIfMissing);
    db.Exec("CREATE TABLE t (x INTEGER)");
  }
  if (!SetImmutable(file, true)) GTEST_SKIP() << "no file can be made unwritable here";
  Database db(file, OpenMode::ExistingOnly);
  EXPECT_NE(db.ReadOnlyReason(), "");
  EXPECT_THROW(
      {
        Transaction t(db);
        db.Exec("INSERT INTO t VALUES (1)");
        t.Commit();
      },
      DbError);
  EXPECT_TRUE(SetImmutable(file, false));
  {
    Transaction t(db);
    db.Exec("INSERT INTO t VALUES (2)");
    t.Commit();
  }
  EXPECT_EQ(db.ReadOnlyReason(), "");
  auto count = Database(file, OpenMode::ExistingOnly).Prepare("SELECT count(*) FROM t");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt(0), 1);
}

namespace {

int RefuseCommit(void*) { return 1; }

// The names in `dir`, hidden temporaries included.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".rep") names.push_back(entry.path().filename().string());
    else if (entry.path().filename().string().find(".rep.tmp") != std::string::npos) names.push_back("(temporary)");
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A file written with rows is in its place only after the outer commit; a savepoint rolled back, a rollback and a
// commit that fails take theirs away, and a file replaced keeps what it held.
TEST(Database, FilesWrittenWithRowsFollowTheCommit) {
  TempDir dir;
  Database db(dir / "f.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (x INTEGER)");
  WriteFileWithRows(&db, dir / "kept.rep", "old", 0600);  // no transaction: at once
  {
    Transaction outer(db);
    db.Exec("INSERT INTO t VALUES (1)");
    WriteFileWithRows(&db, dir / "a.rep", "a", 0600);
    {
      Transaction inner(db);
      WriteFileWithRows(&db, dir / "b.rep", "b", 0600);
    }  // rolled back
    {
      Transaction inner(db);
      WriteFileWithRows(&db, dir / "c.rep", "c", 0600);
      inner.Commit();
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"(temporary)", "(temporary)", "kept.rep"}));
    outer.Commit();
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.rep", "c.rep", "kept.rep"}));
  EXPECT_EQ(platform::ReadFileText(dir / "c.rep"), "c");

  sqlite3_commit_hook(db.Handle(), RefuseCommit, nullptr);
  EXPECT_THROW(
      {
        Transaction t(db);
        db.Exec("INSERT INTO t VALUES (2)");
        WriteFileWithRows(&db, dir / "d.rep", "d", 0600);
        WriteFileWithRows(&db, dir / "kept.rep", "new", 0600);
        t.Commit();
      },
      DbError);
  sqlite3_commit_hook(db.Handle(), nullptr, nullptr);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.rep", "c.rep", "kept.rep"}));
  EXPECT_EQ(platform::ReadFileText(dir / "kept.rep"), "old");
  {
    Transaction t(db);
    WriteFileWithRows(&db, dir / "e.rep", "e", 0600);
    t.Rollback();
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.rep", "c.rep", "kept.rep"}));

  // A file removed with its rows: back when the commit fails, gone with the commit.
  sqlite3_commit_hook(db.Handle(), RefuseCommit, nullptr);
  EXPECT_THROW(
      {
        Transaction t(db);
        db.Exec("DELETE FROM t");
        RemoveFileWithRows(db, dir / "a.rep");
        EXPECT_FALSE(std::filesystem::exists(dir / "a.rep"));
        t.Commit();
      },
      DbError);
  sqlite3_commit_hook(db.Handle(), nullptr, nullptr);
  EXPECT_EQ(platform::ReadFileText(dir / "a.rep"), "a");
  {
    Transaction t(db);
    RemoveFileWithRows(db, dir / "a.rep");
    t.Commit();
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"c.rep", "kept.rep"}));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_TRUE(entry.path().filename().string().find(".rep.") == std::string::npos) << entry.path();
}
