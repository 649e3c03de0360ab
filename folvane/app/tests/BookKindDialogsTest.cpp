// The dialogs of a book kind through the assembled program: the open, search and favourites dialogs and the
// results view go or stay away when another kind becomes current, and go with the main frame, so that nothing
// acts on a kind that is no longer current and nothing keeps the program running after File/Exit.
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "controls/ListCtrlEx.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;

class BookKindDialogsTest : public FolvaneProgramTest {
 protected:
  // Started as main() starts it: the start-up window's Start shows the main window.
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
  FolvaneMatMedHost& Host() { return *program.App().MatMedHost(); }
  suite::COpenMatMedDlg& OpenDialog() { return *Host().OpenDialog(); }
  CSearchJournalsDlg& SearchDialog() { return *program.Search().SearchDialog(); }
  QWidget* ResultsView() { return program.App().Workspace().Views().Find(kSearchViewKind); }
  std::vector<QString> ShownWindows() {
    std::vector<QString> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.push_back(w->windowTitle());
    return shown;
  }
  // The first topic of the current kind's open dialog kept as a favourite.
  void AddFirstTopicToFavorites() {
    suite::COpenMatMedDlg& open = OpenDialog();
    open.Remedies().setCurrentRow(0);
    open.OnAddToList();
    open.SelectedList().setCurrentRow(0);
    open.OnFavorite();
  }
};

// Open <kind> hides the search dialog and Search <kind> the open dialog; a results view or topic view that the
// command closes does not bring the other kind's dialog back.
TEST_F(BookKindDialogsTest, EachKindCommandHidesTheOtherKindsDialog) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].searchId));
  ASSERT_TRUE(SearchDialog().isVisible());
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].openId));
  Settle();
  EXPECT_FALSE(SearchDialog().isVisible());
  EXPECT_TRUE(OpenDialog().isVisible());

  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].searchId));
  Settle();
  EXPECT_FALSE(OpenDialog().isVisible());
  EXPECT_TRUE(SearchDialog().isVisible());

  // A results view closed by Open <kind>.
  ASSERT_NE(AdvSearch("fear"), nullptr);
  ASSERT_FALSE(SearchDialog().isVisible());
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].openId));
  Settle();
  EXPECT_EQ(ResultsView(), nullptr);
  EXPECT_FALSE(SearchDialog().isVisible());

  // A topic view of the open dialog closed by Search <kind>.
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = OpenDialog();
  open.Remedies().setCurrentRow(0);
  open.OnAddToList();
  open.SelectedList().setCurrentRow(0);
  open.OnOpen();
  Settle();
  ASSERT_FALSE(open.isVisible());
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].searchId));
  Settle();
  EXPECT_FALSE(open.isVisible());
  EXPECT_EQ(prompter.Texts(), V{});
}

// A favourite of another kind makes that kind current: the results view of the search before closes instead of
// reading its hits from the new kind's folder, and its search dialog stays away.
TEST_F(BookKindDialogsTest, AFavouriteOfAnotherKindClosesTheResultsView) {
  ASSERT_TRUE(Run(kBookKinds[kTherapeuticsKind].openId));
  AddFirstTopicToFavorites();
  ASSERT_EQ(prompter.Texts().size(), 1u);
  ASSERT_NE(AdvSearch("fear"), nullptr);

  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  suite::CFavoritesDlg& favorites = *Host().FavoritesDialog();
  controls::CListCtrlEx& list = favorites.List();
  QTreeWidgetItem* added = nullptr;
  for (int row = 0; row < list.topLevelItemCount(); ++row)
    if (list.topLevelItem(row)->text(3) == "Therapeutics") added = list.topLevelItem(row);
  ASSERT_NE(added, nullptr);
  list.setCurrentItem(added);
  added->setSelected(true);
  favorites.OnOpen();
  Settle();
  EXPECT_EQ(program.App().m_strKindName, "Therapeutics");
  EXPECT_EQ(ResultsView(), nullptr);
  EXPECT_FALSE(SearchDialog().isVisible());
  EXPECT_EQ(prompter.Texts().size(), 1u) << prompter.Texts().back();
}

// Text View and HTML View of the favourites dialog with a settings file that cannot be written: the message,
// and the program and the buttons go on as they were.
TEST_F(BookKindDialogsTest, FavouritesDisplayTypeWithAnUnwritableSettingsFile) {
  ASSERT_TRUE(Run(cmd::kHtmlView));
  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  suite::CFavoritesDlg& favorites = *Host().FavoritesDialog();
  ASSERT_TRUE(favorites.TextViewButton()->isEnabled());
  const std::filesystem::path settings = dir / "LumetraD.ini";
  std::filesystem::rename(settings, dir / "LumetraD.ini.aside");
  std::filesystem::create_directories(settings / "inside");

  favorites.TextViewButton()->click();
  favorites.OnHtmlDisplay();
  EXPECT_EQ(prompter.Texts(), (V{"Error Writing to ini file", "Error Writing to ini file"}));
  EXPECT_TRUE(favorites.TextViewButton()->isEnabled());
  EXPECT_FALSE(favorites.HtmlViewButton()->isEnabled());
  std::filesystem::remove_all(settings);
  std::filesystem::rename(dir / "LumetraD.ini.aside", settings);
}

// File/Exit with the open, search or favourites dialog on screen leaves no window shown, so the program ends.
class ExitWithADialogShown : public BookKindDialogsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExitWithADialogShown, LeavesNoWindowShown) {
  const int command = GetParam();
  ASSERT_TRUE(Run(command));
  ASSERT_GE(ShownWindows().size(), 2u);
  ASSERT_TRUE(Run(cmd::kFileExit));
  Settle();
  EXPECT_EQ(ShownWindows(), std::vector<QString>{}) << command;
}

INSTANTIATE_TEST_SUITE_P(OpenSearchFavorites, ExitWithADialogShown,
                         ::testing::Values(kBookKinds[kMatMedKind].openId, kBookKinds[kMatMedKind].searchId,
                                           cmd::kOpenFavorite));

}  // namespace
}  // namespace folvane
