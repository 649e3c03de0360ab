// The library's own form of the shared open dialog, through the assembled program: its captions, tips and
// messages, Close and Enter, Add To List, the remedy look-ups made when their button is pressed and only for the
// kind whose topics are remedies.
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "platform/base/Text.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/QtText.h"
#include "platform/gui/testmain/TextFit.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"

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

// Each remedy filter of the open dialog narrows the remedy list and leaves the Book List as it
// was, the kind's one book; the remedies stay in the order of their names, as the sorted list box keeps them.
TEST_F(LibraryOpenFormTest, AFilterKeepsTheOneBookAndTheRemediesSorted) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& dialog = Dialog();
  auto texts = [](QListWidget& list) {
    std::vector<std::string> out;
    for (int row = 0; row < list.count(); ++row) out.push_back(platform::FromQString(list.item(row)->text()));
    return out;
  };
  const std::vector<std::string> books = texts(dialog.Books());
  ASSERT_EQ(books.size(), 1u);
  const std::vector<std::string> all = texts(dialog.Remedies());
  auto accepting = [](std::function<void(QDialog&)> fill) {
    return [fill](QDialog& d) {
      fill(d);
      d.accept();
      return d.result();
    };
  };
  const std::pair<const char*, std::function<void()>> filters[] = {
      {"drug filter, Plant kingdom",
       [&] {
         modal.Queue(accepting([](QDialog& d) {
           static_cast<suite::CDrugFilterDlg&>(d).PropertyBox(20)->setChecked(true);  // the Plant kingdom
         }));
         dialog.Button(F::kDrugFilter)->click();
       }},
      {"plant filter",
       [&] {
         modal.Queue(accepting([](QDialog&) {}));
         dialog.OnKingdomFilter(suite::KingdomFilter::plant);
       }},
      {"animal filter",
       [&] {
         modal.Queue(accepting([](QDialog&) {}));
         dialog.OnKingdomFilter(suite::KingdomFilter::animal);
       }},
      {"mineral filter",
       [&] {
         modal.Queue(accepting([](QDialog&) {}));
         dialog.OnKingdomFilter(suite::KingdomFilter::mineral);
       }},
  };
  for (const auto& [what, filter] : filters) {
    dialog.Button(F::kResetFilter)->click();
    ASSERT_EQ(texts(dialog.Remedies()), all) << what;
    filter();
    EXPECT_EQ(prompter.Texts(), V{}) << what;
    const std::vector<std::string> kept = texts(dialog.Remedies());
    EXPECT_FALSE(kept.empty()) << what;
    EXPECT_LT(kept.size(), all.size()) << what;
    EXPECT_EQ(texts(dialog.Books()), books) << what;
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
      return platform::CompareNoCase(a, b) < 0;
    })) << what;
    EXPECT_TRUE(dialog.isVisible()) << what;
  }
}

// The mineral filter's periodic table: every element number and symbol lies wholly inside its cell ("Sm" no longer
// loses its last stroke to the next cell), and the dialog's controls fit, at its own size and laid out on a
// 1024 x 768 screen and on a full 1920 x 1080 one.
TEST_F(LibraryOpenFormTest, TheMineralFiltersSymbolsFitTheirCells) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  bool shown = false;
  modal.Queue([&shown](QDialog& d) {
    auto& mineral = static_cast<suite::CMineralFilterDlg&>(d);
    shown = true;
    EXPECT_GE(mineral.Cells().cells.size(), 100u);
    int symbols = 0;
    for (const auto& [index, cell] : mineral.Cells().cells) {
      if (suite::IsGapCell(index)) continue;
      const QRect inside(cell.left, cell.top, suite::kCellSize, suite::kCellSize);
      const suite::CellTexts texts = suite::MineralCellTexts(cell);
      for (const suite::CellText* text : {&texts.number, &texts.symbol}) {
        EXPECT_TRUE(inside.contains(text->box)) << cell.symbol << " " << text->text.toStdString();
        // What the glyphs cover, beyond their advance, stays inside too.
        const QRect ink = QFontMetrics(text->font).boundingRect(text->text).translated(text->baseline);
        EXPECT_TRUE(inside.contains(ink)) << cell.symbol << " " << text->text.toStdString();
      }
      EXPECT_FALSE(texts.number.box.intersects(texts.symbol.box)) << cell.symbol;
      symbols += texts.symbol.text == "Sm";
    }
    EXPECT_EQ(symbols, 1);
    mineral.setAttribute(Qt::WA_DontShowOnScreen, true);
    mineral.show();
    QApplication::processEvents();
    EXPECT_EQ(platform::testing::UnfitControls(mineral), std::vector<std::string>{});
    platform::SaveGalleryShot(mineral, "folvane_mineral_filter_cells");
    for (QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
      mineral.resize(screen.boundedTo(mineral.maximumSize()));
      QApplication::processEvents();
      EXPECT_EQ(platform::testing::UnfitControls(mineral), std::vector<std::string>{}) << screen.width();
    }
    mineral.hide();
    return int(QDialog::Rejected);
  });
  Dialog().OnKingdomFilter(suite::KingdomFilter::mineral);
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompter.Texts(), V{});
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

// Drug Relation shows the relations and says nothing of the keynote file; only Keynotes needs it and says so.
TEST_F(WithoutKeynoteIndex, DrugRelationNeedsNoKeynoteFile) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = Dialog();
  QString shown;
  bool keynotesOffered = true;
  modal.Queue([&](QDialog& d) {
    auto& page = static_cast<suite::CKeyNotesDlg&>(d);
    shown = page.windowTitle();
    keynotesOffered = page.KeynotesButton().isEnabled();
    return int(QDialog::Rejected);
  });
  for (int row = 0; row < open.Remedies().count() && shown.isEmpty(); ++row) {
    open.Remedies().setCurrentRow(row);
    open.OnDrugRelation();
  }
  EXPECT_EQ(shown, "Drug Relations");
  EXPECT_FALSE(keynotesOffered);
  const std::vector<std::string> said = prompter.Texts();
  EXPECT_EQ(std::count(said.begin(), said.end(), "Error Opening keynote.idx file"), 0);
  open.OnKeynotes();
  const std::vector<std::string> then = prompter.Texts();
  EXPECT_EQ(std::count(then.begin(), then.end(), "Error Opening keynote.idx file"), 1);
}

}  // namespace
}  // namespace folvane
