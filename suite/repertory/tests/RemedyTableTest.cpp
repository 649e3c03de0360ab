/*
 * Builds small remedy tables on disk and checks what CRemedyTable makes of them. A remedy's number
 * is its record's position, counted from 0, in "drug.dat" (abbreviations), "drugl.dat"
 * (properties) and "fulldrug.txt" (abbreviation and full name), so the three files must keep the
 * same order. Tests write the files through the fixture, then construct the table, which loads at
 * once and keeps its complaints in LoadMessages instead of throwing. Damaged, empty and missing
 * files are covered as well as good ones, and so is the writer that makes the files.
 */
#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/RemedyTableFiles.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"

using suite::CRemedyTable;

namespace {

std::string Le32(std::initializer_list<std::uint32_t> values) {
  std::string s;
  for (auto v : values) fixture::Put32(s, v);
  return s;
}

// A data root with the three tables made by hand; a null text leaves that file out.
class RemedyFiles : public ::testing::Test {
 protected:
  // Data paths are remembered beyond one table's life. A test that replaces its files halfway has
  // to clear them again, as ReportsMissingFiles does.
  void SetUp() override { platform::ClearDataPathCache(); }
  // The properties come as a std::string because they hold zero bytes, which would end a C string
  // early.
  void Write(const char* drug, const std::string* drugL, const char* fullDrug) {
    std::filesystem::create_directories(tmp / "Datfile");
    // The names are written in mixed case on purpose: the table asks for "drug.dat", as its
    // messages show, and has to find the file whatever its case.
    if (drug) fixture::WriteFile(tmp / "Datfile" / "DRUG.DAT", drug);
    if (drugL) fixture::WriteFile(tmp / "Datfile" / "drugl.dat", *drugL);
    if (fullDrug) fixture::WriteFile(tmp / "Datfile" / "FullDrug.txt", fullDrug);
  }
  std::string Path(const char* name) const { return (tmp / "Datfile" / name).string(); }
  platform::TempDir tmp;
};

// Each record is ten characters, padded with blanks: 40 characters make 4 records, and "Calc-ar"
// at character 20 is remedy 2.
const char kDrug[] = "Acon.     Calc      Calc-ar   Nat-m     ";
const char kFullDrug[] =
    "Acon*Aconitum napellus\r\nCalc*Calcarea carbonica\r\nCalc-ar*Calcarea arsenicosa\r\n"
    "Nat-m*Natrum muriaticum\r\n";
const std::string kDrugL = Le32({1u << 19, 1u << 20, (1u << 20) | 1u, 1u << 20});

}  // namespace

TEST_F(RemedyFiles, LooksUpNumbersNamesAndProperties) {
  Write(kDrug, &kDrugL, kFullDrug);
  CRemedyTable table(tmp.Path());
  EXPECT_TRUE(table.LoadMessages().empty());
  EXPECT_EQ(table.RecordCount(), 4);
  EXPECT_EQ(table.DrugCount(), 4);

  std::string abbreviation = "unchanged";
  EXPECT_EQ(table.GetAbbreviation(2, abbreviation), 2);
  EXPECT_EQ(abbreviation, "Calc-ar");
  EXPECT_EQ(table.CopyAbbreviation(3, abbreviation), 3);
  EXPECT_EQ(abbreviation, "Nat-m");
  // The returned 0 is the same for "no record" and for remedy 0. Only the text, left alone or
  // replaced, tells them apart.
  EXPECT_EQ(table.GetAbbreviation(4, abbreviation), 0);  // no record: the text stays
  EXPECT_EQ(abbreviation, "Nat-m");
  EXPECT_EQ(table.GetAbbreviation(0, abbreviation), 0);  // remedy 0 is a remedy
  EXPECT_EQ(abbreviation, "Acon");

  EXPECT_EQ(table.GetRemedyNumber(3), 3);
  // Numbers outside the table come back as 0, which is also a valid remedy number.
  EXPECT_EQ(table.GetRemedyNumber(-1), 0);
  EXPECT_EQ(table.GetRemedyNumber(99), 0);
  EXPECT_EQ(table.Find(1)->fullName, "Calcarea carbonica");
  EXPECT_EQ(table.GetDrugLValue(2), (1u << 20) | 1u);
  EXPECT_EQ(table.GetDrugLValue(4), 0u);
}

