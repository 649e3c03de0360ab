// Sub-rubrics of a rubric: the path of the rubric line, the records below the rubric, the symptom text and the
// chapter path a caller may name.
#include <gtest/gtest.h>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/SubRubrics.h"
#include "platform/base/TempDir.h"

using namespace suite;

namespace {

// Only the number of remedies matters here, so the entries are filler bytes. Offset and parent
// stay unset, and a test that follows ancestors has to write the records to a file first.
RubricRecord Rec(std::uint16_t level, std::string text, int remedies = 1) {
  RubricRecord r;
  r.level = level;
  r.text = std::move(text);
  r.remedies.assign(std::size_t(remedies) * kRemedyEntrySize, '\x01');
  return r;
}

// The tree lies in order and level alone: a record belongs to the nearest earlier one of a lower
// level. "morning" stands under both ABSENT-MINDED and ANGER, so a search by the last name alone
// would find the wrong one.
const std::vector<RubricRecord> kChapter = {
    Rec(2, "2 ABSENT-MINDED:"), Rec(3, "3 morning:"),     Rec(2, "2 ANGER:"),      Rec(3, "3 violent:", 7),
    Rec(4, "4 night:"),         Rec(4, "4 trifles, at:"), Rec(3, "3 morning:", 3), Rec(4, "4 waking, on:"),
    Rec(5, "5 sudden:"),        Rec(2, "2 ANXIETY:"),     Rec(3, "3 night:"),      Rec(2, "2 FEAR:")};

std::vector<std::string> Texts(const std::vector<RubricRecord>& records) {
  std::vector<std::string> texts;
  for (const auto& r : records) texts.push_back(r.text);
  return texts;
}

}  // namespace

// A component counts only when a colon or semicolon ends it. That is why "night" is missing from
// the third path and "2 ANGER" gives none. Blanks around a part and the "#" are dropped, and a
// line without a level number gives an empty path.
TEST(SubRubrics, PathComponentsOfARubricLine) {
  struct Case {
    const char* line;
    std::vector<std::string> path;
  } cases[] = {
      {"3 ANGER:violent:", {"ANGER", "violent"}},
      {"3 ANGER;violent;", {"ANGER", "violent"}},
      {"3   ANGER : violent# :night", {"ANGER", "violent"}},
      {"2 ANGER", {}},
      {"ANGER:", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RubricPathComponents(c.line), c.path) << c.line;
}

TEST(SubRubrics, EveryDescendantInFileOrderUpToTheRubricsLevel) {
  struct Case {
    const char* line;
    int level;
    std::vector<std::string> found;
  } cases[] = {
      {"2 ANGER:", 2, {"3 violent:", "4 night:", "4 trifles, at:", "3 morning:", "4 waking, on:", "5 sudden:"}},
      {"3 anger;MORNING;", 3, {"4 waking, on:", "5 sudden:"}},  // the second "morning", under ANGER
      {"2 ABSENT-MINDED:", 2, {"3 morning:"}},
      {"2 FEAR:", 2, {}},           // the last rubric, without sub-rubrics
      {"3 ANXIETY:night:", 3, {}},  // no sub-rubrics
      {"2 GRIEF:", 2, {}},          // not in the chapter
      {"3 FEAR:night:", 3, {}},     // "night" is not below FEAR
  };
  // The search walks down the path ignoring case, then collects records until one has the rubric's
  // level or a lower one. For ANGER at level 2 that is ANXIETY, after six records.
  for (const Case& c : cases)
    EXPECT_EQ(Texts(FindSubRubrics(kChapter, RubricPathComponents(c.line), c.level)), c.found) << c.line;
}

TEST(SubRubrics, ListTextAndCaption) {
  // The closing colon is dropped and the remedy count added, also when it is 0.
  EXPECT_EQ(SubRubricListText(Rec(3, "3 violent:", 7)), "3 violent (7)");
  EXPECT_EQ(SubRubricListText(Rec(4, "4 night", 0)), "4 night (0)");
  EXPECT_EQ(BookChapterCaption("Haverell:Mind"), "[Haverell ] [Mind]");
  // A colon at the end does not open a third bracket.
  EXPECT_EQ(BookChapterCaption("Haverell:Mind:"), "[Haverell ] [Mind]");
  EXPECT_EQ(BookChapterCaption("Mervale"), "[Mervale ]");
}

TEST(SubRubrics, SymptomTextJoinsTheAncestorsWithoutLevelNumbers) {
  platform::TempDir tmp;
  ChapterWriter w;
  for (const RubricRecord& r : kChapter) w.Add(r);
  const ChapterPaths paths = ChapterPaths::FromBase(tmp / "hvmind");
  w.WriteFiles(paths);
  // Reading back from files gives the records the offsets and parents by which the reader finds
  // the ancestors.
  ChapterReader reader(paths);
  const auto found = FindSubRubrics(reader.ReadAllInOrder(), {"ANGER"}, 2);
  ASSERT_EQ(found.size(), 6u);
  // The sixth record found is "5 sudden:". Its ancestors ANGER, morning and waking come first,
  // each losing its level number but keeping its colon, directly behind the caption.
  EXPECT_EQ(SubRubricSymptomText(reader, found[5], "[Haverell ] [Mind]"),
            "[Haverell ] [Mind]ANGER:morning:waking, on:sudden:");
}

// Either kind of slash separates the parts. A part of one or two dots, a drive prefix or an empty
// path gives no file at all, rather than a corrected path.
TEST(SubRubrics, ChapterPathNamesAFileOnlyWithPlainParts) {
  platform::TempDir tmp;
  struct Case {
    const char* relative;
    bool named;
  } cases[] = {{"Repdata\\HAVERELL\\hvmind.new", true}, {"repdata/MERVALE/MIND.new", true},
               {"Repdata\\..\\..\\etc\\passwd", false}, {"Repdata\\.\\x.new", false},
               {"C:\\Repdata\\x.new", false},           {"", false}};
  for (const Case& c : cases) {
    const auto file = ChapterFileOnRoot(tmp.Path(), c.relative);
    EXPECT_EQ(file.has_value(), c.named) << c.relative;
    if (file) {
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the path begins with the root.
      EXPECT_EQ(file->string().rfind(tmp.Path().string(), 0), 0u) << c.relative;
    }
  }
}
