#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/base/Text.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

using namespace platform::db;
using platform::TempDir;

namespace {

std::vector<std::string> ColumnsOf(Database& db, const std::string& table) {
  Statement st = db.Prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
  st.BindText(1, table);
  std::vector<std::string> names;
  while (st.Step()) names.push_back(st.ColumnText(0));
  return names;
}

std::vector<std::string> NamesOf(const TableDef& t) {
  std::vector<std::string> names;
  for (const ColumnDef& c : t.columns) names.push_back(c.name);
  return names;
}

}  // namespace

TEST(Schema, EmptyFileGetsEveryTableAndColumnOfTheSuite) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Patdata");
  Database db = OpenPatientDatabase(dir.Path(), OpenMode::CreateIfMissing);
  EXPECT_EQ(db.Path(), dir / "Patdata" / "Patdata.db");
  EXPECT_EQ(SchemaVersion(db), kSchemaVersion);

  const std::map<std::string, std::size_t> expectedCounts = {{"PBNEW", 28},    {"PHYSIDAT", 23},   {"PHYSIPWD", 2},
                                                             {"MOREINFO", 12}, {"CASEANL", 5},     {"FOLLOW", 8},
                                                             {"REPORTS", 5},   {"REPGENINFO", 37}, {"BACKREST", 4}};
  ASSERT_EQ(SuiteTables().size(), expectedCounts.size());
  for (const TableDef& t : SuiteTables()) {
    EXPECT_EQ(t.columns.size(), expectedCounts.at(t.name)) << t.name;
    std::vector<std::string> names = NamesOf(t);
    if (t.name == "PHYSIDAT" || t.name == "PBNEW") names.push_back(kRowStampColumn);  // outside the exchanged ones
    EXPECT_EQ(ColumnsOf(db, t.name), names) << t.name;
  }

  // A new report-settings row holds every switch on, HEAD_REGNO 0; DESC is usable when quoted.
  db.Prepare("INSERT INTO REPGENINFO (IDDR) VALUES (7)").Run();
  Statement row = db.Prepare("SELECT HEADER, WEB, FOOTER, HEAD_REGNO FROM REPGENINFO");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnInt(0) + row.ColumnInt(1) + row.ColumnInt(2), 3);
  EXPECT_EQ(row.ColumnInt(3), 0);
  db.Exec("INSERT INTO PBNEW (REG_NO) VALUES (1), (3)");  // the patients the rows below belong to
  db.Prepare("INSERT INTO REPORTS (REG_NO, RPT_ID, \"DESC\") VALUES (1, 1, 'x')").Run();

  // FLWID is numbered by the database: two visits on one date are two rows.
  Statement visit = db.Prepare("INSERT INTO FOLLOW (REG_NO, VISITDATE) VALUES (3, '2024-01-02 00:00:00')");
  visit.Run();
  std::int64_t first = db.LastInsertRowId();
  visit.Reset();
  visit.Run();
  EXPECT_EQ(db.LastInsertRowId(), first + 1);

  EnsureSchema(db);  // nothing to do the second time
  EXPECT_EQ(SchemaVersion(db), kSchemaVersion);
}

// Column kinds as the suite's table lists give them, one letter per column in exchange order:
// L Long, S Single, D DateTime, T Text, M Memo, B Bool.
TEST(Schema, EveryColumnHasItsKindAndStorageType) {
  const std::map<std::string, std::string> kinds = {
      {"PBNEW", "LLDTTTTTDS" + std::string(18, 'T')},
      {"PHYSIDAT", "LTTTTD" + std::string(17, 'T')},
      {"PHYSIPWD", "LT"},
      {"MOREINFO", "LTTTDTDTMTTT"},
      {"CASEANL", "LLDTT"},
      {"FOLLOW", "LLDMTTTT"},
      {"REPORTS", "LLDTT"},
      {"REPGENINFO", "L" + std::string(9, 'T') + "BTBTBTBTBTBB" + "TBTBTBTBTBTBTBT"},
      {"BACKREST", "LDTT"},
  };
  const std::map<char, ColumnKind> kindOf = {{'L', ColumnKind::Long},     {'S', ColumnKind::Single},
                                             {'D', ColumnKind::DateTime}, {'T', ColumnKind::Text},
                                             {'M', ColumnKind::Memo},     {'B', ColumnKind::Bool}};
  const std::map<char, std::string> storedAs = {{'L', "INTEGER"}, {'S', "REAL"}, {'D', "TEXT"},
                                                {'T', "TEXT"},    {'M', "TEXT"}, {'B', "INTEGER"}};
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  EnsureSchema(db);
  for (const TableDef& t : SuiteTables()) {
    const std::string& expected = kinds.at(t.name);
    ASSERT_EQ(t.columns.size(), expected.size()) << t.name;
    Statement st = db.Prepare("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    st.BindText(1, t.name);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(st.Step()) << t.name;
      EXPECT_EQ(t.columns[i].kind, kindOf.at(expected[i])) << t.name << "." << t.columns[i].name;
      EXPECT_EQ(st.ColumnText(1), storedAs.at(expected[i])) << t.name << "." << st.ColumnText(0);
    }
  }
}

