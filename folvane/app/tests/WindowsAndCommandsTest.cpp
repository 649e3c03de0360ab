// The main window as a reader meets it through the assembled program: its commands and toolbar buttons work
// from the moment it shows, a topic opened from a dialog leaves its view active in the active main window, the
// Window menu lists the open windows, a favourite opens whatever letter case its kind is written in, the font
// steps go from the size on show and File > Print prints a topic page.
#include <QFontInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>

#include "controls/ListCtrlEx.h"
#include "controls/NGenericToolBar.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "platform/base/Profile.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "platform/gui/testmain/TextFit.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;

class WindowsAndCommandsTest : public FolvaneProgramTest {
 protected:
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
  CMainFrame& Frame() { return *program.App().MainFrame(); }
  FolvaneMatMedHost& Host() { return *program.App().MatMedHost(); }
  QMdiArea& Area() { return *program.App().Workspace().Area(); }
  QWidget* ViewOf(QMdiSubWindow* window) { return static_cast<platform::MdiChildFrame*>(window)->View(); }

  // The first `count` topics of the Materia Medica open dialog, opened with its Open All.
  void OpenTopicsFromTheOpenDialog(int count) {
    ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
    suite::COpenMatMedDlg& open = *Host().OpenDialog();
    for (int row = 0; row < count; ++row) {
      open.Remedies().setCurrentRow(row);
      open.OnAddToList();
    }
    open.OnOpenAll();
    Settle();
  }
  // Opens the favourite in the row whose kind column reads `kind` (and whose book is `book`, when one is given);
  // whether there was one.
  bool OpenFavoriteOfKind(const QString& kind, const QString& book = {}) {
    if (!Run(cmd::kOpenFavorite)) return false;
    controls::CListCtrlEx& list = Host().FavoritesDialog()->List();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
      if (list.topLevelItem(row)->text(3) != kind) continue;
      if (!book.isEmpty() && list.topLevelItem(row)->text(0) != book) continue;
      list.setCurrentItem(list.topLevelItem(row));
      list.topLevelItem(row)->setSelected(true);
      Host().FavoritesDialog()->OnOpen();
      Settle();
      return true;
    }
    return false;
  }
  // The point size the page's first character is drawn in.
  static int DrawnPointSize(QTextEdit& text) {
    QTextCursor first(text.document());
    first.movePosition(QTextCursor::NextCharacter);
    return QFontInfo(first.charFormat().font()).pointSize();
  }
};

// Right after the start no menu has been opened: Open, Open Favorite and their toolbar buttons are enabled, and
// the buttons open their dialogs.
TEST_F(WindowsAndCommandsTest, TheCommandsWorkFromTheMomentTheWindowShows) {
  for (int id : {kBookKinds[kMatMedKind].openId, kBookKinds[kMatMedKind].searchId, cmd::kOpenFavorite}) {
    QAction* action = Frame().Commands().Action(id);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled()) << id;
    QWidget* button = Frame().TopToolBar()->widgetForAction(action);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->isEnabled()) << id;
  }
  Frame().Commands().Action(cmd::kOpenFavorite)->trigger();
  ASSERT_NE(Host().FavoritesDialog(), nullptr);
  EXPECT_TRUE(Host().FavoritesDialog()->isVisible());
}

// The dialog that opened the topics hides; the main window is the active one, with the newest view active and
// holding the focus, so that its menu (with Edit and Window) shows.
TEST_F(WindowsAndCommandsTest, ATopicOpenedFromADialogIsTheActiveWindow) {
  ASSERT_TRUE(OpenFavoriteOfKind("Therapeutics"));
  ASSERT_EQ(Area().subWindowList().size(), 1);
  EXPECT_EQ(QApplication::activeWindow(), &Frame());
  EXPECT_EQ(Area().activeSubWindow(), Area().subWindowList().back());
  EXPECT_TRUE(ViewOf(Area().subWindowList().back())->isAncestorOf(QApplication::focusWidget()) ||
              ViewOf(Area().subWindowList().back()) == QApplication::focusWidget());

  program.App().CloseAllViews();
  Settle();
  Host().FavoritesDialog()->hide();
  OpenTopicsFromTheOpenDialog(2);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  EXPECT_FALSE(Host().OpenDialog()->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &Frame());
  EXPECT_EQ(Area().activeSubWindow(), Area().subWindowList(QMdiArea::CreationOrder).back());
  EXPECT_EQ(prompter.Texts(), V{});
}

