// A new user's first session with Folvane assembled as main() assembles it, on the sample root: the start-up
// window, Open Materia Medica, a topic as text, the same as HTML, a search and one of its hits, a favourite
// added and opened, Close All.
#include <QListWidget>

#include "controls/ListCtrlEx.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace folvane {
namespace {

class EndToEndTest : public FolvaneProgramTest {
 protected:
  bool Run(int id) { return program.App().MainFrame()->Commands().Execute(id); }
  QList<QMdiSubWindow*> Windows() { return program.App().Workspace().Area()->subWindowList(); }
  QWidget* NewestView() { return static_cast<platform::MdiChildFrame*>(Windows().back())->View(); }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

TEST_F(EndToEndTest, AFirstSessionFromTheStartupWindowToCloseAll) {
  modal.Queue([](QDialog& d) {
    d.findChild<QPushButton*>("1")->click();  // Start
    return d.result();
  });
  ASSERT_TRUE(program.App().ShowStartupWindow());

  // Open Materia Medica, the first topic chosen and kept as a favourite, opened as text.
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
  ASSERT_TRUE(open.isVisible());
  open.Remedies().setCurrentRow(0);
  open.OnAddToList();
  open.SelectedList().setCurrentRow(0);
  open.OnFavorite();
  ASSERT_EQ(prompter.Texts().size(), 1u);  // the favourite is added
  open.OnOpen();
  Settle();
  ASSERT_EQ(Windows().size(), 1);
  EXPECT_NE(qobject_cast<suite::CFileDisp*>(NewestView()), nullptr);

  // View/HTML View: the same topic opens as HTML.
  ASSERT_TRUE(Run(cmd::kHtmlView));
  open.SelectedList().setCurrentRow(0);
  open.OnOpen();
  Settle();
  ASSERT_EQ(Windows().size(), 2);
  auto* page = qobject_cast<suite::CMyBrowserView*>(NewestView());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Mode(), 0);  // a topic from a dialog

  // A search, and one of its hits opened: the hit's topic with the search words.
  suite::CSearchFV* results = AdvSearch("fear");
  ASSERT_NE(results, nullptr);
  ASSERT_GT(results->HitCount(), 0);
  results->OpenSelectedResult();
  Settle();
  page = qobject_cast<suite::CMyBrowserView*>(NewestView());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Mode(), 1);

  // Open Favorite: the favourite added above opens.
  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  suite::CFavoritesDlg& favorites = *program.App().MatMedHost()->FavoritesDialog();
  ASSERT_TRUE(favorites.isVisible());
  controls::CListCtrlEx& list = favorites.List();
  ASSERT_GT(list.topLevelItemCount(), 0);
  // The sample's favourites come first; the one added is the last of the Materia Medica kind.
  QTreeWidgetItem* added = nullptr;
  for (int row = 0; row < list.topLevelItemCount(); ++row)
    if (list.topLevelItem(row)->text(3) == "Materia Medica") added = list.topLevelItem(row);
  ASSERT_NE(added, nullptr);
  list.setCurrentItem(added);
  added->setSelected(true);
  const auto before = Windows().size();
  favorites.OnOpen();
  Settle();
  EXPECT_EQ(Windows().size(), before + 1);

  ASSERT_TRUE(Run(cmd::kCloseAll));
  Settle();
  EXPECT_EQ(Windows().size(), 0);
  EXPECT_EQ(prompter.Texts().size(), 1u) << prompter.Texts().back();
}

}  // namespace
}  // namespace folvane