TEST(Schema, OlderFileIsCompletedAndKeepsItsRows) {
  TempDir dir;
  {
    Database old(dir / "old.db", OpenMode::CreateIfMissing);
    old.Exec(
        "CREATE TABLE PBNEW (REG_NO INTEGER, IDDR INTEGER, FNAME TEXT, LNAME TEXT);"
        "INSERT INTO PBNEW VALUES (12, 3, 'Asha', 'Rao');"
        "CREATE TABLE PHYSIPWD (IDDR INTEGER, PASSWORD TEXT);"
        "INSERT INTO PHYSIPWD VALUES (3, 'secret');");
  }
  Database db(dir / "old.db", OpenMode::ExistingOnly);
  EXPECT_EQ(SchemaVersion(db), 0);
  EnsureSchema(db);
  EXPECT_EQ(SchemaVersion(db), kSchemaVersion);
  std::vector<std::string> columns = ColumnsOf(db, "PBNEW");
  EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), 29u);  // with the row identity
  Statement st = db.Prepare("SELECT FNAME, LNAME, TITLE, AGE FROM PBNEW WHERE REG_NO = 12");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnText(0), "Asha");
  EXPECT_EQ(st.ColumnText(1), "Rao");
  EXPECT_TRUE(st.ColumnIsNull(2));
  Statement pwd = db.Prepare("SELECT PASSWORD FROM PHYSIPWD WHERE IDDR = 3");
  ASSERT_TRUE(pwd.Step());
  EXPECT_EQ(pwd.ColumnText(0), "secret");
  EXPECT_EQ(ColumnsOf(db, "REPGENINFO").size(), 37u);
}

TEST(Schema, ARegistrationNumberOfTheFirstVersionBecomesText) {
  TempDir dir;
  {
    Database old(dir / "v1.db", OpenMode::CreateIfMissing);
    EnsureSchema(old);
    // The first version's table, as it was: HEAD_REGNO a number.
    old.Exec("DROP TABLE REPGENINFO");
    old.Exec("CREATE TABLE REPGENINFO (IDDR INTEGER PRIMARY KEY, PRESC_TITLE TEXT, HEAD_REGNO INTEGER DEFAULT 0)");
    old.Exec("INSERT INTO REPGENINFO (IDDR, PRESC_TITLE, HEAD_REGNO) VALUES (1, 'Rx', 4471), (2, 'Bill', 0)");
    old.Exec("PRAGMA user_version = 1");
  }
  Database db(dir / "v1.db", OpenMode::ExistingOnly);
  EnsureSchema(db);
  EXPECT_EQ(SchemaVersion(db), kSchemaVersion);
  EXPECT_EQ(ColumnsOf(db, "REPGENINFO"), NamesOf(SuiteTable("REPGENINFO")));
  Statement rows =
      db.Prepare("SELECT IDDR, PRESC_TITLE, HEAD_REGNO, typeof(HEAD_REGNO), HEADER FROM REPGENINFO ORDER BY IDDR");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnText(1), "Rx");
  EXPECT_EQ(rows.ColumnText(2), "4471");
  EXPECT_EQ(rows.ColumnText(3), "text");
  EXPECT_EQ(rows.ColumnInt(4), 1);  // a column the old table lacked has its default
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnText(2), "0");
  db.Exec("UPDATE REPGENINFO SET HEAD_REGNO = 'MH-1234' WHERE IDDR = 1");
  Statement typed = db.Prepare("SELECT HEAD_REGNO FROM REPGENINFO WHERE IDDR = 1");
  ASSERT_TRUE(typed.Step());
  EXPECT_EQ(typed.ColumnText(0), "MH-1234");
}

