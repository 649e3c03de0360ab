#include <gtest/gtest.h>

#include <fstream>

#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/tests/RepTestData.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Two remedies in "datfile": 10-byte abbreviation records, their property words, their full names.
void WriteTable(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "datfile");
  std::ofstream(root / "datfile" / "drug.dat", std::ios::binary) << "Acon      Calc      ";
  const unsigned char words[] = {0, 0, 0x08, 0,   // Acon: bit 19 (plant)
                                 0, 0, 0x10, 0};  // Calc: bit 20 (mineral)
  std::ofstream(root / "datfile" / "drugl.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words), sizeof words);
  std::ofstream(root / "datfile" / "fulldrug.txt", std::ios::binary)
      << "Acon*Aconitum napellus\r\nCalc*Calcarea carbonica\r\n";
}

TEST(RemedyTableCatalog, NamesAndFiltersFromTheInstalledTable) {
  platform::TempDir root;
  WriteTable(root.Path());
  CRemedyTable table(root.Path());
  RemedyTableCatalog catalog(table);

  RecordedCase rc;
  RepWorkingLists lists;
  rc.recorded = {test::MakeSymptom("s", 2, 'F', {{0, 2}, {1, 3}, {4000, 1}})};
  lists.requiredRemedyBits = 1u << 19;
  RepEngine engine(rc, lists, catalog);
  engine.Start();
  ASSERT_EQ(engine.ResultCount(), 3);
  EXPECT_EQ(engine.Sorted()[0]->name, "Calc");
  EXPECT_EQ(engine.Sorted()[1]->name, "Acon");
  EXPECT_EQ(engine.Sorted()[2]->name, "");  // not in the table

  engine.Flags().MethodDrugFilter = true;
  ASSERT_TRUE(engine.ApplyMethods());
  ASSERT_EQ(engine.ResultCount(), 1);
  EXPECT_EQ(engine.Results().Items()[0].name, "Acon");
}

TEST(RemedyTableCatalog, NameAndPropertiesComeFromTheSameRecordWhenTheFilesAreOutOfOrder) {
  // "drug.dat" not in abbreviation order: record 0 is Calc (mineral), record 1 Acon (plant). The table keeps its
  // names in abbreviation order, so remedy number 0 is shown as Acon; the plant filter must judge it as Acon.
  platform::TempDir root;
  std::filesystem::create_directories(root.Path() / "datfile");
  std::ofstream(root.Path() / "datfile" / "drug.dat", std::ios::binary) << "Calc      Acon      ";
  const unsigned char words[] = {0, 0, 0x10, 0,   // Calc: bit 20 (mineral)
                                 0, 0, 0x08, 0};  // Acon: bit 19 (plant)
  std::ofstream(root.Path() / "datfile" / "drugl.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(words), sizeof words);
  std::ofstream(root.Path() / "datfile" / "fulldrug.txt", std::ios::binary)
      << "Calc*Calcarea carbonica\r\nAcon*Aconitum napellus\r\n";
  CRemedyTable table(root.Path());
  RemedyTableCatalog catalog(table);
  EXPECT_EQ(catalog.Abbreviation(0), "Acon");
  EXPECT_EQ(catalog.PropertyWord(0), 1u << 19);
  EXPECT_EQ(catalog.Abbreviation(1), "Calc");
  EXPECT_EQ(catalog.PropertyWord(1), 1u << 20);
  EXPECT_EQ(catalog.PropertyWord(4000), 0u);
}

}  // namespace
}  // namespace suite
