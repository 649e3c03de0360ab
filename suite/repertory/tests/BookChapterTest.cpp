// Book codes, file numbers, captions and titles of the chapters a book view shows.
#include "suite/repertory/BookChapter.h"
#include "suite/repertory/LayoutCell.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// The last path part is lower-cased and given the extension ".new", with either kind of slash as
// separator.
TEST(BookChapter, FileNameOfAChapterPath) {
  EXPECT_EQ(ChapterFileName("/data/repdata/HAVERELL/HvMind"), "hvmind.new");
  EXPECT_EQ(ChapterFileName("repdata\\Grisen\\grgen"), "grgen.new");
}

// The folder decides, without regard to case: "Mind" under "MatSym" counts, while the same name in
// another folder or with no folder does not.
TEST(BookChapter, ChaptersOfTheMatMedRepertory) {
  EXPECT_TRUE(IsMatMedRepertoryChapter("/data/repdata/MatSym/Mind"));
  EXPECT_TRUE(IsMatMedRepertoryChapter("repdata\\matsym\\Generalities"));
  EXPECT_FALSE(IsMatMedRepertoryChapter("/data/repdata/Mervale/MIND"));
  EXPECT_FALSE(IsMatMedRepertoryChapter("Mind"));
}

TEST(BookChapter, Identities) {
  struct Case {
    std::string fileName;
    std::optional<ChapterDescription> description;
    std::string bookViewCaption;
    int bookCode, fileNumber;
    bool listed;
    std::string caption, title;
  };
  // Rows with a description are expected as listed, with the file number taken from it; a book
  // name such as "Elsewhere" may still give book code 0. In the "grgen.new" row the caption and
  // title show "Time" although the description says "Generalities". Rows without a description
  // depend on the book view caption, and the Matmed rows get their number and title ending from
  // the file name. The last row has neither and expects empty values.
  const std::vector<Case> cases{
      {"hvmind.new", ChapterDescription{"Haverell", "Mind", 7, "Mind (see also)"}, "", 4, 7, true, "[Haverell ] [Mind]",
       "Haverell->Mind"},
      {"grgen.new", ChapterDescription{"Grisen", "Generalities", 12, ""}, "", 3, 12, true, "[Grisen ] [Time]",
       "Grisen->Time"},
      {"x.new", ChapterDescription{"Elsewhere", "Mind", 3, ""}, "", 0, 3, true, "[Elsewhere ] [Mind]",
       "Elsewhere->Mind"},
      {"curesym.new", std::nullopt, "Cured Symptom Repertory", 20, 0, false, "[CU]", "Cured Symptom Repertory"},
      {"combsym.new", std::nullopt, "Combined Symptom Repertory", 18, 0, false, "", "Combined Symptom Repertory"},
      {"myrep.new", std::nullopt, "User Repertory", 21, 0, false, "[UR]", "User Repertory -myrep"},
      {"mind.new", std::nullopt, "Matmed Repertory", 19, 500, false, "", "Matmed Repertory - MIND"},
      {"generalities.new", std::nullopt, "Matmed Repertory", 19, 502, false, "", "Matmed Repertory - GENERALITIES"},
      {"head.new", std::nullopt, "Matmed Repertory", 19, 501, false, "", "Matmed Repertory - HEAD"},
      {"lost.new", std::nullopt, "", 0, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.fileName);
    ChapterIdentity id = IdentifyChapter(c.fileName, c.description, c.bookViewCaption);
    EXPECT_EQ(id.bookCode, c.bookCode);
    EXPECT_EQ(id.fileNumber, c.fileNumber);
    EXPECT_EQ(id.listed, c.listed);
    EXPECT_EQ(id.caption, c.caption);
    EXPECT_EQ(id.title, c.title);
  }
  // A caption holds at most 47 characters.
  ChapterIdentity longOne = IdentifyChapter("a.new", ChapterDescription{"Haverell", std::string(60, 'x'), 1, ""}, "");
  // The 60-character chapter name alone is over the limit, so the caption must be cut to exactly
  // that size.
  EXPECT_EQ(longOne.caption.size(), kMaxCaptionChars);
}

// The expected values fit a design grid of 640 by 480: 515 * 1024 / 640 = 824 and 320 * 768 / 480
// = 512. Dividing first in whole numbers would lose the scale, as 1024 / 640 is 1.
TEST(BookChapter, DesignGridOnA1024By768Screen) {
  DesignScale scale{1024, 768};
  EXPECT_EQ(scale.ScaleX(515), 824);
  EXPECT_EQ(scale.ScaleY(320), 512);
  EXPECT_EQ(scale.ScaleX(5), 8);
  // The top edge shows the truncation: 323 * 768 / 480 is 516.8 and becomes 516, while the other
  // three edges come out whole.
  LayoutCell r = scale.ScaleRect(5, 323, 95, 340);
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.top, 516);
  EXPECT_EQ(r.right, 152);
  EXPECT_EQ(r.bottom, 544);
  // Truncated toward zero, the product first.
  EXPECT_EQ((DesignScale{800, 600}.ScaleX(3)), 3);
  // 1366 / 640 is about 2.13, so one design unit becomes 2 pixels.
  EXPECT_EQ((DesignScale{1366, 768}.ScaleX(1)), 2);
  // The first line cell and the last remedy cell of the design grid.
  EXPECT_EQ(BookLineCells()[12].left, 248);
  EXPECT_EQ(BookRemedyCells()[17].top, 88);
}

}  // namespace
}  // namespace suite
