// The quick symptom finder's chapter model: list texts and matching keys, level lists under a path, and the
// symptom text with the record it names.
#include "suite/repertory/QuickFinder.h"

#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "suite/repertory/ChapterReader.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// The count in a display text comes from the length of the remedy list, as no other count is set:
// 12 remedies give 12 * kRemedyEntrySize bytes and show as "(12)". The '!' bytes are mere filler.
RubricRecord Entry(int level, std::string text, int remedies = 1) {
  RubricRecord r;
  r.level = std::uint16_t(level);
  r.text = std::move(text);
  r.remedies.assign(std::size_t(remedies) * kRemedyEntrySize, '!');
  return r;
}

TEST(QuickFinderText, DisplayTextsAndKeys) {
  struct Case {
    const char* text;
    int level;
    int remedies;
    bool keepParentheses;
    const char* shown;
    const char* key;
  };
  // The leading level number goes whatever its number of digits, and so does the closing colon. A
  // rubric with no remedies still shows "(0)". When a parenthesis is dropped, the comma before it
  // leaves the shown text but stays in the key: "alone" against "alone,".
  const Case cases[] = {
      {"3  violent, in children:", 3, 12, false, "violent, in children (12)", "violent, in children"},
      {"2 CONFUSION of mind (see Dullness):", 2, 9, false, "CONFUSION of mind (9)", "CONFUSION of mind"},
      {"2 CONFUSION of mind (see Dullness):", 2, 9, true, "CONFUSION of mind (see Dullness) (9)",
       "CONFUSION of mind (see Dullness)"},
      {"3 alone, (of being):", 3, 2, false, "alone (2)", "alone,"},
      {"10 late:", 10, 0, false, "late (0)", "late"},
      {"12 deep:", 12, 1, false, "deep (1)", "deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FinderDisplayText(Entry(c.level, c.text, c.remedies), c.level, c.keepParentheses), c.shown);
    EXPECT_EQ(FinderEntryKey(c.text, c.keepParentheses), c.key);
  }
  EXPECT_EQ(FinderListKey("violent, in children (12)"), "violent, in children");
  // Only the last parenthesis is taken as the count, so one that belongs to the rubric's own text
  // stays in the key.
  EXPECT_EQ(FinderListKey("night (midnight) (2)"), "night (midnight)");
  EXPECT_EQ(FinderListKey("  plain  "), "plain");
  EXPECT_TRUE(IsDiarrhoeaChapterPath("Haverell\\SPDIARR.new"));
  EXPECT_FALSE(IsDiarrhoeaChapterPath("Haverell\\hvmind.new"));
  // The hyphen parts book from chapter. The closing colon goes, with a blank before it if there is
  // one.
  EXPECT_EQ(FinderBookChapterPart("Haverell-Mind:"), "[Haverell ] [Mind]");
  EXPECT_EQ(FinderBookChapterPart("Haverell-Time :"), "[Haverell ] [Time]");
}

TEST(QuickFinderText, FormDesignScalesTruncating) {
  const LayoutCell design{215, 104, 780, 520};
  struct Case {
    int width, height;
    LayoutCell scaled;
  };
  // Left and right scale by width / 800, top and bottom by height / 600, each on its own.
  // Fractions are cut, not rounded: 520 * 768 / 600 = 665.6 gives 665, and 780 * 1366 / 800 =
  // 1331.85 gives 1331.
  for (const Case& c : {Case{800, 600, {215, 104, 780, 520}}, Case{1024, 768, {275, 133, 998, 665}},
                        Case{1366, 768, {367, 133, 1331, 665}}}) {
    const LayoutCell s = ScaleFromFormDesign(design, c.width, c.height);
    EXPECT_EQ(std::vector<int>({s.left, s.top, s.right, s.bottom}),
              std::vector<int>({c.scaled.left, c.scaled.top, c.scaled.right, c.scaled.bottom}))
        << c.width << "x" << c.height;
  }
}

class QuickFinderChapter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests count on these positions from 0: ANGER is 0 with 1 to 4 below it, ANXIETY is 5
    // with 6 and 7. "night" stands under both, at different levels, so a list that ran past its
    // parent would show.
    chapter.Load({Entry(2, "2 ANGER:", 16), Entry(3, "3 violent:", 7), Entry(4, "4 night (midnight):", 2),
                  Entry(4, "4 trifles, at:", 4), Entry(3, "3 contradiction, from:", 7), Entry(2, "2 ANXIETY:", 12),
                  Entry(3, "3 night:", 0), Entry(4, "4 midnight, after:", 1)});
  }
  std::vector<std::string> Texts(const std::vector<int>& positions, int level) {
    std::vector<std::string> texts;
    for (int p : positions) texts.push_back(FinderDisplayText(chapter.Entries()[std::size_t(p)], level, false));
    return texts;
  }
  FinderChapter chapter;
};

