// Saving search results as a rubric of the materia medica repertory: the remedies of the hits, their levels,
// the symptom's name and the chapter written with one more rubric.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/materiamedica/SaveAsRepertory.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

TEST(SaveAsRepertory, HitsCountPerRemedyInOrderOfFirstAppearance) {
  // Acon occurs at places 0, 3 and 5 and bell at 1 and 4. Case is ignored when counting, the first
  // spelling is kept, and the empty name, a hit without a remedy, is not counted.
  const auto remedies = CountHitRemedies({"Acon", "bell", "", "ACON", "Bell", "Acon"});
  ASSERT_EQ(remedies.size(), 2u);
  EXPECT_EQ(remedies[0].abbreviation, "Acon");
  EXPECT_EQ(remedies[0].hits, 3u);
  EXPECT_EQ(remedies[1].abbreviation, "bell");
  EXPECT_EQ(remedies[1].hits, 2u);
}

// The level follows from a remedy's hits as a percentage of the total. Of 20 hits, 3 are 15% and
// give level 2, 4 are 20% and give level 3, and 15 are 75% and give level 5.
TEST(SaveAsRepertory, RowsGetTheirLevelFromTheShareOfHits) {
  const std::vector<HitRemedyCount> hits{{"Acon", 3}, {"Bell", 4}, {"Sulph", 15}, {"Gone", 1}};
  // The lookup reports a missing full name through the kNoFullName text, not through an empty
  // string.
  const auto rows = BuildDrugLevelRows(hits, 20, DefaultDrugMarks(), [](const std::string& a) {
    return a == "Gone" ? std::string(kNoFullName) : a + " full";
  });
  ASSERT_EQ(rows.size(), 3u);  // a remedy without a full name is left out
  EXPECT_EQ(rows[0].level, 2);
  EXPECT_EQ(rows[0].coverageText, "15.00");
  EXPECT_EQ(rows[1].level, 3);
  EXPECT_EQ(rows[2].level, 5);
  EXPECT_EQ(rows[2].fullName, "Sulph full");

  const auto tiny =
      BuildDrugLevelRows({{"Acon", 1}}, 20000, DefaultDrugMarks(), [](const std::string& a) { return a; });
  // One hit in 20000 is 0.005%, which two decimals would show as zero; the text says "< 0.01"
  // instead, and the remedy still gets level 1.
  EXPECT_EQ(tiny[0].coverageText, "< 0.01");
  EXPECT_EQ(tiny[0].level, 1);
}

TEST(SaveAsRepertory, SymptomNamesFromQueries) {
  struct Case {
    const char* query;
    const char* wording;
    const char* saved;
  };
  // Operators turn into colons for the wording. The saved name also loses its closing colon and
  // gets "[MM] [Mind] " in front unless the query already brings a chapter, as the "[Head]" row
  // does.
  for (const Case& c : std::initializer_list<Case>{
           {"fear Ln death", "fear: death", "[MM] [Mind] fear: death"},
           {"fear:death:", "fear:death:", "[MM] [Mind] fear:death"},
           {"a Or b And c Adj d", "a: b: c: d", "[MM] [Mind] a: b: c: d"},
           {"[MM] [Head] pain:", "[MM] [Head] pain:", "[MM] [Head] pain"},
       }) {
    EXPECT_EQ(WordingOfQuery(c.query), c.wording) << c.query;
    EXPECT_EQ(SavedSymptomName(c.query), c.saved) << c.query;
  }
  // An empty first argument falls back to the Mind chapter. Unlike SavedSymptomName, this function
  // keeps the closing colon.
  EXPECT_EQ(FullSymptomName("", "fear: death:"), "[MM] [Mind] fear: death:");
  EXPECT_EQ(ChapterOfSymptomName("[MM] [Mind] fear: death"), "Mind");
  // The last bracketed part counts as the chapter, and its text is returned as it stands. Whether
  // it names a usable chapter is decided later, by SaveRubric.
  EXPECT_EQ(ChapterOfSymptomName("[MM] [Mind] fear [..\\..\\x]"), "..\\..\\x");
}

// Lays out a small data root for each test: a remedy table of four entries, their full names, and
// a Mind chapter with a main rubric and one rubric below it.
class SaveRubricTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "datfile");
    std::filesystem::create_directories(root / "repdata" / "MatSym");
    // "drug.dat": 10-byte records in order of abbreviation; "Ac" must not match inside "Acon".
    std::ofstream(root / "datfile" / "drug.dat", std::ios::binary) << "Ac        Acon      Bell      Sulph     ";
    std::ofstream(root / "datfile" / "fulldrug.txt", std::ios::binary)
        << "Ac*Acidum\r\nAcon*Aconitum\r\nBell*Belladonna\r\nSulph*Sulphur\r\n";
    WriteChapter(paths, std::vector<RubricRecord>{Rubric(2, "2 Anger:", "1!#"), Rubric(3, "3 violent:", "")});
  }
  static RubricRecord Rubric(std::uint16_t level, std::string text, std::string remedies) {
    RubricRecord r;
    r.level = level;
    r.text = std::move(text);
    r.remedies = std::move(remedies);
    return r;
  }
  // "sulph" is in lower case so that a save also proves the remedy lookup ignores case.
  SaveRubricRequest Request(std::string name) {
    return {root, "Mind", std::move(name), {{"Acon", "", 2, 3, ""}, {"sulph", "", 5, 15, ""}}};
  }

  // The order of these members matters: root is initialised from dir, and paths from root.
  platform::TempDir dir;
  std::filesystem::path root = dir.Path();
  ChapterPaths paths = ChapterPaths::ForChapter(root / "repdata", "MatSym", "Mind");
};