TEST_F(RemedyFiles, FindsByAbbreviation) {
  Write(kDrug, &kDrugL, kFullDrug);
  CRemedyTable table(tmp.Path());
  struct Case {
    const char* given;
    const char* rewritten;
    int found;
    int number;
  };
  // The caller's text is rewritten with a capital first letter and the rest small, even when
  // nothing is found, while the number is set only on a match.
  for (Case c : {Case{"acon", "Acon", 1, 0},        // the record is written "Acon." with a point
                 Case{"CALC", "Calc", 1, 1},        // not the longer "Calc-ar"
                 Case{"calc-AR", "Calc-ar", 1, 2},  //
                 Case{"NAT-M", "Nat-m", 1, 3},      //
                 Case{"nat", "Nat", 0, -1},         // a prefix is not a match
                 Case{"", "", 0, -1}}) {
    std::string text = c.given;
    int number = -1;
    EXPECT_EQ(table.FindByAbbreviation(number, text), c.found) << c.given;
    EXPECT_EQ(text, c.rewritten);
    EXPECT_EQ(number, c.number) << c.given;
  }
}

TEST_F(RemedyFiles, FindsTheFirstOfRecordsThatCompareEqual) {
  // "Calc." and "Calc" both compare as "Calc"; the earlier record is the answer.
  Write("Zinc      Calc.     Calc      ", &kDrugL, "");
  CRemedyTable table(tmp.Path());
  std::string text = "calc";
  int number = -1;
  EXPECT_EQ(table.FindByAbbreviation(number, text), 1);
  EXPECT_EQ(number, 1);
}

// Empty files differ from missing ones: they load as zero records without a message.
TEST_F(RemedyFiles, EmptyFilesGiveAnEmptyTable) {
  std::string none;
  Write("", &none, "");
  CRemedyTable table(tmp.Path());
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.GetRemedyNumber(0), 0);
  EXPECT_TRUE(table.LoadMessages().empty());
}

TEST_F(RemedyFiles, ReportsMissingFiles) {
  // Without "drug.dat" the table stays empty, though the other two files are there, and only this
  // one failure is reported.
  Write(nullptr, &kDrugL, kFullDrug);
  {
    CRemedyTable table(tmp.Path());
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.LoadMessages(),
              (suite::EngineMessages{{"Error opening file", (tmp / "Datfile" / "drug.dat").string()}}));
  }
  std::filesystem::remove_all(tmp / "Datfile");
  platform::ClearDataPathCache();
  Write(kDrug, nullptr, kFullDrug);
  {
    CRemedyTable table(tmp.Path());  // names load; properties are 0
    EXPECT_EQ(suite::MessageTexts(table.LoadMessages()), (std::vector<std::string>{"Error opening file"}));
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(table.GetDrugLValue(0), 0u);
  }
  std::filesystem::remove_all(tmp / "Datfile");
  platform::ClearDataPathCache();
  Write(kDrug, &kDrugL, nullptr);
  {
    CRemedyTable table(tmp.Path());  // properties and look-up by abbreviation work; no names
    EXPECT_EQ(table.LoadMessages(), (suite::EngineMessages{{"Error reading File", Path("fulldrug.txt")}}));
    // RecordCount follows the full names, so it is 0 here even though the abbreviations of
    // "drug.dat" are loaded and can be searched.
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.GetDrugLValue(1), 1u << 20);
    std::string text = "calc";
    int number = -1;
    EXPECT_EQ(table.FindByAbbreviation(number, text), 1);
    EXPECT_EQ(number, 1);
  }
}

