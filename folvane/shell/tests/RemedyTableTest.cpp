#include <gtest/gtest.h>

#include <fstream>

#include "folvane/shell/RemedyTable.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string DrugRecords(std::initializer_list<std::string> names) {
  std::string bytes;
  for (std::string name : names) {
    name.resize(10, ' ');
    bytes += name;
  }
  return bytes;
}

const std::string kFullProp =
    "Acon.*Aconitum napellus*Plant*Chilly*Ranunculaceae*$*$*$\r\n"
    "Ars*Arsenicum album*Mineral*Psoric*$*$*Arsenic*Metals\r\n"
    "Ars-i*Arsenicum iodatum*Mineral*$*$*$*Arsenic,Iodine*Halogens\r\n"
    "Bell*Belladonna*Plant*Hot*Solanaceae*$*$*$\n";

// Four remedies in drug.dat and FullProp.txt, the same order; no fulldrug.txt, which this table does not read.
void WriteRoot(const platform::TempDir& dir, const std::string& fullProp = kFullProp) {
  Write(dir / "datfile" / "drug.dat", DrugRecords({"Acon.", "Ars", "Ars-i", "Bell"}));
  Write(dir / "datfile" / "drugl.dat", std::string(16, '\0'));
  Write(dir / "matmed" / "FullProp.txt", fullProp);
}

TEST(FolvaneRemedyTable, FindsWholeAbbreviationsAndTheirPropertyRecords) {
  platform::TempDir dir;
  WriteRoot(dir);
  CRemedyTable table(dir.Path());
  EXPECT_TRUE(table.LoadMessages().empty());
  struct Case {
    std::string asked, rewritten;
    int found, number;
  };
  const Case cases[] = {
      {"ars", "Ars", 1, 1},       // not "Ars-i", which stands later
      {"ARS-I", "Ars-i", 1, 2},   // letter case
      {"Acon", "Acon", 1, 0},     // drug.dat's trailing point is not compared
      {"Acon.", "Acon.", 0, -1},  // the caller's point is
      {"Ar", "Ar", 0, -1},        // a part of a record is no match
      {"bell", "Bell", 1, 3},     // the last record
      {"Zinc", "Zinc", 0, -1},    // nothing matches: 0 and the number untouched
  };
  for (const Case& c : cases) {
    std::string text = c.asked;
    int number = -1;
    EXPECT_EQ(table.FindByAbbreviation(number, text), c.found) << c.asked;
    EXPECT_EQ(number, c.number) << c.asked;
    EXPECT_EQ(text, c.rewritten) << c.asked;
  }
  ASSERT_EQ(table.RecordCount(), 4);
  const RemedyPropertyRecord* ars = table.Find(1);
  ASSERT_NE(ars, nullptr);
  EXPECT_EQ((*ars)[kFullName], "Arsenicum album");
  EXPECT_EQ((*ars)[kElements], "Arsenic");
  EXPECT_EQ((*ars)[kCommonGroup], "Metals");        // no CR from the line end
  EXPECT_EQ((*table.Find(0))[kSpecificType], "$");  // kept as read; only its display leaves it out
  EXPECT_EQ((*table.Find(3))[kCommonGroup], "$");
  EXPECT_EQ(table.Find(4), nullptr);
}

TEST(FolvaneRemedyTable, CutsLongAbbreviationsToTenCharacters) {
  platform::TempDir dir;
  Write(dir / "datfile" / "drug.dat", DrugRecords({"Abcdefghij"}));
  Write(dir / "datfile" / "drugl.dat", std::string(4, '\0'));
  Write(dir / "matmed" / "FullProp.txt", "Abcdefghijkl*Long name*Plant*$*$*$*$*$\r\n");
  CRemedyTable table(dir.Path());
  EXPECT_TRUE(table.LoadMessages().empty());
  EXPECT_EQ((*table.Find(0))[kAbbreviation], "Abcdefghij");
}

TEST(FolvaneRemedyTable, AMissingFileIsReportedAndTheRestIsKept) {
  struct Case {
    const char* removed;
    const char* message;
    int records;
    int foundArs;
  };
  const Case cases[] = {
      {"matmed/FullProp.txt", "Error reading File", 0, 1},
      {"datfile/drug.dat", "Error opening file", 4, 0},
      {"datfile/drugl.dat", "Error opening file", 4, 1},
  };
  for (const Case& c : cases) {
    platform::TempDir dir;
    WriteRoot(dir);
    std::filesystem::remove(dir / c.removed);
    CRemedyTable table(dir.Path());
    ASSERT_EQ(table.LoadMessages().size(), 1u) << c.removed;
    EXPECT_EQ(table.LoadMessages()[0].text, c.message);
    EXPECT_EQ(table.LoadMessages()[0].caption, (dir / c.removed).string());
    EXPECT_EQ(table.RecordCount(), c.records) << c.removed;
    std::string ars = "Ars";
    int number = -1;
    EXPECT_EQ(table.FindByAbbreviation(number, ars), c.foundArs) << c.removed;
  }
}

// A record is found by the drug.dat position of its abbreviation, so two files out of step are reported once.
TEST(FolvaneRemedyTable, ReportsOnceWhenFullPropDoesNotFollowDrugDat) {
  const std::string lines[] = {"Acon.*A*Plant*$*$*$*$*$\n", "Ars*B*Mineral*$*$*$*$*$\n", "Ars-i*C*Mineral*$*$*$*$*$\n",
                               "Bell*D*Plant*$*$*$*$*$\n"};
  const std::string cases[] = {
      lines[0] + lines[2] + lines[1] + lines[3],             // two lines swapped
      lines[0] + lines[1] + lines[2],                        // one line fewer
      lines[0] + lines[1] + lines[2] + lines[3] + lines[3],  // one line more
      lines[0] + "Ars*broken line\n" + lines[2] + lines[3],  // a damaged line keeps its place, empty
  };
  for (const std::string& fullProp : cases) {
    platform::TempDir dir;
    WriteRoot(dir, fullProp);
    CRemedyTable table(dir.Path());
    ASSERT_EQ(table.LoadMessages().size(), 1u) << fullProp;
    EXPECT_EQ(table.LoadMessages()[0].text, kRemedyOrderMismatch);
  }
}

}  // namespace
}  // namespace folvane
