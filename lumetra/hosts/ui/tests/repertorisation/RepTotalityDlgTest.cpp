// The RepTotality dialog over the sample data's hand-over list: every line a ticked row; OK keeps the ticks.
#include <QTreeWidget>

#include "suite/repertorisation/ui/RepTotalityDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Reads the hand-over list from the sample root, gives its items to the dialog, unticks one row
// and checks what Items() returns once the dialog is accepted. The dialog is driven directly,
// without a scripted modal runner.
class RepTotalityDlgTest : public RepViewFixture {};

TEST_F(RepTotalityDlgTest, RowsStartTickedAndOkKeepsTheUntick) {
  const RepTotalityFile file = ReadRepTotalityFile(app->m_szDataPath);
  ASSERT_TRUE(file.error.empty());
  int helped = 0;
  CRepTotalityDlg dialog(file.items, [&helped] { ++helped; });
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
  EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "fear of dark");
  EXPECT_EQ(dialog.List()->topLevelItem(2)->text(1), "thirst for cold water");
  EXPECT_EQ(dialog.List()->topLevelItem(2)->text(0), "3");
  platform::SaveGalleryShot(dialog, "lumetra_reptotality_dialog");
  // Only the middle row changes, so the expected 1, 0, 1 proves two things: the outer rows began
  // ticked, and the untick reached its own item.
  dialog.List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  dialog.accept();
  const std::vector<int> ticks = {dialog.Items()[0].ticked, dialog.Items()[1].ticked, dialog.Items()[2].ticked};
  EXPECT_EQ(ticks, (std::vector<int>{1, 0, 1}));
}

}  // namespace
}  // namespace lumetra::testing
