// The topic views through the assembled program: Find in the text view looks for the first line holding any word
// of the find text; Close View closes a view of any kind; the results view magnifies.
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>
#include <set>

#include "controls/ListCtrlEx.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/WebBrowser.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;

class TopicViewsTest : public FolvaneProgramTest {
 protected:
  // Started as main() starts it: the start-up window's Start shows the main window.
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    StartFromTheStartupWindow();
  }
  // The first topic of a book kind, opened with the display command `display` (Text View or HTML View); its
  // view, and the title the open dialog lists it under in `title`.
  QWidget* OpenFirstTopic(std::size_t kind, int display, QString* title) {
    EXPECT_TRUE(Run(display));
    EXPECT_TRUE(Run(kBookKinds[kind].openId));
    suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
    open.Remedies().setCurrentRow(0);
    *title = open.Remedies().currentItem() ? open.Remedies().currentItem()->text() : QString();
    open.OnAddToList();
    open.SelectedList().setCurrentRow(0);
    open.OnOpen();
    Settle();
    const QList<QMdiSubWindow*> windows = program.App().Workspace().Area()->subWindowList();
    return windows.size() == 1 ? static_cast<platform::MdiChildFrame*>(windows[0])->View() : nullptr;
  }
  // The first Materia Medica topic, opened as text.
  suite::CFileDisp* OpenFirstTopicAsText() {
    QString title;
    return qobject_cast<suite::CFileDisp*>(OpenFirstTopic(kMatMedKind, cmd::kTextView, &title));
  }
  // Find with `text` typed; the find dialog's title.
  QString Find(suite::CFileDisp& view, const QString& text) {
    QString title;
    modal.Queue([&title, text](QDialog& d) {
      title = d.windowTitle();
      static_cast<suite::CFindWordDlg&>(d).WordEdit().setText(text);
      return int(QDialog::Accepted);
    });
    view.OnEditFind();
    return title;
  }
};

TEST_F(TopicViewsTest, FindTakesTheFirstLineHoldingAnyWordOfTheText) {
  suite::CFileDisp* view = OpenFirstTopicAsText();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Find(*view, "Qzxv the"), "Find");
  EXPECT_EQ(view->TextControl().textCursor().selectedText().toLower(), "the");
  EXPECT_EQ(prompter.Texts(), V{});

  // A text found nowhere: the last page, then the message.
  QTest::keyClick(view, Qt::Key_Home);
  ASSERT_EQ(view->TopLine(), 0);
  Find(*view, "Qzxv Wkjq");
  const int top = view->TopLine();
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->TopLine(), top);
  EXPECT_EQ(prompter.Texts(), V{"Word not found !"});
}

// A topic's heading reads as the book writes it: the "]" that closes it in the book's text is a marker, as "$" is,
// and shows neither in the text view nor in the HTML page's title row. The sample's Philosophy topics are headed by
// their titles, so the heading must read exactly as the open dialog lists the topic.
TEST_F(TopicViewsTest, TheHeadingShowsWithoutItsClosingBracket) {
  QString title;
  auto* text = qobject_cast<suite::CFileDisp*>(OpenFirstTopic(kPhilosophyKind, cmd::kTextView, &title));
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(title.isEmpty());
  const QString shown = text->TextControl().toPlainText();
  EXPECT_EQ(shown.section('\n', 0, 0), title.trimmed()) << shown.toStdString();
  EXPECT_FALSE(shown.contains(']'));
  ASSERT_TRUE(Run(cmd::kCloseAll));
  Settle();

  auto* page = qobject_cast<suite::CMyBrowserView*>(OpenFirstTopic(kPhilosophyKind, cmd::kHtmlView, &title));
  ASSERT_NE(page, nullptr);
  platform::HtmlFrame* topic = page->Browser().FindFrame("rt");
  ASSERT_NE(topic, nullptr);
  EXPECT_TRUE(topic->toPlainText().contains(title.trimmed() + "\n")) << topic->toPlainText().toStdString();
  EXPECT_FALSE(topic->toPlainText().contains(']')) << topic->toPlainText().toStdString();
  EXPECT_EQ(prompter.Texts(), V{});
}

// The pane under a topic page is the data root's one "MetMad\\left.htm" for every book kind: it names
// no kind, so a Philosophy topic is not shown over "Materia Medica".
TEST_F(TopicViewsTest, ThePaneUnderAPhilosophyPageNamesNoOtherKind) {
  QString title;
  auto* page = qobject_cast<suite::CMyBrowserView*>(OpenFirstTopic(kPhilosophyKind, cmd::kHtmlView, &title));
  ASSERT_NE(page, nullptr);
  platform::HtmlFrame* pane = page->Browser().FindFrame("lt");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->PagePath().filename(), "left.htm");
  for (const BookKind& kind : kBookKinds)
    EXPECT_FALSE(pane->toPlainText().contains(QString::fromLatin1(kind.name.data(), qsizetype(kind.name.size())),
                                              Qt::CaseInsensitive))
        << kind.name << ": " << pane->toPlainText().toStdString();
  EXPECT_EQ(prompter.Texts(), V{});
}

