#include <gtest/gtest.h>

#include <set>

#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Schema.h"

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
                                                             {"REPORTS", 5},   {"REPGENINFO", 37}, {"BACKREST", 1}};
  ASSERT_EQ(SuiteTables().size(), expectedCounts.size());
  for (const TableDef& t : SuiteTables()) {
    EXPECT_EQ(t.columns.size(), expectedCounts.at(t.name)) << t.name;
    EXPECT_EQ(ColumnsOf(db, t.name), NamesOf(t)) << t.name;
  }

  // A new report-settings row holds every switch on, HEAD_REGNO 0; DESC is usable when quoted.
  db.Prepare("INSERT INTO REPGENINFO (IDDR) VALUES (7)").Run();
  Statement row = db.Prepare("SELECT HEADER, WEB, FOOTER, HEAD_REGNO FROM REPGENINFO");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnInt(0) + row.ColumnInt(1) + row.ColumnInt(2), 3);
  EXPECT_EQ(row.ColumnInt(3), 0);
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
  EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), 28u);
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
