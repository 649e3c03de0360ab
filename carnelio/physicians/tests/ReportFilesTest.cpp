/*
 * Checks that a report's database row and its file on disk stay in step through saving, rewriting,
 * reading and deleting, and that page measures become the right twips and pixels. Each database
 * test gets its own temporary root with a fresh database holding patients 7 and 8, and passes both
 * to the functions under test. Rows are read back through CRepInfoRS and files through
 * ReadReportFile, so a change to one without the other shows. The layout test at the end is plain
 * arithmetic and needs no fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ReportLayout.h"
#include "carnelio/physicians/ReportTypes.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"

using namespace carnelio;

namespace {

class ReportFilesTest : public ::testing::Test {
 protected:
  // The initialiser calls Root() first, so the folders exist by the time the database is opened in
  // them.
  ReportFilesTest() : db_(platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::CreateIfMissing)) {
    db_.Exec("INSERT INTO PBNEW (REG_NO, IDDR) VALUES (7, 1), (8, 1)");  // the reports' patients
  }
  std::filesystem::path Root() {
    std::filesystem::create_directories(dir_ / "root" / "Patdata");
    return dir_ / "root";
  }
  static ReportRecord Row(long regNo, const char* type) {
    ReportRecord r;
    r.regNo = regNo;
    r.rptDate = platform::db::DateTime::Date(2024, 5, 2);
    r.rptType = type;
    r.desc = "short";
    return r;
  }

  // dir_ must stay declared before db_: Root() uses it while db_ is being built, and members are
  // destroyed in reverse, so db_ goes first.
  platform::TempDir dir_;
  platform::db::Database db_;
};

}  // namespace

TEST_F(ReportFilesTest, EachSaveTakesTheNextNumberWithItsFile) {
  EXPECT_EQ(SaveNewReport(db_, Root(), Row(7, "PRESCRIPTION"), "{\\rtf1 one}"), 1);
  // Numbers run across patients: this is patient 8's first report, yet it gets 2 because patient 7
  // took 1.
  EXPECT_EQ(SaveNewReport(db_, Root(), Row(8, "BILLING"), "{\\rtf1 two}"), 2);
  EXPECT_EQ(ReadReportFile(Root() / "Patdata" / "Reports" / "2.rep"), "{\\rtf1 two}");
  const auto rows = CRepInfoRS(db_).Select(7);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rptType, "PRESCRIPTION");
  EXPECT_EQ(rows[0].rptId, 1);
  EXPECT_EQ(std::filesystem::status(ReportFile(Root(), 1)).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  RewriteReport(db_, Root(), rows[0], "{\\rtf1 again}");
  EXPECT_EQ(ReadReportFile(ReportFile(Root(), 1)), "{\\rtf1 again}");
}

// A deleted report's number goes to no other report, and a rewrite refuses a row under its number that is not
// the report it opened (as an older program may have numbered one), leaving that report's file alone.
TEST_F(ReportFilesTest, NumbersAreNeverGivenAgainAndARewriteKeepsToItsReport) {
  // A copy of the row is held, as an editor would hold it, so it still describes the report after
  // the deletion below.
  const ReportRecord opened = *CRepInfoRS(db_).SelectById(SaveNewReport(db_, Root(), Row(7, "FITNESS"), "{a}"));
  ASSERT_TRUE(DeleteReport(db_, Root(), 7, opened.rptId));
  // The table is empty again here, so counting on from the highest remaining row would give 1 a
  // second time; the expected number is 2.
  EXPECT_EQ(SaveNewReport(db_, Root(), Row(8, "BILLING"), "{b}"), opened.rptId + 1);
  EXPECT_THROW(RewriteReport(db_, Root(), opened, "{a again}"), ReportGone);

  // Writing the row directly bypasses the numbering. A lookup by number alone would now find
  // patient 8's report, so the rewrite has to compare more than the number.
  db_.Exec("INSERT INTO REPORTS (REG_NO, RPT_ID, RPT_DATE, RPT_TYPE) VALUES (8, " + std::to_string(opened.rptId) +
          ", '2024-05-01 00:00:00', 'BILLING')");
  std::ofstream(ReportFile(Root(), opened.rptId)) << "{8's}";
  EXPECT_THROW(RewriteReport(db_, Root(), opened, "{a again}"), ReportGone);
  EXPECT_EQ(ReadReportFile(ReportFile(Root(), opened.rptId)), "{8's}");
}

TEST_F(ReportFilesTest, AFileThatCannotBeWrittenAddsNoRow) {
  // A plain file named Reports stops a folder of that name from being made, which forces the save
  // to fail at its file.
  std::ofstream(Root() / "Patdata" / "Reports") << "a file where the folder belongs";
  EXPECT_ANY_THROW(SaveNewReport(db_, Root(), Row(7, "PRESCRIPTION"), "{\\rtf1 x}"));
  EXPECT_TRUE(CRepInfoRS(db_).Select(7).empty());
}

TEST_F(ReportFilesTest, DeleteTakesRowAndFileEvenWhenTheFileIsMissing) {
  const long first = SaveNewReport(db_, Root(), Row(7, "PRESCRIPTION"), "{\\rtf1 one}");
  const long second = SaveNewReport(db_, Root(), Row(7, "BILLING"), "{\\rtf1 two}");
  // The second report loses its file beforehand, so its deletion has to succeed on the row alone.
  std::filesystem::remove(ReportFile(Root(), second));
  DeleteReport(db_, Root(), 7, first);
  DeleteReport(db_, Root(), 7, second);
  EXPECT_TRUE(CRepInfoRS(db_).Select(7).empty());
  EXPECT_FALSE(std::filesystem::exists(ReportFile(Root(), first)));
  // Another patient's number leaves the row and its file alone.
  const long other = SaveNewReport(db_, Root(), Row(8, "BILLING"), "{\\rtf1 two}");
  EXPECT_FALSE(DeleteReport(db_, Root(), 7, other));
  EXPECT_EQ(CRepInfoRS(db_).Select(8).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(ReportFile(Root(), other)));
}

TEST_F(ReportFilesTest, ReportTypesAndUnreadableFiles) {
  ASSERT_NE(FindReportType("REFERTOPHY"), nullptr);
  EXPECT_EQ(FindReportType("REFERTOPHY")->templateName, "reftophy.tpl");
  EXPECT_EQ(FindReportType("presc"), nullptr);                          // codes match exactly
  EXPECT_THROW(ReadReportFile(Root() / "reports"), platform::IoError);  // a folder
  EXPECT_THROW(ReadReportFile(ReportFile(Root(), 99)), platform::IoError);
}

TEST(ReportLayout, PageRoundedToWholeInchesAndMargins) {
  // The fraction of an inch is dropped, not rounded to the nearest: 11.69 gives 11 inches, 15840
  // twips.
  EXPECT_EQ(ReportPageRect(8.27, 11.69), (TwipsRect{0, 0, 8 * 1440, 11 * 1440}));
  // The margins are given as left, right, top, bottom, while the rectangle runs left, top, right,
  // bottom. Here the right edge is 11520 - 720 = 10800 and the bottom edge 20160 - 1800 = 18360.
  EXPECT_EQ(ReportTextRect(ReportPageRect(8.5, 14), {1.0f, 0.5f, 0.75f, 1.25f}),
            (TwipsRect{1440, 1080, 8 * 1440 - 720, 14 * 1440 - 1800}));
  // One inch is 78 pixels, so 0.777 inch comes to 60.6 and is cut to 60.
  EXPECT_EQ(ScreenMarginPixels(0.5f), 39);
  EXPECT_EQ(ScreenMarginPixels(1.0f), 78);
  EXPECT_EQ(ScreenMarginPixels(0.777f), 60);  // the fraction dropped
}