// The section dialog's caption and the comparison's section row name the section as a reader knows it: one blank
// between the words of the caption, the section's name without its "#" marker.
TEST_F(TopicViewsTest, TheSectionDialogAndTheComparisonNameTheSection) {
  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
  for (int row : {0, 1}) {
    open.Remedies().setCurrentRow(row);
    open.OnAddToList();
  }
  open.SelectedList().setCurrentRow(0);
  QString caption;
  modal.Queue([&caption](QDialog& d) {
    caption = d.windowTitle();
    return int(QDialog::Rejected);
  });
  open.OnSection("#Mind");
  EXPECT_TRUE(caption.startsWith("Mind Section of ")) << caption.toStdString();
  EXPECT_FALSE(caption.contains("  ")) << caption.toStdString();
  EXPECT_TRUE(caption.contains(" By ")) << caption.toStdString();

  open.OnCompare();
  Settle();
  ASSERT_NE(program.App().Workspace().Views().Find(kCompareViewKind), nullptr);
  const std::string page =
      platform::ReadFileText(platform::ResolveDataPath(dir / "root", "MetMad\\Compare\\1.html"));
  EXPECT_NE(page.find(">Mind</font>"), std::string::npos) << page;
  EXPECT_EQ(page.find("#Mind"), std::string::npos) << page;
  EXPECT_EQ(prompter.Texts(), V{});
}

// A search hit opened as a page and the Book List, then two comparisons from the open dialog on other topics:
// every view shows its own page or topics.
TEST_F(TopicViewsTest, EachPageAndEachComparisonShowsItsOwnRequest) {
  ASSERT_TRUE(Run(cmd::kHtmlView));
  suite::CSearchFV* results = AdvSearch("fear");
  ASSERT_NE(results, nullptr);
  controls::CListCtrlEx& hits = results->List();
  ASSERT_GT(hits.topLevelItemCount(), 0);
  const QString topic = hits.topLevelItem(0)->text(1);
  const QRect row = hits.visualItemRect(hits.topLevelItem(0));
  QTest::mouseClick(hits.viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(hits.viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_TRUE(Run(cmd::kBookList));
  Settle();
  std::vector<std::pair<int, QString>> pages;
  for (QMdiSubWindow* w : program.App().Workspace().Area()->subWindowList())
    if (auto* page = qobject_cast<suite::CMyBrowserView*>(static_cast<platform::MdiChildFrame*>(w)->View()))
      pages.emplace_back(page->Mode(), w->windowTitle());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].first, 1);
  EXPECT_TRUE(pages[0].second.endsWith("- " + topic)) << pages[0].second.toStdString();
  EXPECT_EQ(pages[1], std::make_pair(2, QString("Book List")));

  for (std::vector<int> rows : {std::vector<int>{0, 1}, std::vector<int>{2, 3}}) {
    ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
    suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
    std::set<QString> chosen;
    for (int r : rows) {
      open.Remedies().setCurrentRow(r);
      open.OnAddToList();
    }
    for (int r = 0; r < open.SelectedList().count(); ++r) chosen.insert(open.SelectedList().item(r)->text());
    open.Button(suite::OpenMatMedForm::kCompare)->click();
    Settle();
    auto* comparison = program.App().Workspace().Views().FindAs<suite::CHtmalcmpView>(kCompareViewKind);
    ASSERT_NE(comparison, nullptr);
    std::set<QString> compared;
    for (int r = 0; r < comparison->Topics().count(); ++r) compared.insert(comparison->Topics().item(r)->text());
    EXPECT_EQ(compared, chosen);
  }
  EXPECT_EQ(prompter.Texts(), V{});
}

// The toolbar's Close View closes the active view whatever its kind: Book List, the comparison, the results.
TEST_F(TopicViewsTest, CloseViewClosesTheActiveViewOfEveryKind) {
  const platform::ViewRegistry& views = program.App().Workspace().Views();
  auto closeActive = [&](int kind) {
    QWidget* view = views.Find(kind);
    if (!view) return false;
    program.App().Workspace().Area()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
    EXPECT_TRUE(Run(cmd::kCloseView)) << kind;
    Settle();
    return views.Find(kind) == nullptr;
  };
  ASSERT_TRUE(Run(cmd::kBookList));
  Settle();
  EXPECT_TRUE(closeActive(kHtmlViewKind));

  ASSERT_TRUE(Run(kBookKinds[kMatMedKind].openId));
  suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
  for (int row : {0, 1}) {
    open.Remedies().setCurrentRow(row);
    open.OnAddToList();
  }
  open.OnCompare();
  Settle();
  EXPECT_TRUE(closeActive(kCompareViewKind));

  ASSERT_NE(AdvSearch("fear"), nullptr);
  EXPECT_TRUE(Run(cmd::kMagnify));  // the results view's magnifier
  EXPECT_TRUE(closeActive(kSearchViewKind));
  EXPECT_EQ(prompter.Texts(), V{});
}

}  // namespace
}  // namespace folvane
