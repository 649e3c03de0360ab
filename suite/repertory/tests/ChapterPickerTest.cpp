// The chapter picker's tables and rules, over "fnamemap.txt" and "filedesc.txt" written by hand.
#include "suite/repertory/ChapterPicker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Gives each test a picker already loaded from two small tables in its own temporary folder. Load
// answers with an error text, and the empty string means success.
class ChapterPickerTables : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "repdata");
    // Each number is the end of a range, one past its last chapter: 3 gives HAVERELL chapters 0 to
    // 2, and 5 gives GRISEN chapters 3 and 4.
    std::ofstream(tmp / "repdata" / "fnamemap.txt", std::ios::binary) << "haverell.idx:3\r\ngrisen.idx:5\r\n";
    std::string filedesc =
        "hvmind.new:HAVERELL:Mind:0\r\nhvhead.new:HAVERELL:Head:1\r\nhvgen.new:HAVERELL:Generalities:2\r\n"
        "grmind.new:GRISEN:Mind:3\r\ngrgen.new:GRISEN:Generalities:4\r\n";
    // Chapters 150 to 164 lie outside both ranges. The limit test fills its lists from them and
    // needs 164 still unpicked at the end.
    for (int n = 150; n < 165; ++n)
      filedesc += "x" + std::to_string(n) + ".new:OTHER:Generalities:" + std::to_string(n) + "\r\n";
    std::ofstream(tmp / "repdata" / "filedesc.txt", std::ios::binary) << filedesc;
    ASSERT_EQ(picker.Load(tmp.Path()), "");
  }
  platform::TempDir tmp;
  ChapterPicker picker;
  std::vector<std::string> shown, paths, captions;
  PickedLists lists{&paths, &captions};
};

TEST_F(ChapterPickerTables, RangesNamesAndDisplayTexts) {
  EXPECT_EQ(picker.Range(0), std::make_pair(0, 3));
  EXPECT_EQ(picker.Range(1), std::make_pair(3, 5));
  // A repertory number with no line in "fnamemap.txt" gives an empty range.
  EXPECT_EQ(picker.Range(2), std::make_pair(0, 0));
  EXPECT_EQ(picker.IconNames("Haverell"), (std::vector<std::string>{"Mind", "Head", "Generalities"}));
  // The text shown can differ from the table's description: "Generalities" becomes "Time" for
  // number 163 and for GRISEN, while HAVERELL keeps its own word.
  EXPECT_EQ(picker.IconNames("Other").at(13), "Time");  // file number 163
  EXPECT_EQ(PickedChapterText("GRISEN", "Generalities"), "Grisen->Time");
  EXPECT_EQ(PickedChapterText("HAVERELL", "Generalities"), "HAVERELL->Generalities");
  platform::TempDir empty;
  EXPECT_EQ(ChapterPicker().Load(empty.Path()), "Error opening file !");
}

TEST_F(ChapterPickerTables, PicksEachChapterOnceAndAtMostTheChaptersTheBookViewsOpen) {
  EXPECT_EQ(picker.Pick(0, shown, lists), PickResult::Picked);
  EXPECT_EQ(picker.Pick(0, shown, lists), PickResult::NoChapter);
  EXPECT_EQ(picker.Pick(4, shown, lists), PickResult::Picked);
  // No chapter has number 999, which gives the same answer as one picked before.
  EXPECT_EQ(picker.Pick(999, shown, lists), PickResult::NoChapter);
  EXPECT_EQ(shown, (std::vector<std::string>{"HAVERELL->Mind", "Grisen->Time"}));
  EXPECT_EQ(paths, (std::vector<std::string>{"Haverell\\hvmind.new", "Haverell\\grgen.new"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"HAVERELL->Mind", "GRISEN->Generalities"}));
  for (int n = 150; shown.size() < std::size_t(kMaxOpenChapters); ++n)
    ASSERT_EQ(picker.Pick(n, shown, lists), PickResult::Picked);
  EXPECT_EQ(picker.Pick(164, shown, lists), PickResult::TooMany);
  // A refused pick leaves the chapter unmarked.
  EXPECT_FALSE(picker.Find(164)->marked);
  // A chapter in the lists is open already: it is no new window, whatever the count.
  EXPECT_EQ(picker.Pick(0, shown, lists), PickResult::NoChapter);
  // With the mark cleared, only the entry still in the lists can tell that chapter 4 is open.
  picker.Find(4)->marked = false;  // a new picker over the open windows
  EXPECT_EQ(picker.Pick(4, shown, lists), PickResult::NoChapter);

  // Chapters listed that the picker does not show count as well.
  shown.resize(2);
  picker.Find(164)->marked = false;
  // Only two texts are shown now, but the path and caption lists are still full, so the limit has
  // to be counted from those.
  EXPECT_EQ(picker.Pick(164, shown, lists), PickResult::TooMany);
  EXPECT_EQ(paths.size(), std::size_t(kMaxOpenChapters));
}

}  // namespace
}  // namespace suite
