// Screenshots of the chapter picker for Rubric Selection and Speed Case, and of the quick symptom finder at
// levels 2 and 3, on the sample data.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ChapterViewsSample.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;

TEST(ChapterViewsGallery, PickerAndFinder) {
  booktest::ChapterViewsSample s;
  for (auto [code, name] :
       {std::pair{0, "lumetra_chapter_picker_rubric_selection"}, {1, "lumetra_chapter_picker_speed_case"}}) {
    RepListView* picker = s.OpenPicker(code);
    ASSERT_NE(picker, nullptr);
    picker->ClickItem(0);
    picker->ClickItem(2);
    platform::SaveGalleryShot(*picker->GetParentFrame(), name, 1024, 768);
    s.app.Workspace().CloseView(kRepListView);
  }
  CNewFindSym* finder = s.OpenFinder();
  ASSERT_NE(finder, nullptr);
  QTest::keyClicks(finder->SearchEdit(), "ANG");
  platform::SaveGalleryShot(*finder->GetParentFrame(), "lumetra_quick_finder_level2", 1024, 768);
  QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
  QTest::keyClicks(finder->SearchEdit(), "contra");
  platform::SaveGalleryShot(*finder->GetParentFrame(), "lumetra_quick_finder_level3", 1024, 768);
}
