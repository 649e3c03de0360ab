// What a reader meets around the books through the assembled program: each search hit with the excerpt of its
// own place in every book kind, the favourites that come back only when the user closes the last topic view, the
// font dialog on the view's own font, printing with or without a printer, View All in the open dialog and the
// results view's magnifier with its check mark.
#include <QAction>
#include <QFontInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <map>
#include <set>

#include "controls/ListCtrlEx.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/TextFontDlg.h"
#include "platform/base/Profile.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;
using F = suite::OpenMatMedForm;

class ReadingToolsTest : public FolvaneProgramTest {
 protected:
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
  FolvaneMatMedHost& Host() { return *program.App().MatMedHost(); }
  QList<QMdiSubWindow*> Windows() { return program.App().Workspace().Area()->subWindowList(); }

  // An Adv search of book kind `kind` for `word`, with all its rows listed.
  suite::CSearchFV* Search(std::size_t kind, const QString& word) { return AdvSearch(word, true, kind); }
  // The first topic of the kind's open dialog, opened as text.
  suite::CFileDisp* OpenFirstTopicAsText(std::size_t kind = kMatMedKind) {
    EXPECT_TRUE(Run(cmd::kTextView));
    EXPECT_TRUE(Run(kBookKinds[kind].openId));
    suite::COpenMatMedDlg& open = *Host().OpenDialog();
    open.Remedies().setCurrentRow(0);
    open.OnAddToList();
    open.SelectedList().setCurrentRow(0);
    open.OnOpen();
    Settle();
    return Windows().isEmpty() ? nullptr
                               : qobject_cast<suite::CFileDisp*>(
                                     static_cast<platform::MdiChildFrame*>(Windows().back())->View());
  }
  // The sample's first favourite of Therapeutics opened from Open Favorite; the favourites dialog.
  suite::CFavoritesDlg& OpenAFavorite() {
    EXPECT_TRUE(Run(cmd::kOpenFavorite));
    suite::CFavoritesDlg& favorites = *Host().FavoritesDialog();
    controls::CListCtrlEx& list = favorites.List();
    QTreeWidgetItem* chosen = nullptr;
    for (int row = 0; row < list.topLevelItemCount() && !chosen; ++row)
      if (list.topLevelItem(row)->text(3) == "Therapeutics") chosen = list.topLevelItem(row);
    EXPECT_NE(chosen, nullptr);
    if (chosen) {
      list.setCurrentItem(chosen);
      chosen->setSelected(true);
    }
    favorites.OnOpen();
    Settle();
    EXPECT_FALSE(favorites.isVisible());
    EXPECT_EQ(Windows().size(), 1);
    return favorites;
  }
  // The family the page's first character is drawn in.
  static QString DrawnFamily(QTextEdit& text) {
    QTextCursor first(text.document());
    first.movePosition(QTextCursor::NextCharacter);
    return QFontInfo(first.charFormat().font()).family();
  }
  static std::vector<std::string> Words(const QString& excerpt) {
    std::vector<std::string> words;
    for (const QString& w : excerpt.split(' ', Qt::SkipEmptyParts))
      if (w != "...") words.push_back(w.toLower().toStdString());
    return words;
  }
};