TEST_F(SaveRubricTest, TheRubricFollowsTheLastOneAndTheOldOnesStay) {
  CRemedyTable remedies(root);
  const auto before = ChapterReader(paths).ReadAllInOrder();
  // A row that names no remedy of the table (a topic title) refuses the save: its remedy would be lost.
  SaveRubricRequest unknown = Request("[MM] [Mind] fear: death");
  // The unknown row goes in at index 1, between two good ones. badRow counts from zero, so it must
  // come back as 1.
  unknown.rows.insert(unknown.rows.begin() + 1, {"Aconitum napellus ", "", 1, 1, ""});
  const auto refused = SaveRubric(unknown, remedies);
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.badRow, 1);
  EXPECT_EQ(refused.message, "Drug 'Aconitum napellus ' is not in the remedy table\nDelete it from the List");
  // One bad row refuses the whole save; the good rows are not written without it.
  EXPECT_EQ(ChapterReader(paths).ReadAllInOrder().size(), before.size());

  ASSERT_TRUE(SaveRubric(Request("[MM] [Mind] fear: death"), remedies).saved);

  const auto after = ChapterReader(paths).ReadAllInOrder();
  ASSERT_EQ(after.size(), 3u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].text, before[i].text);
    EXPECT_EQ(after[i].level, before[i].level);
    EXPECT_EQ(after[i].remedies, before[i].remedies);
  }
  // The stored text is the level, the name and a closing colon, the same form as the rubrics
  // written in SetUp.
  EXPECT_EQ(after[2].text, "2 [MM] [Mind] fear: death:");
  EXPECT_EQ(after[2].level, 2);
  // Each entry is a level and a position in drug.dat counted from zero: Acon is record 1 with
  // level 2, and Sulph is record 3 with level 5.
  EXPECT_EQ(DecodeRemedyEntries(after[2].remedies), (std::vector<RemedyEntry>{{2, 1}, {5, 3}}));
  // The level 3 rubric is no main rubric, yet it takes a number, so the new one is the second main
  // rubric but number 3.
  const auto mains = ChapterReader(paths).ReadMainRubrics();
  ASSERT_EQ(mains.size(), 2u);
  EXPECT_EQ(mains[1].number, 3);

  // Names are compared without case, so this counts as the rubric just saved.
  const auto again = SaveRubric(Request("[MM] [Mind] FEAR: DEATH"), remedies);
  EXPECT_FALSE(again.saved);
  EXPECT_EQ(again.message, "Symptom with Same name exists\nChange the Symptom Name");
  // A name with no symptom after its chapter saves nothing.
  for (const char* name : {"[MM] [Mind] ", "[MM] [Mind] :", "[MM] [Mind]  : ", ""}) {
    // Blanks and colons after the chapter do not make a name, and neither does an empty string.
    const auto nameless = SaveRubric(Request(name), remedies);
    EXPECT_FALSE(nameless.saved) << name;
    EXPECT_EQ(nameless.message, "The Symptom has no name: nothing was saved.\nEnter the Symptom Name");
  }
  EXPECT_EQ(ChapterReader(paths).ReadAllInOrder().size(), 3u);
}

TEST_F(SaveRubricTest, AChapterOutsideTheFolderOrMissingIsRefusedAndAFailedWriteKeepsTheChapter) {
  CRemedyTable remedies(root);
  auto request = Request("x");
  // The first two chapters lead out of the folder and "Head" has no files. They share one message,
  // so a caller cannot tell the cases apart.
  for (const char* chapter : {"..\\..\\x", "../x", "Head"}) {
    request.chapter = chapter;
    EXPECT_EQ(SaveRubric(request, remedies).message, "Error opening new in Getfromfile file ") << chapter;
  }
  // A rubric the writer refuses (longer than a record can be) fails before any file is replaced.
  const std::string oldNew = platform::ReadFileText(paths.newFile);
  // The loop left the chapter at "Head", which would be refused before the writer is reached.
  request.chapter = "Mind";
  request.name = std::string(70000, 'x');
  const auto result = SaveRubric(request, remedies);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message, "Error opening file : temp.new");
  // Comparing the raw bytes shows that the failed save did not touch the chapter file.
  EXPECT_EQ(platform::ReadFileText(paths.newFile), oldNew);
}

}  // namespace
}  // namespace suite
