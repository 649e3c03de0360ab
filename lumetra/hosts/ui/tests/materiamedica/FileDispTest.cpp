/*
 * Tests the text view of a materia medica topic, which shows one page of lines at a time and loads
 * pages from the book file as the top line moves. The tests first make a topic current, mostly one
 * with numbered lines so that the text shows which line is on top, and then open the view, which
 * takes its topic, search hit and words from the program at that moment. Line numbers count from 0
 * and the page length depends on the window, so expected positions are worked out from
 * PageLines(). Dialogs and messages are scripted, and their handlers are queued before the call
 * that needs them.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "suite/materiamedica/TextFont.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/TextFontDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CSpeakDlg.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

class FileDispTest : public MatMedUiTest {
 protected:
  // A missing view is reported here, though the test goes on with the pointer it got.
  CFileDisp* Open() {
    CFileDisp* view = OpenTopicView<CFileDisp>(kFileDisp);
    EXPECT_NE(view, nullptr);
    return view;
  }
  static QString Selected(CFileDisp& view) { return view.TextControl().textCursor().selectedText(); }
  // The word is captured by value, since the handler runs later, when Find opens its dialog.
  static platform::ModalHandler TypeWord(const QString& word) {
    return [word](QDialog& dialog) {
      static_cast<CFindWordDlg&>(dialog).WordEdit().setText(word);
      return int(QDialog::Accepted);
    };
  }
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(FileDispTest, StartsAtTheSearchHitLineAndMarksTheFirstSearchWordFound) {
  const std::string text = NumberedLines(200);
  MakeTopicCurrent(text);
  CFileDisp* plain = Open();
  EXPECT_EQ(plain->TopLine(), 0);
  EXPECT_EQ(plain->LineCount(), 200);
  // The hit below needs a page of more than one line, because the word marked is on the line after
  // the top one.
  ASSERT_GT(plain->PageLines(), 5);
  EXPECT_TRUE(plain->TextControl().toPlainText().startsWith("Line 000 of the topic\nLine 001"));
  EXPECT_EQ(plain->GetDocument()->Title(), "Materia Medica by Haverell T.- Acon");

  app->m_currentTopic.m_nSearchHitOffset = std::uint32_t(text.find("Line 120") + 7);
  app->m_currentTopic.m_HighlightWords = {"absent", "LINE 121", "line 120"};
  CFileDisp* hit = Open();
  EXPECT_EQ(hit->TopLine(), 120);
  EXPECT_TRUE(hit->TextControl().toPlainText().startsWith("Line 120"));
  EXPECT_EQ(Selected(*hit), "Line 121");  // the words are tried in order
  EXPECT_EQ(hit->ScrollBar().value(), 120);
  EXPECT_EQ(app->m_matMedViews.m_nMatMedViews, 2);
}

// The text's popup menu offers Speak, which reads the whole topic, not only the page shown.
TEST_F(FileDispTest, SpeakOnThePopupMenuReadsTheWholeTopic) {
  MakeTopicCurrent(NumberedLines(200));
  CFileDisp* view = Open();
  const std::unique_ptr<QMenu> menu = view->BuildContextMenu({5, 5});
  QAction* speak = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Speak") speak = a;
  ASSERT_NE(speak, nullptr);
  std::string read;
  // The text is taken from the dialog while it is open, and the run then ends without anything
  // being spoken.
  modal.Queue([&](QDialog& d) {
    read = dynamic_cast<CSpeakDlg&>(d).Text();
    return int(QDialog::Rejected);
  });
  speak->trigger();
  EXPECT_EQ(read.rfind("Line 000 of the topic", 0), 0u);
  EXPECT_NE(read.find("Line 199"), std::string::npos);
}

TEST_F(FileDispTest, PagesByKeysAndATopicShorterThanThePageStaysAtItsTop) {
  MakeTopicCurrent(NumberedLines(6));
  CFileDisp* shortView = Open();
  // The page is as long as the topic, six lines, so there is no further top line to go to.
  EXPECT_EQ(shortView->PageLines(), 6);
  for (int key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down}) {
    QTest::keyClick(&shortView->TextControl(), Qt::Key(key));  // keys typed into the text reach the view
    EXPECT_EQ(shortView->TopLine(), 0) << key;
  }

  MakeTopicCurrent(NumberedLines(200));
  CFileDisp* view = Open();
  // The expected values follow from the page length. With 30 lines, Page Down goes to 30, End to
  // 200 - 30 = 170 and Up to 169.
  const int page = view->PageLines();
  QTest::keyClick(view, Qt::Key_PageDown);
  EXPECT_EQ(view->TopLine(), page);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->TopLine(), 200 - page);
  EXPECT_TRUE(view->TextControl().toPlainText().endsWith("Line 199 of the topic\n"));
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(view->TopLine(), 199 - page);
  EXPECT_EQ(view->ScrollBar().value(), 199 - page);
}

TEST_F(FileDispTest, FindShowsTheHitAndNextPastTheLastHitReturnsToTheFirstPage) {
  MakeTopicCurrent(NumberedLines(200, {{30, "apple"}, {90, "Apple pie"}, {199, "zebra"}}));
  CFileDisp* view = Open();
  const int page = view->PageLines();

  modal.Queue(TypeWord("ZEBRA"));
  view->OnEditFind();
  EXPECT_EQ(view->TopLine(), 200 - page);  // the page that ends with the last line
  EXPECT_EQ(Selected(*view), "zebra");

  modal.Queue(TypeWord("Apple"));
  view->OnEditFind();
  EXPECT_EQ(view->TopLine(), 30);
  view->OnEditNext();
  EXPECT_EQ(view->TopLine(), 90);
  EXPECT_EQ(Selected(*view), "Apple");
  EXPECT_TRUE(prompter.Requests().empty());
  view->OnEditNext();
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "The specified region has been searched");
  EXPECT_EQ(view->TopLine(), 0);
  view->OnEditNext();  // nothing until the next Find
  EXPECT_EQ(prompter.Requests().size(), 1u);

  modal.Queue(TypeWord("kiwi"));
  view->OnEditFind();
  EXPECT_EQ(prompter.Requests().back().text, "Word not found !");
}

TEST_F(FileDispTest, CopyWithoutASelectionTakesThePageOnly) {
  MakeTopicCurrent(NumberedLines(200));
  CFileDisp* view = Open();
  view->OnEditCopy();
  QString copied = QApplication::clipboard()->text();
  // Each line ends with a line feed, so their number is the number of lines copied.
  EXPECT_EQ(copied.count('\n'), view->PageLines());
  EXPECT_TRUE(copied.startsWith("Line 000"));

  QTextCursor cursor = view->TextControl().textCursor();
  cursor.setPosition(5);
  cursor.setPosition(8, QTextCursor::KeepAnchor);
  view->TextControl().setTextCursor(cursor);
  view->OnEditCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), "000");
}

TEST_F(FileDispTest, FontsAreStoredAndAViewOpenedLaterShowsThem) {
  MakeTopicCurrent(NumberedLines(40));
  CFileDisp* view = Open();
  modal.Queue([](QDialog& dialog) {
    static_cast<CTextFontDlg&>(dialog).Choose("Liberation Serif", 20, QColor(255, 0, 0), false, false, true);
    return int(QDialog::Accepted);
  });
  view->OnEditFonts();
  TextFontSetting stored = ReadTextFont(platform::ProfileFile(platform::SettingsFilePath()));
  EXPECT_EQ(stored.face, "Liberation Serif");
  EXPECT_EQ(stored.pointSize, 20);
  // The colour is stored as a number with red in the lowest byte, so pure red is 255.
  EXPECT_EQ(stored.color, 255u);
  EXPECT_EQ(stored.type, "UBOLD");

  // The first view is closed before the next one opens, so the font can have come from the
  // settings alone.
  Close(view);
  CFileDisp* later = Open();
  QTextCursor cursor(later->TextControl().document());
  // The format of a cursor is that of the character before it, so the position lies inside the
  // text and not at its start.
  cursor.setPosition(3);
  QTextCharFormat format = cursor.charFormat();
  EXPECT_TRUE(format.fontUnderline());
  EXPECT_NE(format.fontWeight(), QFont::Bold);  // "UBOLD" underlines, it does not embolden
  EXPECT_EQ(format.fontPointSize(), 20);
  EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
}

TEST_F(FileDispTest, PrintsTheCurrentPageToPdf) {
  MakeTopicCurrent(NumberedLines(400));
  CFileDisp* view = Open();
  const std::filesystem::path pdf = SampleDir() / "page.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  view->OnFilePrint();
  EXPECT_EQ(platform::PdfPageCount(pdf), 1);  // one screen page, not the whole topic
}

TEST_F(FileDispTest, AMissingBookFileLeavesThePageEmpty) {
  MakeTopicCurrent(NumberedLines(200));
  CFileDisp* view = Open();
  // The view loads a page when it is asked for, so taking the file away shows at the next Page
  // Down. The cache is cleared as well, or a path remembered from before could be used.
  std::filesystem::remove(app->m_szMatMedPath / "Test.mat");
  platform::ClearDataPathCache();
  QTest::keyClick(view, Qt::Key_PageDown);
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "File is missing !");
  EXPECT_TRUE(view->TextControl().toPlainText().isEmpty());

  // A view is still created when the file can't be read at opening, but it has no lines, and the
  // message differs from the one given while paging.
  CFileDisp* none = Open();
  EXPECT_EQ(prompter.Requests().back().text, "Error Reading file");
  EXPECT_EQ(none->LineCount(), 0);
}

TEST_F(FileDispTest, TheLastViewToCloseShowsItsOriginDialogAgain) {
  std::vector<std::string> shown;
  // Both ways back are registered, so the test sees which of them is called and that the other is
  // not.
  platform::TargetRegistration open, favourites;
  open.Register(app->Workspace().Targets(), kOpenMatMedDlgTarget, [&](int) { shown.push_back("open"); });
  favourites.Register(app->Workspace().Targets(), kFavoritesDlgTarget, [&](int) { shown.push_back("favourites"); });
  MakeSampleTopicCurrent(0);
  CFileDisp* first = Open();
  CFileDisp* second = Open();
  EXPECT_GT(first->LineCount(), 10);
  // The origin is set after both views are open, so it is read when a view closes. 1 leads to the
  // favourites.
  app->m_matMedViews.m_nMatMedOrigin = 1;
  Close(first);
  // A second view is still open, so closing the first must call neither dialog.
  EXPECT_TRUE(shown.empty());
  Close(second);
  EXPECT_EQ(shown, std::vector<std::string>{"favourites"});

  // The origin is still 1, and this flag alone keeps the dialog away: the list stays at the one
  // call made before.
  app->m_matMedViews.m_bRestoreSearchDlg = false;  // views closed by the program show nothing
  Close(Open());
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