// In every kind each row's excerpt starts three words before its own hit: the hit's word is among the first four
// of each, and the rows of a topic do not all show one excerpt.
TEST_F(ReadingToolsTest, EachHitShowsTheExcerptOfItsOwnPlaceInEveryKind) {
  const char* const words[kBookKindCount] = {"fear", "vital", "fevers", "potentising", "acute", "head", "aconite"};
  for (std::size_t kind = 0; kind < kBookKindCount; ++kind) {
    SCOPED_TRACE(std::string(kBookKinds[kind].name) + ": " + words[kind]);
    suite::CSearchFV* view = Search(kind, words[kind]);
    ASSERT_NE(view, nullptr);
    const std::vector<suite::SearchResultEntry>& rows = view->ResultCache();
    ASSERT_GE(rows.size(), 2u);
    std::map<std::string, std::multiset<std::string>> topicExcerpts;
    for (const suite::SearchResultEntry& row : rows) {
      const std::vector<std::string> first = Words(QString::fromStdString(row.excerpt));
      bool ownWord = false;
      for (std::size_t i = 0; i < std::min<std::size_t>(4, first.size()); ++i)
        ownWord = ownWord || first[i].starts_with(words[kind]);
      EXPECT_TRUE(ownWord) << row.excerpt;
      topicExcerpts[row.book + "|" + row.remedy].insert(row.excerpt);
    }
    for (const auto& [topic, excerpts] : topicExcerpts) {
      if (excerpts.size() < 2) continue;
      EXPECT_NE(excerpts.count(*excerpts.begin()), excerpts.size()) << topic << ": every row with one excerpt";
    }
    EXPECT_EQ(prompter.Texts(), V{});
  }
}

// A Search or Open command closes the favourite's view itself: the favourites stay away. The user's own Close View
// of the last view still brings them back.
TEST_F(ReadingToolsTest, TheFavouritesComeBackOnlyWhenTheUserClosesTheLastView) {
  suite::CFavoritesDlg* favorites = &OpenAFavorite();
  ASSERT_TRUE(Run(cmd::kCloseView));
  Settle();
  EXPECT_TRUE(Windows().isEmpty());
  favorites = Host().FavoritesDialog();
  EXPECT_TRUE(favorites->isVisible());

  favorites->hide();
  OpenAFavorite();
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].searchId));
  Settle();
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_FALSE(Host().FavoritesDialog()->isVisible());
  EXPECT_TRUE(program.Search().SearchDialog()->isVisible());

  program.Search().SearchDialog()->hide();
  OpenAFavorite();
  ASSERT_TRUE(Run(kBookKinds[kPhilosophyKind].openId));
  Settle();
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_FALSE(Host().FavoritesDialog()->isVisible());
  EXPECT_TRUE(Host().OpenDialog()->isVisible());
  EXPECT_EQ(prompter.Texts(), V{});
}

