// Find Symptom: splitting a cross-reference line, choosing the chapter and the rubric, the whole search with its
// retry on the sample data root, and the found rubric read back for recording.
#include <gtest/gtest.h>

#include <stdexcept>

#include "suite/repertory/ChapterReader.h"
#include "suite/wordsearch/FoundRubric.h"
#include "suite/wordsearch/SymptomFinder.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

using namespace suite;

TEST(SplitSymptomWords, MarkersThenWords) {
  struct Case {
    const char* text;
    std::vector<std::string> markers;
    std::vector<std::string> words;
    const char* chapterWord;
  } cases[] = {
      {" <MIND> Anxiety, about health", {"MIND"}, {"Anxiety", "about", "health"}, "MIND"},
      {"<COMPLETE> <MIND> fear of death", {"COMPLETE", "MIND"}, {"fear", "death"}, "MIND"},
      {"Anxiety, about health", {}, {"Anxiety", "about", "health"}, "Anxiety"},
      {">fear x", {}, {"fear"}, "fear"},  // a ">" at the start is no marker
      {"a b c d e f g h i j k l m n", {}, {}, ""},
      {"one two three four five six seven eight nine ten eleven",
       {},
       {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"},
       "one"},
  };
  for (const auto& c : cases) {
    auto split = SplitSymptomWords(c.text);
    EXPECT_EQ(split.markers, c.markers) << c.text;
    EXPECT_EQ(split.words, c.words) << c.text;
    EXPECT_EQ(split.ChapterWord(), c.chapterWord) << c.text;
  }
  EXPECT_EQ(SplitSymptomWords(std::string(30, 'z')).words.at(0).size(), kMaxSymptomWordChars);
}

TEST(RepertoryRangeOf, TheBookItselfOrEveryRepertory) {
  const std::vector<std::string> names = {"haverell", "mervale", "grisen", "complete"};
  EXPECT_EQ(RepertoryRangeOf("COMPLETE", names), (RepertoryRange{3, 4}));
  EXPECT_EQ(RepertoryRangeOf("haverell", names), (RepertoryRange{0, 1}));
  EXPECT_EQ(RepertoryRangeOf("RARE", names), (RepertoryRange{0, 4}));
  EXPECT_EQ(RepertoryRangeOf("ZORELL", names), (RepertoryRange{0, 4}));
  EXPECT_EQ(RepertoryRangeOf("x", std::vector<std::string>(20, "y")), (RepertoryRange{0, 16}));
}

TEST(QualifiesAsTarget, OneWordNeedsAMainRubricBeginningWithIt) {
  struct Case {
    const char* text;
    int level;
    std::vector<std::string> words;
    bool qualifies;
  } cases[] = {
      {"2 GRIEF:", 2, {"grief"}, true},
      {"3 grief, silent:", 3, {"grief"}, false},
      {"2 WEEPING, grief (see Grief):", 2, {"grief"}, false},
      {"2 CONFUSION of mind (see Dullness):", 2, {"dullness"}, false},
      {"3 health, about:", 3, {"anxiety", "health"}, true},
      {"2 CONFUSION of mind (see Dullness):", 2, {"confusion", "dullness"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(QualifiesAsTarget(c.text, c.level, c.words), c.qualifies) << c.text;
}

TEST(FindChapter, HeaderFileOfTheBookOrOfTheMarkedBook) {
  platform::TempDir tmp;
  suite::testing::WriteBytes(tmp / "repdata" / "HAVERELL.hdr", "Mind\thvmind.new\r\nHead  \t hvhead.new \r\n");
  suite::testing::WriteBytes(tmp / "repdata" / "GRISEN.hdr", "Mind\tgrmind.new\r\nEvil\t../x.new\r\n");
  struct Case {
    const char* line;
    bool ok;
    const char* path;
    std::vector<std::string> messages;
  } cases[] = {
      {"<HEAD> pain", true, "HAVERELL\\hvhead.new", {}},
      {"Head pain", true, "HAVERELL\\hvstom.new", {}},       // no chapter in capitals: the current chapter
      {"<SKIN> itching", true, "HAVERELL\\hvstom.new", {}},  // not in the header file
      {"<Grisenthal> <MIND> grief", true, "GRISEN\\grmind.new", {}},
      {"<GRISEN> <EVIL> grief", true, "HAVERELL\\hvstom.new", {}},  // no path from a header line
      {"<MERVALE> <MIND> grief", false, "", {"Unable to open file : mervale.hdr"}},
      {"<..> <MIND> grief", false, "", {"Unable to open file : ...hdr"}},
  };
  for (const auto& c : cases) {
    auto choice = FindChapter(tmp.Path(), SplitSymptomWords(c.line), "HAVERELL\\hvstom.new");
    EXPECT_EQ(choice.ok, c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(choice.chapterPath, c.path) << c.line;
    }
    EXPECT_EQ(choice.messages, c.messages) << c.line;
  }
}

class FindSymptomOnSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp_ = new platform::TempDir;
    sampledata::BuildSampleDataRoot(Root(), *tmp_ / "cfg" / "LumetraD.ini");
    platform::ProfileFile settings(*tmp_ / "cfg" / "LumetraD.ini");
    recSize_ = std::stoi(settings.GetString("IndexSize", "RepRecSize", "0"));
  }
  static void TearDownTestSuite() { delete tmp_; }
  static std::filesystem::path Root() { return *tmp_ / "root"; }

  // The text of rubric `number` (1-based) of a chapter.
  static std::string RubricText(const std::string& folder, const std::string& base, int number) {
    ChapterReader reader(ChapterPaths::FromBase(Root() / "repdata" / folder / base));
    return reader.ReadRecord(std::size_t(number)).text;
  }

  FindSymptomResult Find(const std::string& line) {
    CRepSrCls engine(Root(), recSize_);
    return FindSymptom(Root(), engine, line, "HAVERELL\\hvmind.new");
  }

  static platform::TempDir* tmp_;
  static int recSize_;
};
platform::TempDir* FindSymptomOnSample::tmp_ = nullptr;
int FindSymptomOnSample::recSize_ = 0;

TEST_F(FindSymptomOnSample, FindsTheRubricInTheChapterOfItsMarker) {
  auto r = Find(" <MIND> Grief");
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.chapterPath, "HAVERELL\\hvmind.new");
  EXPECT_EQ(RubricText("HAVERELL", "hvmind", r.rubric), "2 GRIEF:");
  EXPECT_TRUE(r.messages.empty());

  r = Find(" <MIND> Anxiety, about health");
  ASSERT_TRUE(r.found);
  EXPECT_EQ(RubricText("HAVERELL", "hvmind", r.rubric), "3 health, about:");  // the sub-rubric of ANXIETY
}

TEST_F(FindSymptomOnSample, RetriesInTheCompleteRepertoryOnce) {
  auto r = Find(" <MIND> Homesickness");
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.chapterPath, "COMPLETE\\cmind.new");
  EXPECT_EQ(RubricText("COMPLETE", "cmind", r.rubric), "2 HOMESICKNESS:");

  r = Find("Homesickness");  // no marker: the retry goes to the Mind chapter of the complete repertory
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.chapterPath, "COMPLETE\\cmind.new");

  r = Find("Quarrelsome with neighbours");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.messages, std::vector<std::string>{"Cross Reference Symptom not found"});
}

