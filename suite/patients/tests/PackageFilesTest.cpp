// The patient list and the follow-up file of a case package, and the checks of the folder it goes to.
#include <gtest/gtest.h>

#include "suite/patients/FolderChoice.h"
#include "suite/patients/PackageFiles.h"

using namespace suite;

TEST(PackageFiles, PatientListLinesAndTheirReader) {
  PatientRecord p;
  p.regNo = 12;
  p.title = "Mr.";
  p.fname = "First";
  p.mname = "Middle";
  p.lname = "Last";
  // The age holds years before the point and months as hundredths, so 35.06 is shown as 35/06.
  p.age = 35.06f;
  p.fstVsDate = platform::db::DateTime::Date(2004, 3, 5);
  PatientRecord q = p;
  q.regNo = 13;
  q.title = "Ms.";
  // With the middle name empty its blank goes too: the expected line has a single space between
  // First and Last.
  q.mname.clear();
  q.age = 5.03f;
  q.fstVsDate = platform::db::DateTime::Date(2003, 11, 17);
  EXPECT_EQ(PatDetLine(p), "12:Mr. First Middle Last:35/06:05/03/2004");
  EXPECT_EQ(PatDetLine(q), "13:Ms. First Last:05/03:17/11/2003");
  EXPECT_EQ(PackageAgeText(0.f), "00/00");
  EXPECT_EQ(PackageAgeText(102.11f), "102/11");

  // The inner call gets an empty list and opens it with the physician's name. The outer one gets
  // text already, so it adds only a CR LF and the new line, and Dr. B appears nowhere.
  const std::string list = AppendPatDet(AppendPatDet("", "Dr. A", PatDetLine(p)), "Dr. B", PatDetLine(q));
  EXPECT_EQ(list, "Dr. A\r\n12:Mr. First Middle Last:35/06:05/03/2004\r\n13:Ms. First Last:05/03:17/11/2003");
  const PatDetList read = ParsePatDet(list);
  EXPECT_EQ(read.physician, "Dr. A");
  EXPECT_EQ(read.lines.size(), 2u);
  // A list written with CR LF after each line too reads the same.
  const PatDetList crlfAfter = ParsePatDet("Dr. A\r\n12:x\r\n\r\n13:y\r\n");
  EXPECT_EQ(crlfAfter.lines, (std::vector<std::string>{"12:x", "13:y"}));
  // So does one with plain line feeds, or with both.
  for (const char* text : {"Dr. A\n12:x\n13:y\n", "Dr. A\r\n12:x\n13:y"}) {
    const PatDetList lf = ParsePatDet(text);
    EXPECT_EQ(lf.physician, "Dr. A");
    EXPECT_EQ(lf.lines, (std::vector<std::string>{"12:x", "13:y"}));
  }
}

TEST(PackageFiles, FollowUpRecordsAndTheirSeparators) {
  // The bytes 0x8D and 0x8E inside these fields are the file's own end marks for a field and a
  // record, put here to see them replaced by a question mark.
  const std::vector<FollowUpFields> followUps = {{"05/03/2004", "Headache \x8E worse", "Bell", "30", "TDS", "Better"},
                                                 {"06/04/2004", "", "Nux-v", "200", "OD", "Same \x8D"},
                                                 {"07/05/2004", "Cough", "Bry", "6", "QID", ""}};
  const std::string text = FollowUpFileText(followUps);
  // 3 records of 6 fields give 18 field marks; the one typed inside a field would make it 19.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x8D'), 18);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x8E'), 3);
  // The 33 is 10 + 1 + 16 + 1 + 4 + 1. The literal is split before Bell because B and e are hex
  // digits and would be taken into the \x8D escape.
  EXPECT_EQ(text.substr(0, 33),
            "05/03/2004\x8DHeadache ? worse\x8D"
            "Bell\x8D");
  const auto read = ParseFollowUpFile(text);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1][5], "Same ?");
  // The empty last field comes back as a field, since a mark follows it too.
  EXPECT_EQ(read[2], followUps[2]);
  EXPECT_TRUE(FollowUpFileText({}).empty());

  // Visits as the list shows them; the range leaves out a visit without a date and takes both ends.
  FollowUpVisit undated;
  undated.comp = "no date";
  FollowUpVisit dated = undated;
  dated.visitDate = platform::db::DateTime::Date(2024, 3, 1);
  const std::vector<FollowUpFields> rows = {FollowUpFieldsOf(undated), FollowUpFieldsOf(dated)};
  EXPECT_EQ(rows[0][0], "");
  EXPECT_EQ(rows[1][0], "01/03/2024");
  const auto day = platform::db::DateTime::Date(2024, 3, 1);
  EXPECT_EQ(FollowUpsBetween(rows, day, day), std::vector<FollowUpFields>{rows[1]});
  // A range that starts after its end holds nothing, not even the visit on its end day.
  EXPECT_TRUE(FollowUpsBetween(rows, platform::db::DateTime::Date(2024, 3, 2), day).empty());
}

TEST(FolderChoice, PathsAreCheckedAndEndWithOneSeparator) {
  struct Case {
    const char* typed;
    const char* current;
    bool valid;
    const char* folder;
  } cases[] = {
      {"/home/u/pack", "", true, "/home/u/pack/"},
      {"/home/u/pack/", "", true, "/home/u/pack/"},
      {"", "/home/u/shown", true, "/home/u/shown/"},
      {"//server/share", "", false, ""},
      {"\\\\server\\share", "", false, ""},
      {"/home//u", "", false, ""},
      {"/home/u//", "", false, ""},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    // An empty entry takes the current folder; with both empty there is nothing to accept.
    const FolderCheck check = CheckPackageFolder(c.typed, c.current);
    EXPECT_EQ(check.valid, c.valid) << c.typed;
    if (c.valid) {
      EXPECT_EQ(check.folder(), c.folder) << c.typed;
    }
  }
}
