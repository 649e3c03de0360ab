#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/HoverButton.h"
#include "controls/ListCtrlEx.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"

namespace folvane {
namespace {

constexpr int kOpenFavorite = 32777;

class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    favorites = platform::ReadFileText(FavoritesFile());
    ASSERT_TRUE(app.InitInstance());
  }
  void TearDown() override {
    app.ExitInstance();
    platform::AtomicWriteFile(FavoritesFile(), favorites);  // the sample root is shared by the tests
  }
  std::filesystem::path FavoritesFile() const { return root.Root() / "datfile" / "Favorite.dat"; }
  suite::CFavoritesDlg& Dialog() { return *app.MatMedHost()->FavoritesDialog(); }
  QList<QMdiSubWindow*> Views() { return app.Workspace().Area()->subWindowList(); }
  // Chooses the row whose topic is `topic` (as shown) and returns its index.
  int Choose(const QString& topic) {
    controls::CListCtrlEx& list = Dialog().List();
    for (int row = 0; row < list.topLevelItemCount(); ++row)
      if (list.topLevelItem(row)->text(1) == topic) {
        list.setCurrentItem(list.topLevelItem(row));
        list.topLevelItem(row)->setSelected(true);
        return row;
      }
    return -1;
  }
  template <class View>
  View* ViewAt(int i) {
    return qobject_cast<View*>(static_cast<platform::MdiChildFrame*>(Views()[i])->View());
  }

  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  std::string favorites;
};

// Every kind is listed; a favourite of another kind than the current opens there, as text and as HTML, and the
// dialog comes back (read afresh) when its views close.
TEST_F(FavoritesTest, OpensFavoritesOfEveryKindInEachDisplayType) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  ASSERT_TRUE(Dialog().isVisible());
  EXPECT_EQ(Dialog().windowTitle(), "Favorites");
  EXPECT_EQ(Dialog().List().topLevelItemCount(), 7);
  EXPECT_NE(Dialog().List().findItems("Therapeutics", Qt::MatchExactly, 3).size(), 0);  // no CR from its line
  EXPECT_FALSE(Dialog().HtmlViewButton()->isEnabled());                                 // no display type yet
  EXPECT_FALSE(Dialog().TextViewButton()->isEnabled());

  ASSERT_GE(Choose("Fevers "), 0);
  Dialog().OnOpen();
  ASSERT_EQ(Views().size(), 1);
  EXPECT_EQ(app.m_strKindName, "Therapeutics");
  ASSERT_NE(ViewAt<suite::CFileDisp>(0), nullptr);
  EXPECT_TRUE(Views()[0]->windowTitle().startsWith("Therapeutics- Everyday Therapeutics- Fevers"));
  suite::CFavoritesDlg* first = &Dialog();
  EXPECT_FALSE(first->isVisible());
  static_cast<platform::MdiChildFrame*>(Views()[0])->SendCommand(platform::MdiChildFrame::kCloseCommand);
  ASSERT_TRUE(Dialog().isVisible());

  Dialog().OnHtmlDisplay();
  EXPECT_EQ(platform::ProfileFile(root.SettingsFile()).GetString("Display", "Type", "", 50), "HTML");
  EXPECT_FALSE(Dialog().HtmlViewButton()->isEnabled());
  EXPECT_TRUE(Dialog().TextViewButton()->isEnabled());
  ASSERT_GE(Choose("Potentising "), 0);
  Dialog().OnOpen();
  ASSERT_EQ(Views().size(), 1);
  EXPECT_EQ(app.m_strKindName, "Pharmacy");
  EXPECT_NE(ViewAt<suite::CMyBrowserView>(0), nullptr);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(FavoritesTest, AFavoriteWhoseTopicIsGoneIsRefused) {
  platform::AtomicWriteFile(FavoritesFile(), favorites + "Lost Topic :Principles of Cure:L. Orgwise:Philosophy\n");
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  ASSERT_GE(Choose("Lost Topic "), 0);
  Dialog().OnOpen();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{suite::CFavoritesDlg::kTopicGone});
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_TRUE(Dialog().isVisible());
}

// Delete takes every copy of the favourite; a file that cannot be rewritten is reported and the list keeps its
// lines.
TEST_F(FavoritesTest, DeleteTakesEveryCopyAndAFailureKeepsTheList) {
  platform::AtomicWriteFile(FavoritesFile(), favorites + "FEVERS :everyday therapeutics:b. callow:THERAPEUTICS\n");
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  EXPECT_EQ(Dialog().List().topLevelItemCount(), 8);
  prompter.Queue(platform::PromptAnswer::Yes);
  ASSERT_GE(Choose("Fevers "), 0);
  Dialog().OnDelete();
  EXPECT_EQ(Dialog().List().topLevelItemCount(), 6);
  EXPECT_EQ(platform::ReadFileText(FavoritesFile()).find("evers"), std::string::npos);

  const std::filesystem::path lock = root.Root() / "datfile" / "Favorite.dat.lock";
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);  // the file cannot be locked
  prompter.Queue(platform::PromptAnswer::Yes);
  ASSERT_GE(Choose("Head "), 0);
  Dialog().OnDelete();
  std::filesystem::remove(lock);
  EXPECT_TRUE(prompter.Texts().back().starts_with("Could not Delete Topic\ncannot lock ")) << prompter.Texts().back();
  EXPECT_EQ(Dialog().List().topLevelItemCount(), 6);
}

TEST_F(FavoritesTest, TheSortButtonsAreHoverButtons) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  controls::CHoverButton* type = Dialog().SortButton(suite::FavoriteColumn::type);
  EXPECT_EQ(type->text(), "Ty&pe");
  EXPECT_EQ(type->Align(), 1);
  type->click();
  EXPECT_EQ(Dialog().List().topLevelItem(0)->text(3), "Therapeutics");  // Type sorts descending first
}

// A kind the favourites file keeps in short ("Regional Therap") shows by its name in the Type column and its
// filter, and the filter finds its favourites; the file keeps the short form.
TEST_F(FavoritesTest, TheTypeColumnShowsAKindByItsName) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  controls::CListCtrlEx& list = Dialog().List();
  ASSERT_EQ(list.findItems("Regional Therapeutics", Qt::MatchExactly, 3).size(), 1);
  EXPECT_EQ(list.findItems("Regional Therap", Qt::MatchExactly, 3).size(), 0);
  QComboBox* types = nullptr;
  for (QComboBox* combo : Dialog().findChildren<QComboBox*>())
    if (combo->findText("Regional Therapeutics") >= 0) types = combo;
  ASSERT_NE(types, nullptr);
  emit types->activated(types->findText("Regional Therapeutics"));
  ASSERT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(list.topLevelItem(0)->text(2), "O. Headwise");
  EXPECT_NE(platform::ReadFileText(FavoritesFile()).find(":Regional Therap\n"), std::string::npos);
}

}  // namespace
}  // namespace folvane