TEST_F(QuickFinderChapter, LevelListsStayUnderTheirParent) {
  EXPECT_EQ(Texts(chapter.ListLevel({}, 2, false), 2), (std::vector<std::string>{"ANGER (16)", "ANXIETY (12)"}));
  EXPECT_EQ(Texts(chapter.ListLevel({"ANGER (16)"}, 3, false), 3),
            (std::vector<std::string>{"violent (7)", "contradiction, from (7)"}));
  // The last rubric under ANGER - violent: a deeper rubric of the next main rubric is not listed.
  EXPECT_EQ(Texts(chapter.ListLevel({"ANGER (16)", "contradiction, from (7)"}, 4, false), 4),
            std::vector<std::string>{});
  // Path elements match whatever their case, and with or without the count.
  EXPECT_EQ(Texts(chapter.ListLevel({"anger", "VIOLENT (7)"}, 4, false), 4),
            (std::vector<std::string>{"night (2)", "trifles, at (4)"}));
  // Entry 0 is followed by a deeper one, entry 2 by one of its own level, and entry 7 is the last,
  // with nothing after it to look at.
  EXPECT_TRUE(chapter.HasSubRubrics(0));
  EXPECT_FALSE(chapter.HasSubRubrics(2));
  EXPECT_FALSE(chapter.HasSubRubrics(7));
  // An element that is not found leaves the cursor where it was.
  EXPECT_EQ(chapter.MatchPath({"ANXIETY (12)", "missing (1)"}, false), 6);
}

TEST_F(QuickFinderChapter, SymptomTextAndTarget) {
  struct Case {
    std::vector<std::string> path;
    const char* selected;
    const char* text;
    int target;
    int goTo;
  };
  // A path whose last element is already the rubric gives the same text with nothing selected as
  // its parent does with the rubric selected. A leading "+" is not part of the name. An unknown
  // rubric still goes into the text, but its target is -1.
  const Case cases[] = {
      {{"ANGER (16)"}, "violent (7)", "[Haverell ] [Mind]ANGER:violent:", 1, 1},
      {{"ANGER (16)", "violent (7)"}, "", "[Haverell ] [Mind]ANGER:violent:", 1, 1},
      {{"ANGER (16)", "violent (7)"}, "+night (2)", "[Haverell ] [Mind]ANGER:violent:night:", 2, 2},
      {{}, "ANXIETY (12)", "[Haverell ] [Mind]ANXIETY:", 5, 5},
      {{"ANGER (16)"}, "quarrelsome (3)", "[Haverell ] [Mind]ANGER:quarrelsome:", -1, 0},
      {{}, "", "[Haverell ] [Mind]:", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FinderSymptom s = chapter.Symptom("Haverell-Mind:", c.path, c.selected, false);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.target, c.target);
    // GoToTarget gives 0 where Symptom gives -1, so a 0 from it does not tell the first entry from
    // no match.
    EXPECT_EQ(chapter.GoToTarget(c.path, c.selected, false), c.goTo);
  }
}

TEST(QuickFinderLoad, ReadsEveryRecordInFileOrder) {
  platform::TempDir tmp;
  const fixture::ChapterFiles files = fixture::FiveRecordChapter();
  for (auto [ext, bytes] : {std::pair{".new", files.newFile}, {".ndx", files.ndxFile}}) {
    // The stream is a temporary, so each file is closed at the end of the statement, before the
    // reader opens it. Binary mode keeps newline translation from changing the bytes.
    std::ofstream(tmp / ("ch" + std::string(ext)), std::ios::binary) << bytes;
  }
  FinderChapter chapter;
  chapter.Load(ChapterReader(ChapterPaths::FromBase(tmp / "ch")));
  ASSERT_EQ(chapter.Entries().size(), 5u);
  EXPECT_EQ(chapter.Entries()[4].text, "4 morning");
  EXPECT_EQ(chapter.ListLevel({"Anger"}, 3, false), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace suite
