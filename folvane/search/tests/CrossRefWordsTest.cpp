#include <gtest/gtest.h>

#include "folvane/search/CrossRefWords.h"
#include "suite/materiamedica/MmQueryBuilder.h"
#include "suite/materiamedica/MoreSearchOptions.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

using suite::testing::FixtureEntry;

// A "symwords" set made byte by byte: the word in slot 0, a slot whose word only begins with the next, tagged
// and starred lines, an entry cut by an empty line, and the last slot, whose entry runs to the end of the file.
class CrossRefWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    offsets = suite::testing::WriteFixtureSet(
        dir.Path(), "symwords",
        {{"Anxiety", "Anxiety\r\n!fear\r\n~worry\r\n"},
         {"Fearful", "Fearful\r\n!timid\r\n"},
         {"Fear", "Fear\r\n!dread\r\n"},
         {"Panic", "Panic\r\n<MIND> !dread >terror\r\n~fright\r\npanic**\r\nhorror *\r\n"},
         {"Grief", "Grief\r\n!sorrow\r\n\r\nmourning\r\n"},
         {"Forward", "Forward\r\n!ahead\r\n"},
         {"Within", "Within\r\n!inside\r\n"},
         {"Apprehensive", "Apprehensive\r\n!uneasy\r\n"},
         {"Tremor", "Tremor\r\n!shaking\r\n~quivering\r\nlast line\r\n"}});
    platform::ClearDataPathCache();
  }

  std::vector<std::string> Lines(const char* word) {
    const auto entry = ReadCrossRefEntry(dir.Path(), word);
    return entry ? entry->lines : std::vector<std::string>{"<none>"};
  }

  platform::TempDir dir;
  std::vector<std::uint32_t> offsets;
};

// A word takes the first slot whose word begins with it, slot 0 and the last slot too; short words and
// Folvane's own stop words are not looked up; a long word is looked up by its first twelve characters.
TEST_F(CrossRefWordsTest, FindsTheFirstSlotBeginningWithTheWord) {
  const auto anxiety = ReadCrossRefEntry(dir.Path(), "anxiety");
  ASSERT_TRUE(anxiety);
  EXPECT_EQ(anxiety->hit.headword, "Anxiety");
  EXPECT_EQ(anxiety->hit.begin, offsets[0]);
  EXPECT_EQ(anxiety->hit.end, offsets[1]);
  EXPECT_EQ(anxiety->lines, (std::vector<std::string>{"!fear", "~worry"}));

  EXPECT_EQ(ReadCrossRefEntry(dir.Path(), "FEAR")->hit.headword, "Fearful");  // in file order, before "Fear"
  EXPECT_EQ(Lines("tremor"), (std::vector<std::string>{"!shaking", "~quivering", "last line"}));
  EXPECT_EQ(Lines("apprehensiveness"), std::vector<std::string>{"!uneasy"});
  EXPECT_EQ(Lines("with"), std::vector<std::string>{"!inside"});  // a stop word of the main program only
  for (const char* none : {"fe", "for", "the", "calm", ""})
    EXPECT_EQ(Lines(none), std::vector<std::string>{"<none>"}) << none;

  const auto grief = ReadCrossRefEntry(dir.Path(), "grief");
  EXPECT_EQ(grief->lines, std::vector<std::string>{"!sorrow"});
  EXPECT_TRUE(grief->emptyLine);
}

// The search and More Options read the same lines by their own rules: the search drops blanks and tags
// through the last ">", More Options cuts a "<...>" tag and keeps blanks; both leave out "**" lines.
TEST_F(CrossRefWordsTest, LinesWidenBySearchAndMoreOptionsRules) {
  const std::vector<std::string> read = Lines("panic");
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(suite::RelatedExpansions(read, {false, false, true, true, true}),
            (std::vector<std::string>{"terror", "fright", "horror"}));
  const auto classes = suite::ClassifyRelatedLines(read);
  EXPECT_EQ(classes[suite::kMoreVital], std::vector<std::string>{"terror"});
  EXPECT_EQ(classes[suite::kMoreEssential], std::vector<std::string>{"fright"});
  EXPECT_EQ(classes[suite::kMoreRest], std::vector<std::string>{"horror "});
}

// A set that cannot be read is reported with the file's path; an empty word file with its own message.
TEST_F(CrossRefWordsTest, ReportsAMissingOrEmptyFile) {
  std::filesystem::remove(dir.Path() / "crosref" / "symwords.ndx");
  platform::ClearDataPathCache();
  try {
    ReadCrossRefEntry(dir.Path(), "fear");
    ADD_FAILURE() << "no error";
  } catch (const suite::LookupError& e) {
    EXPECT_EQ(e.text, "Error opening File");
    EXPECT_NE(e.caption.find("symwords.ndx"), std::string::npos) << e.caption;
  }
  suite::testing::WriteFixtureSet(dir.Path(), "symwords", {});
  platform::ClearDataPathCache();
  try {
    ReadCrossRefEntry(dir.Path(), "fear");
    ADD_FAILURE() << "no error";
  } catch (const suite::LookupError& e) {
    EXPECT_EQ(e.text, "Error reading sym file");
  }
}

}  // namespace
}  // namespace folvane
