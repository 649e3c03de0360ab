// The plain rules of the word tools view.
#include <gtest/gtest.h>

#include "suite/wordsearch/ui/WordToolsLayout.h"

using namespace suite;

TEST(WordToolsLayout, ScalesTheDesignToTheScreen) {
  EXPECT_EQ(ScaleDesignRect(QRect(100, 50, 200, 100), QSize(800, 600)), QRect(100, 50, 200, 100));
  // 1.28 times further from the origin and 1.28 times larger
  EXPECT_EQ(ScaleDesignRect(QRect(100, 50, 200, 100), QSize(1024, 768)), QRect(128, 64, 256, 128));
  // Edges are scaled and cut to whole pixels, not the width and height: left 10 gives 12.8, so 12;
  // right 250 gives 320, so the last pixel is 319; bottom 364 gives 465.92, so 465 and last pixel
  // 464.
  EXPECT_EQ(ScaleDesignRect(QRect(10, 34, 240, 330), QSize(1024, 768)), QRect(QPoint(12, 43), QPoint(319, 464)));
  int count = 0;
  DesignedControls(count);
  EXPECT_EQ(count, 22);
}

TEST(WordToolsLayout, ToolsAndTexts) {
  const WordToolSpec* similar = WordToolOfButton(wordtools::kSimilarWord);
  ASSERT_NE(similar, nullptr);
  EXPECT_EQ(similar->tool, 2);
  EXPECT_STREQ(similar->setName, "symwords");
  EXPECT_EQ(similar->progressStep, 6000);
  // A button that starts no word tool gives null, so callers must test the result.
  EXPECT_EQ(WordToolOfButton(wordtools::kRecord), nullptr);
  EXPECT_EQ(WordToolOf(4).helpTopic, 54);
  EXPECT_EQ(FillingText("xrmind"), "Filling Cross Reference Data Wait");
  // Set names without a wording of their own appear as they are.
  EXPECT_EQ(FillingText("themes"), "Filling themes Data Wait");
  EXPECT_EQ(RecordedSymptomText(3, "GRIEF", 7), "3. GRIEF (7)");
}