TEST_F(RemedyFiles, ReportsEachMismatchingLineAndKeepsIt) {
  // Ten bytes hold two whole 4-byte properties and half of the third. The half is not used, so
  // remedy 2 reads as 0.
  std::string shortDrugL = kDrugL.substr(0, 10);
  Write(kDrug, &shortDrugL,
        "Acon*Aconitum napellus\r\nCalx*Calcarea carbonica\r\nno star on this line\r\nNat-m*Natrum muriaticum\r\n"
        "Zinc*Zincum metallicum\r\n");
  CRemedyTable table(tmp.Path());
  // The short "drugl.dat", then one "Mismatch" for each line that differs from "drug.dat" (the line without
  // "*" runs on into the next line's abbreviation field; the extra last line has no "drug.dat" record).
  EXPECT_EQ(suite::MessageTexts(table.LoadMessages()),
            (std::vector<std::string>{"Error reading File", "Mismatch", "Mismatch", "Mismatch"}));
  EXPECT_EQ(table.GetDrugLValue(2), 0u);
  std::string abbreviation;
  table.GetAbbreviation(1, abbreviation);
  EXPECT_EQ(abbreviation, "Calx");
  // The two lines that run together make one record, so five lines give four records and "Zinc"
  // moves up to number 3, where "drug.dat" has "Nat-m". The run-on abbreviation is cut to the ten
  // characters of a record: "no star on".
  ASSERT_EQ(table.RecordCount(), 4);
  EXPECT_EQ(table.Find(2)->abbreviation, "no star on");
  EXPECT_EQ(table.Find(2)->fullName, "Natrum muriaticum");
  EXPECT_EQ(table.Find(3)->abbreviation, "Zinc");
}

TEST_F(RemedyFiles, NamesThatDifferOnlyInCaseKeepTheirNumbers) {
  std::filesystem::create_directories(tmp / "datfile");
  // The writer sorts without regard to case. "cob-n" and "Cob-n" tie and stay as given, though
  // byte order would put the capital first. "Abrot-10ch" fills all ten characters of its record,
  // leaving no blank to end it.
  auto rows = suite::WriteRemedyTableFiles(tmp / "datfile", {{"Sulph", "Sulphur", 1},
                                                               {"cob-n", "Cobaltum nitricum", 2},
                                                               {"Acon", "Aconitum", 3},
                                                               {"Cob-n", "Cobaltum nitrosum", 4},
                                                               {"Abrot-10ch", "Ten characters", 5}});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].abbreviation, "Abrot-10ch");
  EXPECT_EQ(rows[2].abbreviation, "cob-n");
  EXPECT_EQ(rows[3].abbreviation, "Cob-n");
  CRemedyTable table(tmp.Path());
  EXPECT_TRUE(table.LoadMessages().empty());
  // The position in the returned rows is the remedy number, so callers can take the new numbers
  // from there.
  for (int key = 0; key < 5; ++key) {
    EXPECT_EQ(table.GetRemedyNumber(key), key);
    EXPECT_EQ(table.Find(key)->fullName, rows[std::size_t(key)].fullName);
    EXPECT_EQ(table.GetDrugLValue(key), rows[std::size_t(key)].property);
  }
  std::string text = "COB-N";
  int number = -1;
  EXPECT_EQ(table.FindByAbbreviation(number, text), 1);
  EXPECT_EQ(number, 3);  // "Cob-n", written exactly so; "cob-n" cannot be found by abbreviation
  // Eleven characters do not fit a record, and a blank inside an abbreviation is refused too,
  // blanks being what pads the records.
  EXPECT_THROW(suite::WriteRemedyTableFiles(tmp / "datfile", {{"Eleven-char", "x", 0}}), std::invalid_argument);
  EXPECT_THROW(suite::WriteRemedyTableFiles(tmp / "datfile", {{"Nux v", "x", 0}}), std::invalid_argument);
}

// The case viewer finds the three tables bare in its package folder.
TEST_F(RemedyFiles, LoadsTheTablesBareInAPackageFolder) {
  Write(kDrug, &kDrugL, kFullDrug);
  // Moving the files leaves "Datfile" empty, so the tables can only come from the package folder
  // itself.
  for (const char* name : {"DRUG.DAT", "drugl.dat", "FullDrug.txt"})
    std::filesystem::rename(tmp / "Datfile" / name, tmp / name);
  CRemedyTable table(platform::FileLocator::BareNamesIn(tmp.Path()));
  EXPECT_TRUE(table.LoadMessages().empty());
  EXPECT_EQ(table.RecordCount(), 4);
  EXPECT_EQ(table.GetDrugLValue(2), (1u << 20) | 1u);
}