TEST(Schema, TheBackupRecordOfTheSecondVersionGetsItsColumns) {
  TempDir dir;
  {
    Database old(dir / "v2.db", OpenMode::CreateIfMissing);
    EnsureSchema(old);
    old.Exec("DROP TABLE BACKREST");
    old.Exec("CREATE TABLE BACKREST (IDDR INTEGER)");
    old.Exec("INSERT INTO BACKREST (IDDR) VALUES (4)");
    old.Exec("PRAGMA user_version = 2");
  }
  Database db(dir / "v2.db", OpenMode::ExistingOnly);
  EnsureSchema(db);
  EXPECT_EQ(ColumnsOf(db, "BACKREST"), NamesOf(SuiteTable("BACKREST")));
  Statement row = db.Prepare("SELECT IDDR, KIND FROM BACKREST");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnInt(0), 4);
  EXPECT_TRUE(row.ColumnIsNull(1));
}

// Text of the fourth version was stored as Windows-1252 bytes: opened, the file holds UTF-8, which the programs
// read as their own text; a second opening converts nothing again.
TEST(Schema, TextOfTheFourthVersionBecomesUtf8Once) {
  TempDir dir;
  const auto stored = [](Database& db, const char* sql) {
    Statement st = db.Prepare(sql);
    return st.Step() ? st.ColumnUtf8(0) : std::string("(no row)");
  };
  {
    Database old(dir / "v4.db", OpenMode::CreateIfMissing);
    EnsureSchema(old);
    Statement add = old.Prepare("INSERT INTO PBNEW (REG_NO, IDDR, FNAME, LNAME, ADD1) VALUES (1, 1, ?1, ?2, ?3)");
    add.BindUtf8(1, "Se\xE1n").BindUtf8(2, "\x8Cuvre").BindUtf8(3, "12 Quay St").Run();
    old.Prepare("INSERT INTO FOLLOW (REG_NO, COMP) VALUES (1, ?1)").BindUtf8(1, "fi\xE8vre \x96 toux").Run();
    old.Exec("PRAGMA user_version = 4");
  }
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    Database db(dir / "v4.db", OpenMode::ExistingOnly);
    EnsureSchema(db);
    EXPECT_EQ(stored(db, "SELECT FNAME FROM PBNEW"), "Se\xC3\xA1n");  // Seán
    EXPECT_EQ(stored(db, "SELECT LNAME FROM PBNEW"), "\xC5\x92uvre");
    EXPECT_EQ(stored(db, "SELECT ADD1 FROM PBNEW"), "12 Quay St");
    EXPECT_EQ(stored(db, "SELECT COMP FROM FOLLOW"), "fi\xC3\xA8vre \xE2\x80\x93 toux");
    Statement read = db.Prepare("SELECT FNAME FROM PBNEW");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnText(0), "Se\xE1n");
  }
}

// No row of a patient's tables is written for a number without a patient, whichever road writes it; rows an older
// file holds without their patient stay, and the numbers they name are never given again.
TEST(Schema, RowsNeedTheirPatientAndNumbersAreNeverGivenAgain) {
  TempDir dir;
  {
    Database old(dir / "v5.db", OpenMode::CreateIfMissing);
    EnsureSchema(old);
    for (const char* trigger : {"MOREINFO", "CASEANL", "FOLLOW", "REPORTS"}) {
      old.Exec(std::string("DROP TRIGGER \"") + trigger + "_NEEDS_PATIENT\"");
      old.Exec(std::string("DROP TRIGGER \"") + trigger + "_KEEPS_PATIENT\"");
    }
    old.Exec("DROP TRIGGER \"PBNEW_REGSEQ\"; DROP TABLE \"REGSEQ\"");
    old.Exec("INSERT INTO PBNEW (REG_NO) VALUES (4); INSERT INTO FOLLOW (REG_NO) VALUES (9)");  // 9 deleted long ago
    old.Exec("PRAGMA user_version = 5");
  }
  Database db(dir / "v5.db", OpenMode::ExistingOnly);
  EnsureSchema(db);
  const auto count = [&db](const char* sql) {
    Statement st = db.Prepare(sql);
    return st.Step() ? st.ColumnInt(0) : -1;
  };
  EXPECT_EQ(count("SELECT count(*) FROM FOLLOW WHERE REG_NO = 9"), 1) << "an old row stays";
  EXPECT_EQ(count("SELECT LAST_REG_NO FROM REGSEQ"), 9);
  const struct {
    const char* sql;
    bool refused;
  } writes[] = {
      {"INSERT INTO MOREINFO (REG_NO) VALUES (5)", true},
      {"INSERT OR REPLACE INTO MOREINFO (REG_NO) VALUES (5)", true},
      {"INSERT INTO CASEANL (REG_NO) VALUES (5)", true},
      {"INSERT INTO FOLLOW (REG_NO) VALUES (5)", true},
      {"INSERT INTO REPORTS (REG_NO, RPT_ID) VALUES (5, 1)", true},
      {"UPDATE FOLLOW SET REG_NO = 5 WHERE REG_NO = 9", true},
      {"INSERT INTO FOLLOW (REG_NO) VALUES (4)", false},
      {"INSERT INTO MOREINFO (REG_NO) VALUES (4)", false},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.sql);
    if (!w.refused) {
      EXPECT_NO_THROW(db.Exec(w.sql));
      continue;
    }
    try {
      db.Exec(w.sql);
      ADD_FAILURE() << "written";
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find(kNoPatientRefusal), std::string::npos) << e.what();
    }
  }
  // A patient added above the sequence moves it; deleting him does not move it back.
  db.Exec("INSERT INTO PBNEW (REG_NO) VALUES (12); DELETE FROM PBNEW WHERE REG_NO = 12");
  EXPECT_EQ(count("SELECT LAST_REG_NO FROM REGSEQ"), 12);
}

