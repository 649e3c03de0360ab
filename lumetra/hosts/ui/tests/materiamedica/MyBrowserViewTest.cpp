/*
 * Opens CMyBrowserView in its three modes, 0 for a topic page, 1 for a search result and 2 for a
 * ready page, and checks both the files in the MetMad folder and what the frames show. A topic is
 * made current or a page file written first, and the view is opened after that. Closing matters as
 * much as opening: the last view to go removes the numbered pages and leads back to the dialog the
 * user came from. Settings and files in the shared sample root outlive a test, so tests that could
 * disturb others undo their changes.
 */
#include <QMenu>

#include "suite/materiamedica/TopicHtmlPage.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CSpeakDlg.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

class MyBrowserViewTest : public MatMedUiTest {
 protected:
  std::filesystem::path MetMad() const { return SampleDir() / "root" / "MetMad"; }
  // A command without an `enabled` callback counts as enabled, and an id the view does not offer
  // counts as disabled. A false result therefore does not prove that the command exists.
  static bool Enabled(CMyBrowserView& view, int id) {
    for (const platform::ViewCommand& c : view.Commands())
      if (c.id == id) return !c.enabled || c.enabled();
    return false;
  }
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(MyBrowserViewTest, TenTopicsGiveTenPagesAndTheLastViewToCloseDeletesThem) {
  int originShown = 0;
  platform::TargetRegistration open;
  // Takes the place of the dialog the topics are opened from and counts how often it is asked for.
  // The registration must still be alive when the last view closes.
  open.Register(app->Workspace().Targets(), kOpenMatMedDlgTarget, [&](int) { ++originShown; });
  // This setting makes OpenMatMedBook open HTML views. It is deleted again right after the call,
  // because the settings file is shared with the other tests.
  platform::ProfileFile(platform::SettingsFilePath()).WriteString("Display", "Type", "HTML");
  const auto& topics = app->Tables().m_matMedTables.topics;
  auto it = topics.begin();
  TopicOpening opening;
  // Takes the first ten topics without testing for the end, so the sample table must hold at least
  // ten.
  for (int i = 0; i < 10; ++i, ++it)
    opening.topics[it->first] = *MakeOpenRequest(app->Tables().m_matMedTables, it->first);
  EXPECT_EQ(app->OpenMatMedBook(std::move(opening)), 10);
  platform::ProfileFile(platform::SettingsFilePath()).DeleteKey("Display", "Type");

  // A copy, because closing views below changes the live list; the QPointers turn null when their
  // widgets are deleted.
  std::vector<QPointer<QWidget>> views = app->Workspace().Windows().m_mapHtmlViews;
  ASSERT_EQ(views.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    auto* view = qobject_cast<CMyBrowserView*>(views[std::size_t(n - 1)].data());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PageNumber(), n);
    EXPECT_TRUE(std::filesystem::exists(MetMad() / TopicTemplateName(n))) << n;
    platform::HtmlFrame* upper = view->Browser().FindFrame("rt");
    ASSERT_NE(upper, nullptr) << n;  // the installed frame page over this view's page
    EXPECT_TRUE(upper->toPlainText().contains("Materia Medica by Haverell T.")) << n;
  }
  EXPECT_EQ(app->Workspace().Views().Find(kMyBrowserView), views.back().data());

  // Closes all but the last view. Page 1 must survive although its own view is the first to go,
  // since the files are removed together at the end.
  for (std::size_t i = 0; i + 1 < views.size(); ++i) Close(views[i]);
  EXPECT_TRUE(std::filesystem::exists(MetMad() / "Template1.html"));
  EXPECT_EQ(originShown, 0);
  Close(views.back());
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(std::filesystem::exists(MetMad() / TopicTemplateName(n))) << n;
  EXPECT_EQ(originShown, 1);
  EXPECT_EQ(app->m_matMedViews.m_nMatMedViews, 0);
}

// A data root spelled through a link and "..": the frames of the page come from the folder the system reaches.
TEST_F(MyBrowserViewTest, ADataRootSpelledThroughALinkShowsItsOwnFrames) {
  platform::TempDir dir;
  std::filesystem::create_directories(dir / "real" / "sub");
  std::filesystem::create_directory_symlink(SampleDir() / "root", dir / "real" / "root");
  std::filesystem::create_directory_symlink(dir / "real" / "sub", dir / "lnk");
  // Taken word by word, "lnk/../root" would be this empty folder beside the link.
  std::filesystem::create_directories(dir / "root" / "MetMad");
  // The system follows "lnk" to real/sub, so ".." leads to "real" and the path ends at real/root,
  // the link to the sample root. Shortening the text first would give the empty "root" folder
  // beside the link.
  const std::filesystem::path root = dir / "lnk" / ".." / "root";
  app->m_szDataPath = root;
  app->m_szMatMedPath = root / "matmed";
  // The root changes after the application was set up, so paths cached for the old root must be
  // dropped before a page is opened.
  platform::ClearDataPathCache();

  platform::ProfileFile(platform::SettingsFilePath()).WriteString("Display", "Type", "HTML");
  const auto& topics = app->Tables().m_matMedTables.topics;
  TopicOpening opening;
  opening.topics[topics.begin()->first] = *MakeOpenRequest(app->Tables().m_matMedTables, topics.begin()->first);
  EXPECT_EQ(app->OpenMatMedBook(std::move(opening)), 1);
  platform::ProfileFile(platform::SettingsFilePath()).DeleteKey("Display", "Type");
  ASSERT_EQ(app->Workspace().Windows().m_mapHtmlViews.size(), 1u);
  auto* view = qobject_cast<CMyBrowserView*>(app->Workspace().Windows().m_mapHtmlViews[0].data());
  ASSERT_NE(view, nullptr);
  platform::HtmlFrame* upper = view->Browser().FindFrame("rt");
  ASSERT_NE(upper, nullptr);
  EXPECT_TRUE(upper->toPlainText().contains("Materia Medica by Haverell T."));
  EXPECT_TRUE(prompter.Texts().empty());
  Close(app->Workspace().Windows().m_mapHtmlViews[0]);
}

