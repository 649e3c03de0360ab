// The topic views through the assembled program: Find in the text view looks for the first line holding any word
// of the find text; Close View closes a view of any kind; the results view magnifies.
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>

#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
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
  // The first Materia Medica topic, opened as text.
  suite::CFileDisp* OpenFirstTopicAsText() {
    EXPECT_TRUE(Run(cmd::kTextView));
    EXPECT_TRUE(Run(kBookKinds[kMatMedKind].openId));
    suite::COpenMatMedDlg& open = *program.App().MatMedHost()->OpenDialog();
    open.Remedies().setCurrentRow(0);
    open.OnAddToList();
    open.SelectedList().setCurrentRow(0);
    open.OnOpen();
    Settle();
    const QList<QMdiSubWindow*> windows = program.App().Workspace().Area()->subWindowList();
    if (windows.size() != 1) return nullptr;
    return qobject_cast<suite::CFileDisp*>(static_cast<platform::MdiChildFrame*>(windows[0])->View());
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