// A file of version 6 keeps the highest report number it holds from its upgrade on; a deleted report does not
// take the number back.
TEST(Schema, ReportNumbersAreNeverGivenAgain) {
  TempDir dir;
  {
    Database old(dir / "v6.db", OpenMode::CreateIfMissing);
    EnsureSchema(old);
    old.Exec("DROP TRIGGER \"REPORTS_RPTSEQ\"; DROP TABLE \"RPTSEQ\"");
    old.Exec("INSERT INTO PBNEW (REG_NO) VALUES (4); INSERT INTO REPORTS (REG_NO, RPT_ID) VALUES (4, 9)");
    old.Exec("PRAGMA user_version = 6");
  }
  Database db(dir / "v6.db", OpenMode::ExistingOnly);
  EnsureSchema(db);
  const auto last = [&db] {
    Statement st = db.Prepare("SELECT LAST_RPT_ID FROM RPTSEQ");
    return st.Step() ? st.ColumnInt(0) : -1;
  };
  EXPECT_EQ(last(), 9);
  db.Exec("INSERT INTO REPORTS (REG_NO, RPT_ID) VALUES (4, 12); DELETE FROM REPORTS WHERE RPT_ID >= 9");
  EXPECT_EQ(last(), 12);
}

// A file of version 7 gives its physicians an identity each; a physician deleted and his number given again is
// another row, and a row inserted with its identity (a restore's) keeps it.
// A file of `version` whose `table` has no identities yet, with rows `ids` of `column`, opened at this version.
static Database FileWithoutStamps(const TempDir& dir, const char* table, const char* column, int version,
                           std::initializer_list<int> ids) {
  const std::filesystem::path file = dir / "old.db";
  {
    Database old(file, OpenMode::CreateIfMissing);
    EnsureSchema(old);
    old.Exec(std::string("DROP TRIGGER \"") + table + "_STAMP\"; ALTER TABLE " + table + " DROP COLUMN ROW_STAMP");
    for (int id : ids)
      old.Exec(std::string("INSERT INTO ") + table + " (" + column + ") VALUES (" + std::to_string(id) + ")");
    old.Exec("PRAGMA user_version = " + std::to_string(version));
  }
  Database db(file, OpenMode::ExistingOnly);
  EnsureSchema(db);
  return db;
}

static std::optional<std::int64_t> RowStamp(Database& db, const char* table, const char* column, int id) {
  Statement st = db.Prepare(std::string("SELECT ROW_STAMP FROM ") + table + " WHERE " + column + " = ?1");
  st.BindInt(1, id);
  return st.Step() && !st.ColumnIsNull(0) ? std::optional<std::int64_t>(st.ColumnInt(0)) : std::nullopt;
}

