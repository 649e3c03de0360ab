// The dialogs of a book kind through the assembled program: the open, search and favourites dialogs and the
// results view go or stay away when another kind becomes current, and go with the main frame, so that nothing
// acts on a kind that is no longer current and nothing keeps the program running after File/Exit.
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <filesystem>

#include "controls/ListCtrlEx.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/Favorites.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "platform/base/BinaryIO.h"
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

// Each kind's search dialog typed into as a user types: a word the index lacks stays in the query as typed, a
// blank asks for an operator, and Search names the word instead of searching one an earlier letter found.
TEST_F(BookKindDialogsTest, TheQueryKeepsWhatWasTypedAndSearchNamesAWordTheIndexLacks) {
  const struct Case {
    std::size_t kind;
    const char* typed;
    const char* query;
    V prompts;
  } cases[] = {
      {kMatMedKind, "appetite", "appetite", {"The word \"appetite\" is not in the index."}},
      {kMatMedKind, "fear death", "feardeath",
       {"Select Operators for selection criteria", "The word \"feardeath\" is not in the index."}},
      {kPhilosophyKind, "observatory", "observatory", {"The word \"observatory\" is not in the index."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kBookKinds[c.kind].name) + ": " + c.typed);
    prompter.Clear();
    ASSERT_TRUE(Run(kBookKinds[c.kind].searchId));
    CSearchJournalsDlg& dialog = SearchDialog();
    dialog.OnReset();
    QTest::keyClicks(dialog.SearchFor(), c.typed);
    EXPECT_EQ(dialog.StatusText(), "Oh No Match...");
    EXPECT_EQ(dialog.QueryEdit()->text(), c.query);
    QTest::keyClick(dialog.SearchFor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(prompter.Texts(), c.prompts);
    EXPECT_EQ(ResultsView(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
  }
  // A word the index has is still searched.
  ASSERT_NE(AdvSearch("fear"), nullptr);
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

// A favourites file with damaged lines (binary bytes, lines without their colons): the dialog lists only the
// favourites and says once that the file has damaged lines; the next save keeps every favourite of the file.
TEST_F(BookKindDialogsTest, DamagedFavouriteLinesAreSkippedAndTheGoodOnesKept) {
  const std::filesystem::path file = suite::FavoritesPath(dir / "root");
  const std::string good = "Aphorisms:Principles of Cure:L. Orgwise:Philosophy\nFevers:Everyday Therapeutics:B. "
                           "Callow:Therapeutics\n";
  platform::AtomicWriteFile(file, std::string("\x01\x02\xff\x00:junk\x7f", 10) + "\n" + good.substr(0, 51) +
                                      "a line without its colons\n" + good.substr(51) + "Mind:Lectures:Materia Medica\n");
  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  controls::CListCtrlEx& list = Host().FavoritesDialog()->List();
  std::vector<QString> topics;
  for (int row = 0; row < list.topLevelItemCount(); ++row) topics.push_back(list.topLevelItem(row)->text(1));
  EXPECT_EQ(topics, (std::vector<QString>{"Aphorisms", "Fevers"}));
  EXPECT_EQ(prompter.Texts(), V{suite::kDamagedFavorites});

  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  AddFirstTopicToFavorites();
  const std::string saved = platform::ReadFileText(file);
  EXPECT_EQ(saved.substr(0, good.size()), good);
  EXPECT_EQ(suite::ReadFavoriteText(saved).entries.size(), 3u);
  EXPECT_FALSE(suite::ReadFavoriteText(saved).damaged);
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