// The Window menu ends with the open windows, the active one checked; an entry brings its window forward.
TEST_F(WindowsAndCommandsTest, TheWindowMenuListsTheOpenWindows) {
  OpenTopicsFromTheOpenDialog(2);
  const QList<QMdiSubWindow*> windows = Area().subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  QMenu* menu = nullptr;
  for (QAction* a : Frame().menuBar()->actions())
    if (a->text() == "&Window") menu = a->menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  std::vector<QAction*> entries;
  for (QAction* a : menu->actions())
    if (a->text().startsWith('&') && a->text().at(1).isDigit()) entries.push_back(a);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->text(), "&1 " + windows[0]->windowTitle());
  EXPECT_EQ(entries[1]->text(), "&2 " + windows[1]->windowTitle());
  EXPECT_TRUE(entries[1]->isChecked());
  entries[0]->trigger();
  Settle();
  EXPECT_EQ(Area().activeSubWindow(), windows[0]);
}

// The sample's favourites file writes one kind as "materia medica" (the second book's favourite): the list names it
// as the kind, and it opens also while another kind is current.
TEST_F(WindowsAndCommandsTest, AFavouriteOpensWhateverLetterCaseItsKindIsWrittenIn) {
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].openId));
  ASSERT_TRUE(OpenFavoriteOfKind("Materia Medica", "Lessons in Remedy Study"));
  EXPECT_EQ(prompter.Texts(), V{});
  ASSERT_EQ(Area().subWindowList().size(), 1);
  EXPECT_EQ(program.App().m_nBookKind, kMatMedKind);
}

// Without a size in the settings, the page is drawn in the control's own size; the steps go from that size.
TEST_F(WindowsAndCommandsTest, FontStepsGoFromTheSizeOnShow) {
  platform::ProfileFile settings(dir / "LumetraD.ini");
  ASSERT_EQ(settings.GetString("CFONTCOLOR", "FONTSIZE", "NULL"), "NULL");
  ASSERT_TRUE(Run(cmd::kTextView));
  OpenTopicsFromTheOpenDialog(1);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  auto* view = qobject_cast<suite::CFileDisp*>(ViewOf(Area().subWindowList().back()));
  ASSERT_NE(view, nullptr);
  const int shown = DrawnPointSize(view->TextControl());
  ASSERT_TRUE(Run(cmd::kSmallerFont));
  EXPECT_EQ(DrawnPointSize(view->TextControl()), shown - 1);
  ASSERT_TRUE(Run(cmd::kLargerFont));
  ASSERT_TRUE(Run(cmd::kLargerFont));
  EXPECT_EQ(DrawnPointSize(view->TextControl()), shown + 1);
}

// File > Print of a topic shown as HTML prints the topic's page.
TEST_F(WindowsAndCommandsTest, PrintOfATopicPagePrintsIt) {
  ASSERT_TRUE(Run(cmd::kHtmlView));
  OpenTopicsFromTheOpenDialog(1);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  ASSERT_NE(qobject_cast<suite::CMyBrowserView*>(ViewOf(Area().subWindowList().back())), nullptr);
  const std::filesystem::path pdf = dir / "topic.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  ASSERT_TRUE(Run(cmd::kPrint));
  EXPECT_GE(platform::PdfPageCount(pdf), 1);
  EXPECT_EQ(prompter.Texts(), V{});
}

// A desktop may give lists a font of their own. The results list fits its remedy, topic and book columns to their
// texts in the font the rows are painted in, and the favourites list (a font of its own) too.
TEST_F(WindowsAndCommandsTest, TheListsFitTheirTextsInTheFontTheyArePaintedIn) {
  struct ListFont {
    ListFont() {
      QFont larger = QApplication::font();
      larger.setPointSize(larger.pointSize() + 4);
      QApplication::setFont(larger, "QAbstractItemView");
    }
    ~ListFont() { QApplication::setFont(before, "QAbstractItemView"); }
    QFont before = QApplication::font("QAbstractItemView");
  } listFont;
  suite::CSearchFV* results = AdvSearch("fear");
  ASSERT_NE(results, nullptr);
  auto* list = results->findChild<controls::CListCtrlEx*>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->topLevelItemCount(), 0);
  EXPECT_EQ(platform::testing::UnfitControls(*results), V{});

  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  Settle();
  EXPECT_EQ(platform::testing::UnfitControls(*Host().FavoritesDialog()), V{});
}

}  // namespace
}  // namespace folvane