TEST_F(FindSymptomOnSample, TwoMarkersSearchTheNamedBook) {
  auto r = Find(" <MERVALE> <MIND> Jealousy");
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.chapterPath, "MERVALE\\MIND.new");
  EXPECT_EQ(RubricText("MERVALE", "MIND", r.rubric), "2 JEALOUSY:");
}

TEST_F(FindSymptomOnSample, OneEngineServesEverySearchOfAWordTool) {
  CRepSrCls engine(Root(), recSize_);
  const std::string chapter = "HAVERELL\\hvmind.new";
  auto r = FindSymptom(Root(), engine, "Grief", chapter, "Themes Symptom not found");
  ASSERT_TRUE(r.found);  // a line without markers: the chapter at hand
  EXPECT_EQ(r.chapterPath, chapter);
  EXPECT_EQ(RubricText("HAVERELL", "hvmind", r.rubric), "2 GRIEF:");

  r = FindSymptom(Root(), engine, " <NOWHERE> <MIND> Grief", chapter, "Themes Symptom not found");
  EXPECT_FALSE(r.found);  // a book the book table does not know is never opened
  EXPECT_EQ(r.messages, (std::vector<std::string>{"Unable to open file : nowhere.hdr", "Chapter not found"}));

  r = FindSymptom(Root(), engine, "Quarrelsome with neighbours", chapter, "Themes Symptom not found");
  EXPECT_EQ(r.messages, std::vector<std::string>{"Themes Symptom not found"});

  r = FindSymptom(Root(), engine, " <MIND> Homesickness", chapter, "Themes Symptom not found");
  ASSERT_TRUE(r.found);  // by the retry, on the same engine
  EXPECT_EQ(r.chapterPath, "COMPLETE\\cmind.new");
}

// Recording a word-tool line: the line found first in the chapter at hand or in the complete repertory alone,
// and the rubric read back with the text a book view records for it.
TEST_F(FindSymptomOnSample, FoundRubricReadBackAsTheBookViewRecordsIt) {
  RepFileDescMap descriptions;
  std::vector<RepFileDesc> crossRefs;
  LoadRepertoryDescriptions(Root(), descriptions, crossRefs);
  CRepSrCls engine(Root(), recSize_);
  struct Case {
    FindFirstIn firstIn;
    const char* chapter;
    const char* text;
    int remedies;
    char kind;  // by the chapter's file number, as every recording window classes it
  } cases[] = {
      {FindFirstIn::CurrentChapter, "HAVERELL\\hvmind.new", "[HAVERELL ] [Mind]ANXIETY:health, about:", 5, kClassMind},
      {FindFirstIn::CompleteRepertory, "COMPLETE\\cmind.new", "[COMPLETE ] [Mind]ANXIETY:health, about:", 3,
       kClassParticular}};
  for (const Case& c : cases) {
    const FindSymptomResult r = FindSymptom(Root(), engine, " <MIND> Anxiety, about health", "HAVERELL\\hvmind.new",
                                            kCrossRefNotFound, c.firstIn);
    ASSERT_TRUE(r.found) << c.chapter;
    EXPECT_EQ(r.chapterPath, c.chapter);
    const RubricToRecord rubric = ReadFoundRubric(Root(), r.chapterPath, r.rubric, descriptions);
    EXPECT_EQ(rubric.text, c.text);
    EXPECT_EQ(int(rubric.remedyBytes.size() / kRemedyEntrySize), c.remedies) << c.chapter;
    EXPECT_EQ(rubric.level, 3);
    EXPECT_EQ(rubric.kind, c.kind);
    EXPECT_NE(rubric.book, 0);
  }
  // A chapter path that leaves the books' folder is refused before anything is opened.
  EXPECT_THROW(ReadFoundRubric(Root(), "..\\hvmind.new", 1, descriptions), std::invalid_argument);
  EXPECT_THROW(ReadFoundRubric(Root(), "HAVERELL\\hvmind.new", 100000, descriptions), platform::FormatError);
}
