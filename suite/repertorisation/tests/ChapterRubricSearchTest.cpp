// The rubric Open Chapter chooses among the hits of a recorded symptom's words.
#include <gtest/gtest.h>

#include "suite/repertorisation/ChapterRubricSearch.h"

namespace suite {
namespace {

// The folder loses its trailing blank while the rubric keeps its leading one. The query words are
// in lower case, without "in", "the", the number or the single letters, and stop at ten however
// long the text is.
TEST(ChapterRubricSearchTest, SymptomTextGivesBookChapterAndRubricWords) {
  const SymptomSource s = ParseSymptomSource("[MERVALE ] [Mind] ANXIETY (see Fear) in the evening, 3 a.m.");
  EXPECT_EQ(s.folder, "MERVALE");
  EXPECT_EQ(s.chapter, "Mind");
  EXPECT_EQ(s.rubric, " ANXIETY (see Fear) in the evening, 3 a.m.");
  EXPECT_EQ(RubricQueryWords(s.rubric), (std::vector<std::string>{"anxiety", "see", "fear", "evening"}));
  EXPECT_EQ(
      RubricQueryWords("a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg hh ii jj kk").size(),
      10u);
  EXPECT_TRUE(RubricQueryWords(" 12 - ").empty());
}

// The digit that opens a hit's text is its level, and the expected value is an index into the
// hits. In the second case index 1 is also level 2 but starts with another word, so index 2 wins;
// index 0 starts with the word but is level 3. In the fourth case the level-3 hit wins because the
// level-2 one has "evening" in parentheses.
TEST(ChapterRubricSearchTest, ChoosesTheLowestAcceptableLevelElseTheFirstHit) {
  struct Case {
    const char* name;
    std::vector<RubricHit> hits;
    std::vector<std::string> words;
    std::optional<std::size_t> chosen;
  };
  const std::vector<Case> cases = {
      {"no hits", {}, {"fear"}, std::nullopt},
      {"one word: the level-2 rubric that starts with it",
       {{7, "3 fear, with:"}, {4, "2 ANXIETY with fear:"}, {9, "2 FEAR:"}},
       {"fear"},
       2},
      {"one word inside parentheses only: none acceptable, the lowest level first",
       {{7, "3 night (fear):"}, {4, "2 ANXIETY (fear):"}},
       {"fear"},
       1},
      {"more words: any level, none of them after the parenthesis",
       {{2, "2 ANXIETY (evening):"}, {5, "3 evening, anxiety in:"}},
       {"anxiety", "evening"},
       1},
      {"more words, all after parentheses: the first of the lowest level",
       {{5, "4 x (anxiety evening):"}, {2, "3 y (evening anxiety):"}},
       {"anxiety", "evening"},
       1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseRubric(c.hits, c.words), c.chosen) << c.name;
}

}  // namespace
}  // namespace suite