// Edit > Fonts opens on the font the page is drawn in; OK without a change leaves the page and the shared
// settings file as they were. A change is drawn and kept.
TEST_F(ReadingToolsTest, TheFontDialogOpensOnTheViewsFontAndOkAloneChangesNothing) {
  suite::CFileDisp* view = OpenFirstTopicAsText();
  ASSERT_NE(view, nullptr);
  QTextEdit& text = view->TextControl();
  const QString drawn = DrawnFamily(text);
  const std::string settingsBefore = platform::ReadFileText(dir / "LumetraD.ini");
  QFont opened;
  modal.Queue([&opened](QDialog& d) {
    opened = static_cast<suite::CTextFontDlg&>(d).ChosenFont();
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Run(cmd::kFonts));
  EXPECT_EQ(opened.family(), drawn);
  EXPECT_EQ(DrawnFamily(text), drawn);
  EXPECT_EQ(platform::ReadFileText(dir / "LumetraD.ini"), settingsBefore);

  modal.Queue([](QDialog& d) {
    auto& dialog = static_cast<suite::CTextFontDlg&>(d);
    const QFont font = dialog.ChosenFont();
    dialog.Choose(font.family(), font.pointSize() + 2, Qt::black, false, false, false);
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Run(cmd::kFonts));
  platform::ProfileFile settings(dir / "LumetraD.ini");
  EXPECT_EQ(settings.GetString("CFONTCOLOR", "FONT", "NULL"), drawn.toStdString());
  EXPECT_EQ(settings.GetString("CFONTCOLOR", "FONTSIZE", "NULL"), std::to_string(opened.pointSize() + 2));
  EXPECT_EQ(prompter.Texts(), V{});
}

// File > Print of a topic offers printing into a PDF file and prints there; Print with neither a printer nor a
// file says that there is no printer.
TEST_F(ReadingToolsTest, PrintOffersAFileAndSaysWhenThereIsNoPrinter) {
  ASSERT_NE(OpenFirstTopicAsText(), nullptr);
  bool fileOffered = false;
  const std::filesystem::path pdf = dir / "topic.pdf";
  modal.Queue([&fileOffered, pdf](QDialog& d) {
    fileOffered = static_cast<QPrintDialog&>(d).testOption(QAbstractPrintDialog::PrintToFile);
    return platform::PrintToPdf(pdf)(d);
  });
  ASSERT_TRUE(Run(cmd::kPrint));
  EXPECT_TRUE(fileOffered);
  EXPECT_GE(platform::PdfPageCount(pdf), 1);
  EXPECT_EQ(prompter.Texts(), V{});

  modal.Queue([](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);  // what Qt leaves without a printer
    printer->setOutputFileName({});
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Run(cmd::kPrint));
  EXPECT_EQ(prompter.Texts(), V{platform::kNoPrinter});
}

// View All: Book lists every book of the kind, and a book highlighted lists its topics; Remedy lists the topics of
// all of them, the books list follows the topic, and a topic added from the second book opens from that book.
TEST_F(ReadingToolsTest, ViewAllListsEveryBookAndEveryTopicOfTheKind) {
  ASSERT_TRUE(Run(kBookKinds[kTherapeuticsKind].openId));
  suite::COpenMatMedDlg& open = *Host().OpenDialog();
  ASSERT_EQ(open.Books().count(), 1);
  EXPECT_TRUE(open.Button(F::kBooks)->isVisibleTo(&open));
  open.Button(F::kBooks)->click();
  ASSERT_EQ(open.Books().count(), 2);
  EXPECT_EQ(open.Books().item(1)->text(), "Therapeutic Pointers");
  open.Books().setCurrentRow(1);
  EXPECT_EQ(open.Remedies().count(), 3);
  EXPECT_EQ(open.RemediesGroup().title(), "Sections [3]");

  open.Button(F::kAllRemedies)->click();
  EXPECT_EQ(open.Remedies().count(), 3);  // both books write on the same three subjects
  open.Remedies().setCurrentRow(0);
  ASSERT_EQ(open.Books().count(), 2);
  open.Books().setCurrentRow(1);
  open.OnAddToList();
  ASSERT_EQ(open.SelectedList().count(), 1);
  EXPECT_TRUE(open.SelectedList().item(0)->text().startsWith("Therapeutic Pointers : "));
  open.SelectedList().setCurrentRow(0);
  open.OnOpen();
  Settle();
  ASSERT_EQ(Windows().size(), 1);
  EXPECT_TRUE(Windows().front()->windowTitle().contains("Therapeutic Pointers"))
      << Windows().front()->windowTitle().toStdString();

  // Materia Medica: every book of the catalogue's kind.
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& matMed = *Host().OpenDialog();
  ASSERT_EQ(matMed.Books().count(), 1);
  matMed.Button(F::kBooks)->click();
  EXPECT_GT(matMed.Books().count(), 1);
  EXPECT_EQ(prompter.Texts(), V{});
}

// View > Magnify in the results view: the item is checked while the lens shows.
TEST_F(ReadingToolsTest, MagnifyIsCheckedWhileTheLensShows) {
  suite::CSearchFV* view = Search(kMatMedKind, "fear");
  ASSERT_NE(view, nullptr);
  program.App().Workspace().Area()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
  platform::CommandTable& commands = program.App().MainFrame()->Commands();
  QAction* magnify = commands.Action(cmd::kMagnify);
  ASSERT_NE(magnify, nullptr);
  commands.UpdateAll();
  EXPECT_FALSE(magnify->isChecked());
  ASSERT_TRUE(Run(cmd::kMagnify));
  commands.UpdateAll();
  EXPECT_TRUE(magnify->isChecked());
  ASSERT_TRUE(Run(cmd::kMagnify));
  commands.UpdateAll();
  EXPECT_FALSE(magnify->isChecked());
}

}  // namespace
}  // namespace folvane
