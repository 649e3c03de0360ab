/*
 * Tests the materia medica favourites dialog against the real favourites file and settings of the
 * sample root, calling its handlers directly and reading the list, the file and the recorded
 * messages afterwards. A fixture saves the file and the display type before a test and writes them
 * back after it, so tests may overwrite both. Questions are answered from a queue, which has to be
 * filled before the call that asks. Two tests go further than the dialog: one follows a favourite
 * into a text view and back, the other starts from the menu command.
 */
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include "controls/ListCtrlEx.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

// Opened anew at each call, so a check reads what is stored now and not a copy from before the
// dialog wrote.
platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

// Each test works on the sample root's favourites and display type and puts them back.
class FavoritesDlgTest : public MatMedUiTest {
 protected:
  // The base class goes first, because the favourites path is built from the data path of the
  // program it sets up.
  void SetUp() override {
    MatMedUiTest::SetUp();
    file = FavoritesPath(app->m_szDataPath);
    saved = platform::ReadFileText(file);
    displayType = Settings().GetString("Display", "Type", "NULL");
  }
  // The reverse order of SetUp: the file and the setting are put back while the base fixture still
  // stands.
  void TearDown() override {
    platform::AtomicWriteFile(file, saved);
    Settings().WriteString("Display", "Type", displayType);
    MatMedUiTest::TearDown();
  }
  static std::vector<std::string> Column(CFavoritesDlg& d, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < d.List().topLevelItemCount(); ++i)
      out.push_back(d.List().topLevelItem(i)->text(column).toStdString());
    return out;
  }
  // Makes the row both current and selected, so the two agree whichever of them the dialog goes
  // by.
  static void Select(CFavoritesDlg& d, int row) {
    d.List().setCurrentItem(d.List().topLevelItem(row));
    d.List().topLevelItem(row)->setSelected(true);
  }

  std::filesystem::path file;
  std::string saved;
  std::string displayType;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

using V = std::vector<std::string>;

TEST_F(FavoritesDlgTest, ListsMatMedFavoritesFiltersAndSorts) {
  CFavoritesDlg dialog(*host);
  EXPECT_EQ(dialog.windowTitle(), "Materia Medica Favorite");
  EXPECT_EQ(Column(dialog, 0),
            (V{"Materia Medica by Haverell T.", "Lessons in Remedy Study", "Key Signs of Common Remedies"}));
  EXPECT_EQ(dialog.FilterCombo(FavoriteColumn::author).count(), 3);
  // -1 means no choice in the combo box, so the dialog opens without a filter.
  EXPECT_EQ(dialog.FilterCombo(FavoriteColumn::book).currentIndex(), -1);

  // The title is given in capitals and still matches, so the filter ignores case. Column 2 then
  // holds the author of the one favourite left.
  dialog.OnFilter(FavoriteColumn::book, "LESSONS IN REMEDY STUDY");
  EXPECT_EQ(Column(dialog, 2), (V{"R. Mervale"}));
  dialog.OnSort(FavoriteColumn::book);  // a sort lists every favourite again
  EXPECT_EQ(Column(dialog, 0),
            (V{"Key Signs of Common Remedies", "Lessons in Remedy Study", "Materia Medica by Haverell T."}));
  // A second sort by the same column turns the order round, so the last book of the list above
  // comes first.
  dialog.OnSort(FavoriteColumn::book);
  EXPECT_EQ(Column(dialog, 0).front(), "Materia Medica by Haverell T.");
}

TEST_F(FavoritesDlgTest, EmptyTableRefusesOpenDeleteAndSort) {
  // The file is not empty, but its one favourite is of the kind Philosophy, which this dialog does
  // not list. That is what makes the table empty.
  platform::AtomicWriteFile(file, "Aphorisms:Principles of Cure:L. Orgwise:Philosophy\n");
  CFavoritesDlg dialog(*host);
  EXPECT_EQ(dialog.List().topLevelItemCount(), 0);
  dialog.OnOpen();
  dialog.OnDelete();
  dialog.OnSort(FavoriteColumn::book);
  // The sort message is spelled differently for the two columns, and the comparison is exact.
  dialog.OnSort(FavoriteColumn::author);
  EXPECT_EQ(prompter.Texts(), (V{CFavoritesDlg::kNothingSelected, CFavoritesDlg::kNothingSelected, "No Topics Found",
                                 "NO Topics Found"}));
}

