#include <gtest/gtest.h>

#include "controls/TextProgressCtrl.h"
#include "folvane/search/ui/SearchWaitDlg.h"
#include "platform/gui/Gallery.h"

namespace folvane {
namespace {

// Three books: the bar runs 0 to 5, one step shown at once, four after the books (80%); the waiting line stays
// until the first book.
TEST(SearchWaitDlg, StepsOncePerBookOverRangeBooksPlusTwo) {
  CSearchWaitDlg dialog(3, "fear ln death");
  EXPECT_EQ(dialog.windowTitle(), "Folvane");
  EXPECT_EQ(dialog.Progress().Upper(), 5);
  EXPECT_EQ(dialog.Progress().Pos(), 1);
  EXPECT_EQ(dialog.StatusText(), "Searching   Please Wait....");
  for (int book = 0; book < 3; ++book) dialog.Step();
  EXPECT_EQ(dialog.StatusText(), "Searching for fear ln death");
  EXPECT_EQ(dialog.Progress().Pos(), 4);
  EXPECT_EQ(controls::ProgressText(dialog.Progress().Pos(), dialog.Progress().Upper()), "80%");
  platform::SaveGalleryShot(dialog, "folvane_search_progress");
}

}  // namespace
}  // namespace folvane