// Physicians since the eighth version, patients since the ninth: each row gets an identity of its own at the first
// open of an older file, and when inserted; a number deleted and given again names another row; a restore may carry
// an identity over.
TEST(Schema, APhysicianAndAPatientAreTheirRowsFromTheFirstOpenOfAnOlderFile) {
  const struct {
    const char* table;
    const char* column;
    int version;
  } cases[] = {{"PHYSIDAT", "IDDR", 7}, {"PBNEW", "REG_NO", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    TempDir dir;
    Database db = FileWithoutStamps(dir, c.table, c.column, c.version, {3, 4});
    auto stamp = [&](int id) { return RowStamp(db, c.table, c.column, id); };
    const std::optional<std::int64_t> three = stamp(3);
    ASSERT_TRUE(three && stamp(4));
    EXPECT_NE(three, stamp(4));
    db.Exec(std::string("DELETE FROM ") + c.table + " WHERE " + c.column + " = 3; INSERT INTO " + c.table + " (" +
            c.column + ") VALUES (3)");
    ASSERT_TRUE(stamp(3));
    EXPECT_NE(stamp(3), three);
    Statement carried =
        db.Prepare(std::string("INSERT INTO ") + c.table + " (" + c.column + ", ROW_STAMP) VALUES (5, ?1)");
    carried.BindInt(1, *three);
    carried.Run();
    EXPECT_EQ(stamp(5), three);
  }
}

// A transaction begun inside another joins it: its rollback undoes its own writes, its commit waits for the
// outer one.
TEST(Schema, ANestedTransactionJoinsTheOuterOne) {
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (v INTEGER)");
  {
    Transaction outer(db);
    db.Exec("INSERT INTO t VALUES (1)");
    {
      Transaction inner(db);
      db.Exec("INSERT INTO t VALUES (2)");
    }  // rolled back alone
    {
      Transaction inner(db);
      db.Exec("INSERT INTO t VALUES (3)");
      inner.Commit();
    }
    outer.Commit();
  }
  {
    Transaction outer(db);
    Transaction inner(db);
    db.Exec("INSERT INTO t VALUES (4)");
    inner.Commit();
  }  // the outer one rolls the committed inner one back
  Statement st = db.Prepare("SELECT group_concat(v) FROM t");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnText(0), "1,3");
}

TEST(Schema, TextGoesInAsUtf8AndComesBackAsTheProgramsText) {
  TempDir dir;
  Database db(dir / "t.db", OpenMode::CreateIfMissing);
  db.Exec("CREATE TABLE t (v TEXT)");
  const std::string every = [] {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += char(b);
    return bytes;
  }();
  db.Prepare("INSERT INTO t VALUES (?1)").BindText(1, every).Run();
  Statement read = db.Prepare("SELECT v, v = ?1 FROM t");
  read.BindUtf8(1, platform::Cp1252ToUtf8(every));
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnText(0), every);  // every byte comes back
  EXPECT_EQ(read.ColumnInt(1), 1);       // stored as UTF-8
  EXPECT_TRUE(IsUtf8(read.ColumnUtf8(0)));
}

TEST(Schema, NewerFileIsRefusedUntouched) {
  TempDir dir;
  {
    Database db(dir / "new.db", OpenMode::CreateIfMissing);
    db.Exec("PRAGMA user_version = 99");
  }
  Database db(dir / "new.db", OpenMode::ExistingOnly);
  try {
    EnsureSchema(db);
    ADD_FAILURE();
  } catch (const DbError& e) {
    EXPECT_EQ(e.Kind(), DbErrorKind::NewerSchema);
  }
  EXPECT_EQ(SchemaVersion(db), 99);
  EXPECT_TRUE(ColumnsOf(db, "PBNEW").empty());
}

TEST(Schema, DamagedPagesAreReportedWithoutTouchingTheFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Patdata");
  {
    Database db = OpenPatientDatabase(dir.Path(), OpenMode::CreateIfMissing);
    Statement ins = db.Prepare("INSERT INTO PBNEW (REG_NO, IDDR, FNAME) VALUES (?1, 1, ?2)");
    for (int n = 1; n <= 300; ++n) {
      ins.Reset();
      ins.BindInt(1, n).BindText(2, std::string(200, 'a' + n % 26)).Run();
    }
  }
  const std::filesystem::path file = dir / "Patdata" / "Patdata.db";
  const std::string good = platform::ReadFileText(file);
  ASSERT_GT(good.size(), 8192u);
  // Each damage keeps the 100-byte header, so the file still looks like a database at first sight.
  struct Damage {
    const char* what;
    std::string bytes;
  } damages[] = {
      {"schema page overwritten", good.substr(0, 100) + std::string(4096 - 100, '\xA5') + good.substr(4096)},
      {"truncated", good.substr(0, good.size() / 2)},
      {"data pages overwritten", good.substr(0, 8192) + std::string(good.size() - 8192, '\x5A')},
  };
  for (const Damage& d : damages) {
    platform::AtomicWriteFile(file, d.bytes, 0600);
    try {
      Database db = OpenPatientDatabase(dir.Path(), OpenMode::ExistingOnly);
      Statement all = db.Prepare("SELECT * FROM PBNEW");
      while (all.Step()) {
      }
      ADD_FAILURE() << d.what << ": no error";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Kind(), DbErrorKind::Corrupt) << d.what << ": " << e.what();
    }
    EXPECT_EQ(platform::ReadFileText(file), d.bytes) << d.what;
  }
}
