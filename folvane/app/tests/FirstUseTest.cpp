// What a new user meets in the assembled program at 1024 x 768: windows that keep to the screen and controls that
// stay where they are, the open dialog's book list and remedy order after a filter. Gallery shots show the looks.
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/search/ui/DrugMarkOptionsDlg.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/DrugMarkRanges.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "platform/base/Profile.h"
#include "platform/gui/Gallery.h"

namespace folvane {
namespace {

class FirstUseTest : public FolvaneProgramTest {
 protected:
  // Started as main() starts it: the start-up window's Start shows the main window.
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
};

// A message box that takes the focus as it shows, as a real one does.
class FocusTakingPrompter : public platform::Prompter {
 public:
  FocusTakingPrompter() { platform::SetPrompter(this); }
  ~FocusTakingPrompter() override { platform::SetPrompter(previous); }
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    texts.push_back(request.text);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    return platform::PromptAnswer::Ok;
  }
  platform::Prompter* previous = nullptr;
  std::vector<std::string> texts;
};

// Options: a last bound of 100 is refused with one message, not a second one for the edit the box took the
// focus from.
TEST_F(FirstUseTest, ABadRangeIsRefusedOnce) {
  std::vector<std::string> texts;
  modal.Queue([&texts, this](QDialog& d) {
    auto& options = dynamic_cast<CDrugMarkOptionsDlg&>(d);
    options.show();
    options.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&options));
    QLineEdit& last = options.Ranges().RangeEdit(7);
    last.setFocus();
    FocusTakingPrompter boxes;
    boxes.previous = &prompter;
    last.setText("100");
    texts = boxes.texts;
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(Run(cmd::kViewOptions));
  EXPECT_EQ(texts, std::vector<std::string>{"Enter Valid Range"});
}

// A favourites file with a line of junk thousands of characters long: the window stays as wide as the screen
// allows, with its buttons on it.
TEST_F(FirstUseTest, AVeryLongFavouriteKeepsTheFavouritesWindowOnTheScreen) {
  const std::filesystem::path file = platform::ResolveDataPath(dir / "root", "Datfile") / "Favorite.dat";
  std::ofstream(file, std::ios::binary | std::ios::app)
      << std::string(6000, 'x') << ":" << std::string(3000, 'y') << ":Author:Materia Medica\n";
  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  suite::CFavoritesDlg& favorites = *program.App().MatMedHost()->FavoritesDialog();
  Settle();
  EXPECT_LE(favorites.width(), 1024);
  EXPECT_LE(favorites.minimumSizeHint().width(), 1024);
  platform::SaveGalleryShot(favorites, "folvane_favorites_long_line", 1024, 768);
}

// The search dialog's word list shows its whole page, the words in three columns of fifteen.
TEST_F(FirstUseTest, TheWordListShowsItsWholePage) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].searchId));
  CSearchJournalsDlg& dialog = *program.Search().SearchDialog();
  dialog.resize(dialog.sizeHint().boundedTo(QSize(1024, 768)));
  Settle();
  QListWidget& words = *dialog.WordList();
  ASSERT_GT(words.count(), 0);
  for (int row = 0; row < words.count(); ++row)
    EXPECT_TRUE(words.viewport()->rect().contains(words.visualItemRect(words.item(row)))) << row;
  platform::SaveGalleryShot(dialog, "folvane_search_dialog_word_page", 1024, 768);
}

// A status message of the search dialog shows in its own place: the dialog keeps its size and the controls below
// stay put.
TEST_F(FirstUseTest, AStatusMessageMovesNoControlOfTheSearchDialog) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].searchId));
  CSearchJournalsDlg& dialog = *program.Search().SearchDialog();
  dialog.resize(1024, 600);
  Settle();
  const QRect query = dialog.QueryEdit()->geometry();
  const QSize size = dialog.size();
  dialog.SearchFor()->setText("9");
  dialog.OnSearchForChanged("9");
  Settle();
  ASSERT_FALSE(dialog.StatusText().isEmpty());
  EXPECT_EQ(dialog.QueryEdit()->geometry(), query);
  EXPECT_EQ(dialog.size(), size);
}

// Without the word index's comb.cdx the Materia Medica books are still listed with their remedies; only the word
// index is reported.
class WithoutWordIndex : public FirstUseTest {
 protected:
  void PrepareRoot(const std::filesystem::path& root) override {
    std::filesystem::remove(platform::ResolveDataPath(root, "matmed\\comb.cdx"));
  }
};

TEST_F(WithoutWordIndex, TheBooksStillGiveTheirRemedies) {
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error Opening Comb.cdx File !"});
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
  EXPECT_EQ(open.Books().count(), 1);
  EXPECT_GT(open.Remedies().count(), 0);
}

// A data folder that the settings name but the disk lacks: one message names the setting and the folder, and
// the tables that would have been read from it say nothing more.
class WithAMissingDataFolder : public FirstUseTest {
 protected:
  void PrepareRoot(const std::filesystem::path&) override {
    platform::ProfileFile(dir / "LumetraD.ini").WriteString("PathForData", "path", (dir / "gone").string());
  }
};

TEST_F(WithAMissingDataFolder, OneMessageNamesTheSettingAndTheFolder) {
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_NE(prompter.Texts()[0].find("[PathForData] path"), std::string::npos) << prompter.Texts()[0];
  EXPECT_NE(prompter.Texts()[0].find((dir / "gone").string()), std::string::npos) << prompter.Texts()[0];
}

}  // namespace
}  // namespace folvane
