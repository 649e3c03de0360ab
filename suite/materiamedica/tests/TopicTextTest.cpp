// Splitting and section look-up on texts that the book fixture does not cover.
#include <gtest/gtest.h>

#include "suite/materiamedica/TopicText.h"

namespace suite {
namespace {

// Without a "]" there is no heading, and the "#" anchors still divide the text. A subtitle is
// trimmed at its end, yet its line stays in the body when no anchor follows, as the third case
// shows.
TEST(SplitTopic, OddlyFormedTopics) {
  struct Case {
    const char* what;
    std::string text;
    std::string heading, subtitle;
    std::vector<std::pair<std::string, std::string>> sections;
  };
  const Case cases[] = {
      {"no heading end: the whole text is read for sections", "Plain\n#Mind\nCalm", "", "", {{"Mind\n", "Calm"}}},
      {"a \"+\" inside a section is no subtitle", "$H]\n#Mind\n+1 grade\n", "H]", "", {{"Mind\n", "+1 grade\n"}}},
      {"a subtitle without anchors runs to the end", "$H]\n+Sub \r\n", "H]", "Sub", {{"", "\n+Sub \r\n"}}},
      {"an anchor on the last line has an empty body", "$H]\n#Cough", "H]", "", {{"Cough", ""}}},
      {"empty sections follow each other",
       "$H]\n#Mind\n#Head\nAche\n",
       "H]",
       "",
       {{"Mind\n", ""}, {"Head\n", "Ache\n"}}},
  };
  for (const Case& c : cases) {
    TopicParts parts = SplitTopic(c.text);
    EXPECT_EQ(parts.heading, c.heading) << c.what;
    EXPECT_EQ(parts.subtitle, c.subtitle) << c.what;
    std::vector<std::pair<std::string, std::string>> sections;
    for (const auto& s : parts.sections) sections.emplace_back(s.heading, s.body);
    EXPECT_EQ(sections, c.sections) << c.what;
  }
}

// Each limit leaves one character fewer than its constant. What is cut off is dropped and does not
// spill into the next part: the subtitle is still found after a heading of 600 characters, and the
// body after a section heading of 150 is just "body\n".
TEST(SplitTopic, LongPartsAreCutAndAtMostAHundredSectionsTaken) {
  std::string text = "$" + std::string(600, 'h') + "]\n+" + std::string(2500, 's') + "\n";
  for (int i = 0; i < 120; ++i) text += "#" + std::string(150, 'x') + "\nbody\n";
  TopicParts parts = SplitTopic(text);
  EXPECT_EQ(parts.heading, std::string(kMaxHeadingChars - 1, 'h'));
  EXPECT_EQ(parts.subtitle, std::string(kMaxSubtitleChars - 1, 's'));
  // Has to stop the test on failure, because the last check reads sections[99].
  ASSERT_EQ(parts.sections.size(), kMaxTopicSections);
  EXPECT_EQ(parts.sections[0].heading, std::string(kMaxSectionHeadingChars - 1, 'x'));
  EXPECT_EQ(parts.sections[99].body, "body\n");
}

// The first "#Mind" stands inside a line and the second is the start of "#Mindful"; both are
// passed over for the line that is exactly "#Mind". The text found starts after the "#" and runs
// to the next anchor or the end.
TEST(FindTopicSection, AnAnchorThatBeginsALineWinsOverOneInsideText) {
  const std::string text = "$H]\nsee #Mind below\n#Mindful\nnot this\n#Mind\nCalm\n#Head\nAche";
  EXPECT_EQ(FindTopicSection(text, "#Mind"), "Mind\nCalm\n");
  EXPECT_EQ(FindTopicSection(text, "#Head"), "Head\nAche");
  // With no line beginning with the anchor, the place inside the text is taken, from the word
  // itself to the end.
  EXPECT_EQ(FindTopicSection("$H]\nsee #Mind below\n", "#Mind"), "Mind below\n");  // only inside text
  EXPECT_EQ(FindTopicSection(text, "#Fever"), std::nullopt);
  EXPECT_EQ(FindTopicSection(text, ""), std::nullopt);
}

}  // namespace
}  // namespace suite