TEST_F(FavoritesDlgTest, DeleteAsksAndKeepsTheOtherKinds) {
  CFavoritesDlg dialog(*host);
  Select(dialog, 1);
  // The topic is read before the deletion, as the question names it. Column 1 holds the topic and
  // column 0 the book.
  const std::string topic = Column(dialog, 1)[1];
  // The answer must be waiting before OnDelete, which asks before it removes anything. After No
  // all three rows are still there.
  prompter.Queue(platform::PromptAnswer::No);
  dialog.OnDelete();
  EXPECT_EQ(dialog.List().topLevelItemCount(), 3);
  EXPECT_EQ(prompter.Texts().back(), "Do you want to delete ' " + topic + " '  FROM  ' Lessons in Remedy Study '  ?");

  prompter.Queue(platform::PromptAnswer::Yes);
  dialog.OnDelete();
  EXPECT_EQ(Column(dialog, 1).size(), 2u);
  // Deleting writes the file again, and the favourites of other kinds, which the dialog doesn't
  // show, have to survive that.
  EXPECT_NE(platform::ReadFileText(file).find(":Philosophy\n"), std::string::npos);
  EXPECT_EQ(platform::ReadFileText(file).find("Lectures on"), std::string::npos);
}

TEST_F(FavoritesDlgTest, TextChoiceOpensATextViewAndTheViewShowsTheDialogAgain) {
  bool shown = false;
  CFavoritesDlg dialog(*host);
  dialog.show();
  // The choice is stored at the click, without any OK. The second dialog is built afterwards and
  // must pick it up from the settings.
  dialog.TextRadio().click();
  EXPECT_EQ(Settings().GetString("Display", "Type", "NULL"), "Text");
  CFavoritesDlg again(*host);
  EXPECT_TRUE(again.TextRadio().isChecked());

  Select(dialog, 0);
  // Opening hides the dialog instead of closing it and notes origin 1, by which closing the last
  // view finds the way back to the favourites.
  dialog.OnOpen();
  EXPECT_TRUE(dialog.isHidden());
  ASSERT_EQ(app->Workspace().Windows().m_mapTextViews.size(), 1u);
  EXPECT_EQ(app->m_matMedViews.m_nMatMedOrigin, 1);

  // Registered before the view closes, so that the call made on closing sets the flag.
  platform::TargetRegistration favourites;
  favourites.Register(app->Workspace().Targets(), kFavoritesDlgTarget, [&](int) { shown = true; });
  Close(app->Workspace().Windows().m_mapTextViews.front().data());
  EXPECT_TRUE(shown);
}

// The book exists but has no topic of that name. The favourite is still listed and can be
// selected; it is opening it that must leave both kinds of view empty.
TEST_F(FavoritesDlgTest, AFavoriteWhoseTopicIsGoneOpensNothing) {
  platform::AtomicWriteFile(file, "Nothing Here:Materia Medica by Haverell T.:T. Haverell:Materia Medica\n");
  CFavoritesDlg dialog(*host);
  Select(dialog, 0);
  dialog.OnOpen();
  EXPECT_TRUE(app->Workspace().Windows().m_mapTextViews.empty());
  EXPECT_TRUE(app->Workspace().Windows().m_mapHtmlViews.empty());
}

TEST_F(FavoritesDlgTest, TheMenuCommandShowsTheDialog) {
  EXPECT_TRUE(app->Workspace().Targets().Execute(kFavoritesDlgTarget, cmd::kFavoriteRemedies));
  bool visible = false;
  // Execute reports just that the target ran, so the dialog is looked for among the top-level
  // widgets and must be visible, not merely built.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<CFavoritesDlg*>(w) && w->isVisible()) visible = true;
  EXPECT_TRUE(visible);
}

}  // namespace