TEST_F(MyBrowserViewTest, ASearchResultPageMarksTheWordsAndScrollsToTheFirst) {
  MakeTopicCurrent("$ACONITE]\r\n#Mind\r\nFear of death; FEAR at night.\r\n#General\r\nFearful.\r\n");
  app->m_currentTopic.m_HighlightWords = {"fear"};
  // Page number 0 gives the plain name Template.html; a number such as 3 would give
  // Template3.html.
  app->m_currentTopic.m_nHtmlTopicIndex = 0;
  auto* view = OpenTopicView<CMyBrowserView>(kMyBrowserView, HtmlPageRequest{1, {}, {}});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Mode(), 1);
  EXPECT_EQ(view->GetDocument()->Title(), "Materia Medica by Haverell T.- Acon");
  std::string frame = platform::ReadFileText(MetMad() / "frame.html");
  // The frame page addresses the anchor named after the word. The hits all share that name, and a
  // browser goes to the first.
  EXPECT_NE(frame.find("src=Template.html#fear "), std::string::npos);
  std::string page = platform::ReadFileText(MetMad() / "Template.html");
  // The hits are "Fear", "FEAR" and the start of "Fearful": case is ignored and a word's beginning
  // is enough.
  EXPECT_EQ(Count(page, "<a name=fear>"), 3);
  EXPECT_EQ(view->SpeechText().find('#'), std::string::npos);
  EXPECT_FALSE(Enabled(*view, cmd::kPrint));
}

// Right-clicking the topic page offers Speak (after the page's own Copy and Select All), which reads the topic.
TEST_F(MyBrowserViewTest, SpeakIsOnThePagesPopupMenu) {
  MakeTopicCurrent("$ACONITE]\r\n#Mind\r\nFear of death.\r\n");
  app->m_currentTopic.m_nHtmlTopicIndex = 0;
  auto* view = OpenTopicView<CMyBrowserView>(kMyBrowserView);
  ASSERT_NE(view, nullptr);
  const std::vector<platform::HtmlFrame*> frames = view->Browser().Frames();
  ASSERT_FALSE(frames.empty());
  // Each frame builds its own popup menu, so Speak has to be present and working in all of them.
  for (platform::HtmlFrame* frame : frames) {
    const std::unique_ptr<QMenu> menu = frame->BuildContextMenu({5, 5});
    QAction* speak = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == "Speak") speak = a;
    ASSERT_NE(speak, nullptr);
    bool spoken = false;
    // Queued before trigger(), which runs the speech dialog at once. The cast proves that it is
    // the right dialog, and Rejected closes it without speaking further.
    modal.Queue([&](QDialog& d) {
      spoken = dynamic_cast<CSpeakDlg*>(&d) != nullptr;
      return int(QDialog::Rejected);
    });
    speak->trigger();
    EXPECT_TRUE(spoken);
  }
}

TEST_F(MyBrowserViewTest, AReadyPagePrintsAndLeavesTheOriginDialogAlone) {
  platform::AtomicWriteFile(MetMad() / "Compare" / "SymStat.html",
                            "<html><body><h1>Remedy Statistics of Mind</h1><p>Acon 12</p></body></html>");
  auto* view = OpenTopicView<CMyBrowserView>(kMyBrowserView, HtmlPageRequest{2, "Remedy Statistics of Mind", {}});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument()->Title(), "Remedy Statistics of Mind");
  // The flag stays false while the view is open and turns true once it is closed, which tells the
  // application to bring the search dialog back.
  EXPECT_FALSE(app->m_matMedViews.m_bRestoreSearchDlg);
  // A ready page can be printed, whereas the search result page above does not offer an enabled
  // Print command.
  ASSERT_TRUE(Enabled(*view, cmd::kPrint));
  const std::filesystem::path pdf = SampleDir() / "stat.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  view->OnFilePrint();
  EXPECT_EQ(platform::PdfPageCount(pdf), 1);
  Close(view);
  EXPECT_TRUE(app->m_matMedViews.m_bRestoreSearchDlg);
  EXPECT_EQ(BrowserHelpContext(2, "Remedy Statistics of Mind"), 38);
}

TEST_F(MyBrowserViewTest, APageThatCannotBeWrittenIsReportedAndNotShown) {
  MakeTopicCurrent("$ACONITE]\r\nText.\r\n");
  app->m_currentTopic.m_nHtmlTopicIndex = 3;
  // A folder that is not empty takes the name of the page file for number 3, so the view cannot
  // create the file.
  std::filesystem::create_directories(MetMad() / "Template3.html" / "blocked");
  auto* view = OpenTopicView<CMyBrowserView>(kMyBrowserView);
  // The view is still created when writing fails; it reports the error once and keeps an empty
  // document.
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error Creating HTML File");
  EXPECT_TRUE(view->Browser().GetDocument().IsEmpty());
  // The sample root is shared, so a folder left here would block page 3 in later tests.
  std::filesystem::remove_all(MetMad() / "Template3.html");
}

}  // namespace
