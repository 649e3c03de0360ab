// The resume file: 1917 entries in a fixed order, framed as the case record's entries are.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "carnelio/physicians/ResumeFile.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace carnelio {
namespace {

// Bytes made by hand from the layout: each entry, 0x1F, CR LF.
std::string Framed(const std::vector<std::string>& entries, const char* lineEnd = "\r\n") {
  std::string bytes;
  // The last entry is framed like the others, so the text ends with a separator and a line end.
  for (const std::string& e : entries) bytes += e + '\x1F' + lineEnd;
  return bytes;
}

std::vector<std::string> Stored(const ResumePage1Data& p1, const ResumePage2Data& p2, const ResumePage3Data& p3,
                                const ResumePage4Data& p4) {
  // The pages append to one vector and entries carry no key, so the order of these four calls
  // decides each entry's position in the file.
  std::vector<std::string> entries;
  StorePage1(p1, entries);
  StorePage2(p2, entries);
  StorePage3(p3, entries);
  StorePage4(p4, entries);
  return entries;
}

// Fills chosen positions by number and reads them back through the page structs, so a shift of one
// entry anywhere in the layout shows. The pages start at 0, 21, 1589 and 1807, and the last one
// ends at 1917.
TEST(ResumeFile, EntriesSitWhereTheLayoutPutsThem) {
  std::vector<std::string> entries(kResumeEntries);
  entries[0] = "Anselm K. Darrow";
  entries[3] = "TRUE";
  entries[4] = "Darrow Clinic\r\n3 Mill Lane";
  // An experience section is an include flag, a count and 20 records of 25 entries, 502 in all.
  // The three sections therefore start at 21, 523 and 1025, and the seminars at 1527.
  entries[21] = "TRUE";
  entries[22] = "1";
  // A record is four fields, a line count and 20 achievement lines, which makes the 25. Record 0
  // starts at 23, so its count is at 27 and its lines start at 28.
  entries[23 + 25 * 0 + 1] = "Harwick Hospital";
  entries[23 + 4] = "2";
  entries[23 + 5 + 1] = "second line";
  entries[1025] = "FALSE";
  entries[1026] = "1";
  entries[1027 + 3] = "BHMS";
  entries[1528] = "1";
  entries[1529 + 1] = "12/03/2019";
  entries[1589] = "TRUE";
  // The stored count is cut to the 20 slots, as the count check further down expects.
  entries[1590] = "25";  // more than the list holds
  entries[1591 + 19] = "the 20th accreditation";
  // A count that is not a number reads as 0, but the slots behind it are still filled, which the
  // check on slot 49 shows.
  entries[1612] = "x";  // no number
  // An article takes three entries, so the third field of the last one is at 1613 + 147 + 2 =
  // 1762, and the next list starts at 1763.
  entries[1613 + 3 * 49 + 2] = "last article's journal";
  // Page 4 holds five lists of 22 entries each (flag, count, 20 items), so its last list starts at
  // 1807 + 4 * 22 = 1895.
  entries[1895] = "TRUE";
  entries[1896] = "1";
  entries[1916] = "the 20th reference";
  const ResumeLoad load = ParseResume(Framed(entries));
  ASSERT_EQ(load.state, ResumeFileState::Read);

  ResumePage1Data p1;
  ResumePage2Data p2;
  ResumePage3Data p3;
  ResumePage4Data p4;
  // Each ShowPage call returns the index just past its own entries, which is where the next page
  // has to start.
  std::size_t at = ShowPage1(load.entries, 0, p1);
  EXPECT_EQ(at, 21u);
  at = ShowPage2(load.entries, at, p2);
  EXPECT_EQ(at, 1589u);
  at = ShowPage3(load.entries, at, p3);
  EXPECT_EQ(at, 1807u);
  EXPECT_EQ(ShowPage4(load.entries, at, p4), kResumeEntries);

  EXPECT_EQ(p1.name, "Anselm K. Darrow");
  EXPECT_FALSE(p1.fields[kResidence].include);  // "" is not "TRUE"
  EXPECT_TRUE(p1.fields[kClinic].include);
  EXPECT_EQ(p1.fields[kClinic].part, "Darrow Clinic\r\n3 Mill Lane");
  const ExperienceRecord& job = p2.experience[kProfessional].part.Slots()[0];
  EXPECT_EQ(p2.experience[kProfessional].part.Count(), 1);
  EXPECT_EQ(job.Organisation, "Harwick Hospital");
  EXPECT_EQ(job.Achievements.Count(), 2);
  EXPECT_EQ(job.Achievements.Slots()[1], "second line");
  EXPECT_FALSE(p2.experience[kEducation].include);
  EXPECT_EQ(p2.experience[kEducation].part.Slots()[0].Title, "BHMS");
  EXPECT_EQ(p2.seminars.part.Slots()[0].Date, "12/03/2019");
  EXPECT_EQ(p3.accreditations.part.Count(), 20);
  EXPECT_EQ(p3.accreditations.part.Slots()[19], "the 20th accreditation");
  EXPECT_EQ(p3.articles.part.Count(), 0);
  EXPECT_EQ(p3.articles.part.Slots()[49].Publication, "last article's journal");
  EXPECT_EQ(p4.lists[4].part.Slots()[19], "the 20th reference");
}

// Takes the pages through entries, file and back. Comparing a second Stored() with the expected
// entries covers every position, including those no single check names.
TEST(ResumeFile, RoundTripKeepsAll1917EntriesAndAListAtItsLimit) {
  ResumePage1Data p1;
  p1.name = "Anselm\x1F K. Darrow";  // a separator typed into an entry cannot split it
  p1.fields[kHospital] = {false, "Ward 4\r\nHarwick General\r\n"};
  ResumePage2Data p2;
  ExperienceRecord job;
  job.Duration = "1995";
  job.Organisation = "Harwick";
  job.AchievementText = "led the ward";
  p2.experience[kAdditional].part.Fwd(job);
  ResumePage3Data p3;
  // Exactly fills the article list, so the last slot and the full count both have to survive the
  // file.
  for (int i = 0; i < kArticleListLimit; ++i) {
    ArticleRecord a{"Article " + std::to_string(i), "2001", "Journal"};
    p3.articles.part.Fwd(a);
  }
  ResumePage4Data p4;
  p4.lists[2].include = false;

  const std::vector<std::string> entries = Stored(p1, p2, p3, p4);
  ASSERT_EQ(entries.size(), kResumeEntries);
  platform::TempDir dir;
  const std::filesystem::path file = dir / "Patdata" / "Reports" / "1.res";
  WriteResumeFile(file, entries);
  const std::string bytes = platform::ReadFileText(file);
  // One separator per entry and no more: the one typed into the name must not reach the file, or
  // this count would be 1918.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1F'), 1917);
  // Comparing against the whole permission mask also fails on any group, other or execute bit.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const ResumeLoad load = ReadResumeFile(file);
  ASSERT_EQ(load.state, ResumeFileState::Read);
  std::vector<std::string> expected = entries;
  // The name comes back without its separator; all other entries must return unchanged, line
  // breaks inside them included.
  expected[0] = "Anselm K. Darrow";
  EXPECT_EQ(load.entries, expected);

  ResumePage1Data q1;
  ResumePage2Data q2;
  ResumePage3Data q3;
  ResumePage4Data q4;
  // The innermost call runs first, and each returned index becomes the start of the page around
  // it.
  ShowPage4(load.entries, ShowPage3(load.entries, ShowPage2(load.entries, ShowPage1(load.entries, 0, q1), q2), q3), q4);
  EXPECT_EQ(Stored(q1, q2, q3, q4), expected);
  EXPECT_EQ(q3.articles.part.Count(), 50);
  EXPECT_EQ(q2.experience[kAdditional].part.Slots()[0].Achievements.Slots()[0], "led the ward");
  EXPECT_FALSE(q4.lists[2].include);
}

TEST(ResumeFile, DamagedAndUnusualFiles) {
  EXPECT_EQ(ParseResume("").state, ResumeFileState::Empty);

  // A line end of LF alone: every entry after the first loses its first character.
  const ResumeLoad lf = ParseResume("Anselm\x1F\nDTRUE\x1F\nX12 Linden Walk\x1F\n");
  // The reader skips two characters after each separator without looking at them. With LF alone
  // the second one belongs to the next entry, so the D and the X placed here are what gets lost.
  ASSERT_EQ(lf.state, ResumeFileState::Read);
  EXPECT_EQ(lf.entries[0], "Anselm");
  EXPECT_EQ(lf.entries[1], "TRUE");
  EXPECT_EQ(lf.entries[2], "12 Linden Walk");
  // A short file is filled up to the full number of entries, so the ShowPage functions can index
  // without checking the length.
  EXPECT_EQ(lf.entries.size(), kResumeEntries);

  // More than 1917 entries: the first 1917 are read and the file is damaged.
  std::vector<std::string> long_(kResumeEntries + 3, "e");
  // Marks the last entry that fits and the first that does not, to show on which side the cut
  // falls.
  long_[kResumeEntries - 1] = "last";
  long_[kResumeEntries] = "beyond";
  const ResumeLoad damaged = ParseResume(Framed(long_));
  EXPECT_EQ(damaged.state, ResumeFileState::Damaged);
  ASSERT_EQ(damaged.entries.size(), kResumeEntries);
  EXPECT_EQ(damaged.entries.back(), "last");

  platform::TempDir dir;
  EXPECT_EQ(ReadResumeFile(dir / "none.res").state, ResumeFileState::Missing);
  // A number that would lead out of the folder gives an empty path.
  EXPECT_EQ(ResumePath(dir.Path(), "../1"), std::filesystem::path());
  EXPECT_EQ(ResumePath(dir.Path(), "7").filename(), "7.res");
}

TEST(ResumeFile, ANewResumeStartsFromThePhysiciansRow) {
  suite::PhysicianRecord p;
  p.add1 = "12 Linden Walk";
  p.add2 = "3 Mill Lane";
  p.telRes = "0455 1";
  p.telOff = "0455 2";
  p.mobile = "07";
  p.pager = "p";
  p.fax = "f";
  p.email = "a@b";
  p.qualifct = "BHMS";
  // The vector has its full size before seeding, because the seeding fills positions that already
  // exist.
  std::vector<std::string> entries(kResumeEntries);
  SeedResumeFromPhysician(p, "Dr. Dora Dunn", entries);
  // Page 1 is the name followed by ten pairs of flag and text. The third text has no value in this
  // row and stays empty, yet its flag is TRUE like the others.
  const std::vector<std::string> first21(entries.begin(), entries.begin() + 21);
  EXPECT_EQ(first21, (std::vector<std::string>{"Dora Dunn", "TRUE",        "12 Linden Walk",
                                               "TRUE",      "3 Mill Lane", "TRUE",
                                               "",          "TRUE",        "0455 1",
                                               "TRUE",      "0455 2",      "TRUE",
                                               "07",        "TRUE",        "p",
                                               "TRUE",      "f",           "TRUE",
                                               "a@b",       "TRUE",        "BHMS"}));
  // The title is recognised as a whole, so a name that merely begins with similar letters is kept,
  // and just one title is taken off.
  EXPECT_EQ(ResumeName("Dorian Dunn"), "Dorian Dunn");
  EXPECT_EQ(ResumeName("Dr. Dr. X"), "Dr. X");
}

}  // namespace
}  // namespace carnelio
