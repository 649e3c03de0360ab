// The dBase III reader on tables built byte by byte from the format, and the listing and import of the
// version-7 patient data of the sample root.
#include <gtest/gtest.h>

#include "carnelio/shell/DbaseTable.h"
#include "carnelio/shell/OldDatabase.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

namespace fs = std::filesystem;

// Stores the low byte first, as the format wants: 97 becomes 0x61 0x00. The text must already
// reach past at + 1, since nothing here makes it grow.
void Put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = char(v & 0xff);
  b[at + 1] = char(v >> 8);
}

// A table of REG_NO (C 4) and NAME (C 6) with three records, the second deleted:
// header 32 + 2 descriptors of 32 + terminator = 97 bytes, records of 1 + 4 + 6 = 11 bytes.
std::string Fixture() {
  // The header starts as 32 zero bytes, so the fields not set below read as zero. The record count
  // at byte 4 is four bytes wide; setting its low byte alone is enough for 3.
  std::string b(32, '\0');
  b[0] = 0x03;
  b[4] = 3;
  Put16(b, 8, 97);
  Put16(b, 10, 11);
  // Appends one 32-byte descriptor. The replace swaps as many characters as it puts in, so the
  // length stays 32 and the name is padded with zeros; a name must stay under 11 characters to
  // leave the type byte clear.
  auto field = [&b](const char* name, char type, int length) {
    std::string d(32, '\0');
    d.replace(0, std::string(name).size(), name);
    d[11] = type;
    d[16] = char(length);
    b += d;
  };
  field("REG_NO", 'C', 4);
  field("NAME", 'C', 6);
  b += '\x0d';
  // The first character of a record is its flag, a space for a live one and '*' for a deleted one.
  // Here it is followed by "12  " for REG_NO and "Ada   " for NAME, 1 + 4 + 6 = 11 bytes.
  b += " 12  Ada   ";
  b += "*13  Bo    ";
  b += " 7   Cyrus ";
  b += '\x1a';
  return b;
}

TEST(DbaseTable, ReadsCharacterFieldsAndTheDeletedFlag) {
  const DbaseTable t = DbaseTable::Parse(Fixture(), "people.dbf");
  ASSERT_EQ(t.Fields().size(), 2u);
  EXPECT_EQ(t.Fields()[1].name, "NAME");
  EXPECT_EQ(t.Fields()[1].length, 6);
  ASSERT_EQ(t.RecordCount(), 3u);
  // Columns are found whatever the case of the name, and the padding is cut from the value.
  EXPECT_EQ(t.Value(0, "reg_no"), "12");
  EXPECT_EQ(t.Value(0, "NAME"), "Ada");
  EXPECT_FALSE(t.IsDeleted(0));
  EXPECT_TRUE(t.IsDeleted(1));
  // A column can also be given by its index from 0; a name the table lacks yields empty text, not
  // an error.
  EXPECT_EQ(t.Value(2, 1), "Cyrus");
  EXPECT_EQ(t.Value(2, "NOSUCH"), "");
}

TEST(DbaseTable, RefusesAFileThatDoesNotFitItsHeader) {
  // The header cases and the cut ones each start from this well-formed table and spoil one thing,
  // so a refusal can only come from that.
  const std::string good = Fixture();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short header", good.substr(0, 20)},
      {"truncated records", good.substr(0, 97 + 11 + 5)},
      {"header longer than the file",
       [&] {
         std::string b = good;
         Put16(b, 8, 60000);
         return b;
       }()},
      {"record count past the end",
       [&] {
         std::string b = good;
         // 200 records of 11 bytes would need 97 + 2200 = 2297 bytes, while the table has 97 + 33
         // + 1 = 131.
         b[4] = char(200);
         return b;
       }()},
      {"record length unlike the fields",
       [&] {
         std::string b = good;
         Put16(b, 10, 12);
         return b;
       }()},
      {"no terminator",
       [&] {
         std::string b = good;
         // Byte 96 is 32 + 2 * 32, the place right after the last descriptor.
         b[96] = 'x';
         return b;
       }()},
      {"a field of no length",
       [&] {
         std::string b = good;
         b[32 + 16] = 0;
         return b;
       }()},
      {"not dBase III",
       [&] {
         std::string b = good;
         b[0] = 0x30;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    try {
      DbaseTable::Parse(c.bytes, "people.dbf");
      // Reached only when Parse accepts the bytes; whatever the damage, the same message with the
      // file's name is expected.
      ADD_FAILURE() << c.what;
    } catch (const DbaseError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(kDbaseDamaged) + "people.dbf") << c.what;
    }
  }
}

