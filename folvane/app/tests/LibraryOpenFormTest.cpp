// The library's own form of the shared open dialog, through the assembled program: its captions, tips and
// messages, Close and Enter, Add To List, the remedy look-ups made when their button is pressed and only for the
// kind whose topics are remedies.
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;
using F = suite::OpenMatMedForm;

class LibraryOpenFormTest : public FolvaneProgramTest {
 protected:
  // Started as main() starts it: the start-up window's Start shows the main window.
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
  suite::COpenMatMedDlg& Dialog() { return *program.App().MatMedHost()->OpenDialog(); }
  int ViewCount() { return int(program.App().Workspace().Area()->subWindowList().size()); }
  void Add(int row) {
    Dialog().Remedies().setCurrentRow(row);
    Dialog().OnAddToList();
  }
};

TEST_F(LibraryOpenFormTest, TheLibrarysCaptionsTipsAndMessages) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  struct Case {
    int button;
    QString caption, tip;
  } cases[] = {
      {F::kOpen, "O&pen", "Open Selected Topic"},
      {F::kOpenAll, "&Open All", "Open All Topics"},
      {F::kFavorite, "&Favorite", "Add Topic to Favorite"},
      {F::kClearAll, "Clear &All", "Clear All Topics"},
      {F::kClose, "&Close", "Close this Window"},
      {F::kClear, "Cl&ear", "Delete selected topic"},
      {F::kDrugProperty, "&Drug Property", "View Drug Properties of Selected Drug"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialog.Button(c.button)->text(), c.caption) << c.button;
    EXPECT_EQ(dialog.Button(c.button)->toolTip(), c.tip) << c.button;
  }
  dialog.OnFavorite();
  dialog.OnClearAll();
  EXPECT_EQ(prompter.Texts(), (V{"Select the Topic to add to Favorite", "No Topic to Clear."}));
}

// Add To List highlights the first entry, so Open, Favorite and Clear are ready; Close empties the list.
TEST_F(LibraryOpenFormTest, AddToListHighlightsAndCloseEmptiesTheSelection) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  Add(0);
  for (int button : {F::kOpen, F::kFavorite, F::kClear, F::kOpenAll, F::kClearAll})
    EXPECT_TRUE(dialog.Button(button)->isEnabled()) << button;
  dialog.Button(F::kClose)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.SelectedList().count(), 0);
  EXPECT_EQ(dialog.Selected().Size(), 0u);
  EXPECT_FALSE(dialog.Button(F::kOpenAll)->isEnabled());
  EXPECT_EQ(prompter.Texts(), V{});
}

// Enter opens the highlighted topic only.
TEST_F(LibraryOpenFormTest, EnterOpensTheHighlightedTopic) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  Add(0);
  Add(1);
  ASSERT_EQ(dialog.SelectedList().count(), 2);
  dialog.SelectedList().setCurrentRow(1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &enter);
  Settle();
  EXPECT_EQ(ViewCount(), 1);
}

// A book kind whose topics are not remedies shows no remedy's name anywhere; the frame has no status bar.
TEST_F(LibraryOpenFormTest, ASectionOfAnotherKindShowsNoRemedyName) {
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  for (int row = 0; row < dialog.Remedies().count(); ++row) dialog.Remedies().setCurrentRow(row);
  EXPECT_TRUE(dialog.FullName().text().isEmpty());
  EXPECT_EQ(program.App().MainFrame()->findChild<QStatusBar*>(), nullptr);
}

// Without keynote.idx nothing is said until Keynotes is pressed; the buttons stay enabled and say what is missing.
class WithoutKeynoteIndex : public LibraryOpenFormTest {
 protected:
  void PrepareRoot(const std::filesystem::path& root) override {
    std::filesystem::remove(platform::ResolveDataPath(root, "datfile\\keynote.idx"));
  }
};

TEST_F(WithoutKeynoteIndex, KeynotesAreLookedUpWhenPressed) {
  EXPECT_EQ(prompter.Texts(), V{});
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  for (int row = 0; row < dialog.Remedies().count() && row < 5; ++row) dialog.Remedies().setCurrentRow(row);
  EXPECT_EQ(prompter.Texts(), V{});
  dialog.Remedies().setCurrentRow(0);
  ASSERT_TRUE(dialog.Button(F::kKeynotes)->isEnabled());
  ASSERT_TRUE(dialog.Button(F::kDrugRelation)->isEnabled());
  dialog.Button(F::kKeynotes)->click();
  EXPECT_EQ(prompter.Texts(), (V{"Error Opening keynote.idx file", "Keynotes not Available"}));
}

}  // namespace
}  // namespace folvane