class OldDatabaseTest : public ::testing::Test {
 protected:
  // Built once for all tests of the suite. Tests share this root, so one that changes data must
  // work on a copy.
  static void SetUpTestSuite() {
    tmp = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*tmp / "root", *tmp / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete tmp;
    tmp = nullptr;
  }
  static fs::path Root() { return *tmp / "root"; }
  static platform::TempDir* tmp;
};
platform::TempDir* OldDatabaseTest::tmp = nullptr;

TEST_F(OldDatabaseTest, ListsTheLivePatientsOfThePhysician) {
  std::vector<std::string> listed;
  for (const OldPatientRow& row : ListOldPatients(Root() / "Version7", 1))
    listed.push_back(row.regNo + " " + row.fname + " " + row.mname + " " + row.lname);
  // An empty middle name leaves two spaces in the text. Number 2 comes after 103, so the rows are
  // not sorted by the number's value.
  EXPECT_EQ(listed, (std::vector<std::string>{"101 Hedda  Brannock", "103 Tam R Velloway", "2 Anton  Greave"}));
  EXPECT_EQ(ListOldPatients(Root() / "Version7", 2).size(), 1u);
  try {
    ListOldPatients(Root() / "Version7Partial", 1);
    ADD_FAILURE();
  } catch (const DbaseError& e) {
    EXPECT_EQ(std::string(e.what()), NoValidDatabaseMessage((Root() / "Version7Partial").string()));
  }
}

TEST_F(OldDatabaseTest, ImportsThePatientsWithTheirVisitsAndReportsTakenNumbers) {
  platform::TempDir work;
  // The import writes to the database, so it gets a copy of its own and the shared root stays as
  // built.
  fs::create_directories(work / "Patdata");
  fs::copy_file(Root() / "Patdata" / "Patdata.db", work / "Patdata" / "Patdata.db");
  platform::db::Database db = platform::db::OpenPatientDatabase(work.Path(), platform::db::OpenMode::ExistingOnly);
  const OldImportResult result = ImportOldDatabase(db, Root() / "Version7", 1);
  // Physician 1 has 101, 103 and 2 in the old data; 2 is already used in the new database, which
  // leaves two to import.
  EXPECT_EQ(result.imported, 2);
  EXPECT_EQ(result.taken, std::vector<long>{2});
  EXPECT_EQ(result.Message(),
            "2 patients imported.\nThese patients were not imported, since their Reg. No. is taken already: 2");

  std::optional<suite::PatientRecord> hedda =
      suite::CNewDAOPatientSet(db).SelectFirst(suite::PatientFilter::ByRegNo(101));
  ASSERT_TRUE(hedda);
  EXPECT_EQ(hedda->iddr, 1);
  EXPECT_EQ(hedda->lname, "Brannock");
  EXPECT_EQ(hedda->birthDate, platform::db::DateTime::Date(1962, 3, 14));
  EXPECT_EQ(hedda->city, "Harwick");
  // Gives -1 when the query returns no row, which no expected count can match.
  auto count = [&db](const char* sql) {
    auto st = db.Prepare(sql);
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  };
  EXPECT_EQ(count("SELECT count(*) FROM FOLLOW WHERE REG_NO = 101"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM CASEANL WHERE REG_NO IN (101, 103)"), 2);
  // Neither number is among those listed for physician 1, so neither may arrive.
  EXPECT_EQ(count("SELECT count(*) FROM PBNEW WHERE REG_NO IN (102, 104)"), 0);
  // The patient who held number 2 keeps his row; the old data's Anton did not overwrite him.
  EXPECT_EQ(count("SELECT count(*) FROM PBNEW WHERE REG_NO = 2 AND FNAME = 'Tobin'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM PHYSIDAT"), 1);  // the physician was known already
}

}  // namespace
}  // namespace carnelio
