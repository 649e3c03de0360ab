/*
 * Drives the topic pages from the dialogs to the files they produce. Rows picked in the open
 * dialog become browser views or a comparison, whose HTML is written to the MetMad folder of the
 * sample root, and the tests read those files back as text. They also follow the open dialog,
 * which is out of sight while its views are open and returns when the last one closes. Messages
 * gather in the prompter and are compared as a whole list, so their order counts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "controls/ListCtrlEx.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"

namespace folvane {
namespace {

constexpr int kOpenPhilosophy = 32852;
constexpr int kOpenFavorite = 32777;

class TopicPagesTest : public ::testing::Test {
 protected:
  // With the display type set to HTML, topics opened from the dialog come up as CMyBrowserView
  // pages and not as text views.
  void SetUp() override {
    platform::ProfileFile(root.SettingsFile()).WriteString("Display", "Type", "HTML");
    ASSERT_TRUE(app.InitInstance());
  }
  void TearDown() override { app.ExitInstance(); }

  // The pointer is used unchecked, so the dialog must exist; InitInstance has already made it, and
  // some tests use it without running an open command.
  suite::COpenMatMedDlg& Dialog() { return *app.MatMedHost()->OpenDialog(); }
  // The list is read anew on each call, so an index moves down when an earlier view closes.
  QList<QMdiSubWindow*> Views() { return app.Workspace().Area()->subWindowList(); }
  // Gives null when the view at that place is of another class, which the tests use to check the
  // kind of view. The frame cast is unchecked and relies on the area holding MdiChildFrame
  // windows.
  template <class View>
  View* ViewAt(int i) {
    return qobject_cast<View*>(static_cast<platform::MdiChildFrame*>(Views()[i])->View());
  }
  // Starts from row 0 on each call, so a second call offers the first rows again: AddRows(1) and
  // then AddRows(5) adds row 0 twice, and the dialog answers the repeat with a message.
  void AddRows(int count) {
    for (int row = 0; row < count; ++row) {
      Dialog().Remedies().setCurrentRow(row);
      Dialog().OnAddToList();
    }
  }
  static void Close(QMdiSubWindow* w) {
    static_cast<platform::MdiChildFrame*>(w)->SendCommand(platform::MdiChildFrame::kCloseCommand);
  }
  std::filesystem::path MetMad(const std::string& name) const { return root.Root() / "MetMad" / name; }
  static std::string Read(const std::filesystem::path& file) { return platform::ReadFileText(file); }

  // The members are built in this order and destroyed in reverse: the program goes first, while
  // its prompter and data folder still exist.
  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
};

// Two topics opened from the open dialog as pages of one batch; the pages stay until the last view closes.
TEST_F(TopicPagesTest, ABatchOfPagesIsRemovedWhenItsLastViewCloses) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  AddRows(2);
  Dialog().OnOpenAll();
  ASSERT_EQ(Views().size(), 2);
  ASSERT_NE(ViewAt<suite::CMyBrowserView>(0), nullptr);
  // Pages count from 1 within a batch, so the second view has page 2 and its file is
  // Template2.html.
  EXPECT_EQ(ViewAt<suite::CMyBrowserView>(1)->PageNumber(), 2);
  const std::string page = Read(MetMad("Template1.html"));
  EXPECT_NE(page.find(">Philosophy- Principles of Cure</font>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(MetMad("Template2.html")));
  EXPECT_TRUE(Views()[0]->windowTitle().startsWith("Philosophy- Principles of Cure- "));

  Close(Views()[0]);
  EXPECT_TRUE(std::filesystem::exists(MetMad("Template2.html")));  // not before the last
  EXPECT_FALSE(Dialog().isVisible());
  // The same index now means the other view, since the first has left the list.
  Close(Views()[0]);
  EXPECT_FALSE(std::filesystem::exists(MetMad("Template1.html")));
  EXPECT_FALSE(std::filesystem::exists(MetMad("Template2.html")));
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_TRUE(prompter.Texts().empty());
}

// A search hit's topic (mode 1) with and without search words, and a ready page (mode 2).
TEST_F(TopicPagesTest, SearchHitPagesAndReadyPages) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  Dialog().hide();
  FolvaneMatMedHost& host = *app.MatMedHost();
  // The topic is located first because the requests below carry a copy of m_current as their
  // topic.
  ASSERT_TRUE(host.LocateTopic(app.m_bookIndex.tables.topics.begin()->first, ""));
  app.m_current.m_HighlightWords = {"remedy"};
  app.m_current.m_nHtmlTopicIndex = 0;  // as a search hit is made current
  app.OpenView(kHtmlViewKind, suite::HtmlPageRequest{1, {}, app.m_current});
  // The search word becomes an anchor in the page, and the frame's address ends in that anchor so
  // that the page opens at the word.
  EXPECT_NE(Read(MetMad("Template.html")).find("<a name=remedy>"), std::string::npos);
  EXPECT_NE(Read(MetMad("frame.html")).find("src=Template.html#remedy "), std::string::npos);

  app.m_current.m_HighlightWords.clear();
  app.OpenView(kHtmlViewKind, suite::HtmlPageRequest{1, {}, app.m_current});
  // The blank directly after the file name is what counts: an address ending in "#" would not
  // match.
  EXPECT_NE(Read(MetMad("frame.html")).find("src=Template.html  "), std::string::npos);  // no empty anchor

  app.OpenView(kHtmlViewKind, suite::HtmlPageRequest{2, "Book List", {}});
  ASSERT_EQ(Views().size(), 3);
  EXPECT_EQ(ViewAt<suite::CMyBrowserView>(2)->Mode(), 2);
  EXPECT_EQ(Views()[2]->windowTitle(), "Book List");
  // The first view still reports mode 1, so a view keeps the mode it was opened with when a ready
  // page follows.
  EXPECT_EQ(ViewAt<suite::CMyBrowserView>(0)->Mode(), 1);
}

// Compare from the open dialog: the first two topics side by side, four at most, a section none of them has.
TEST_F(TopicPagesTest, ComparingTopicsSectionBySection) {
  // One topic is too few, which gives the first expected message. The next call repeats row 0 for
  // the second message and leaves five topics in the list, enough to go over the limit of four
  // later.
  AddRows(1);
  Dialog().OnCompare();
  AddRows(5);
  Dialog().OnCompare();
  ASSERT_EQ(Views().size(), 1);
  auto* view = ViewAt<suite::CHtmalcmpView>(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Views()[0]->windowTitle(), "Comparison");
  EXPECT_EQ(view->Sections().currentText(), "Mind");
  EXPECT_EQ(view->Topics().selectedItems().size(), 2);
  const std::string first = view->Topics().item(0)->text().toStdString();
  // Keeps what follows the first " : " of the entry: in "Alpha : Aconite" it is found at 5, and 5
  // + 3 = 8 is where "Aconite" begins.
  const std::string topic = first.substr(first.find(" : ") + 3);
  EXPECT_NE(Read(MetMad("Compare/1.html")).find(topic), std::string::npos) << topic;
  EXPECT_EQ(Read(MetMad("Compare/2.html")).find("not available"), std::string::npos);

  for (int row = 0; row < 4; ++row) view->Topics().item(row)->setSelected(true);
  view->OnOpenSection();
  // The four earlier rows are still selected, so this makes five and brings the last message.
  view->Topics().item(4)->setSelected(true);
  view->OnOpenSection();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Add Min of 2 Topics to Compare", "Remedy already selected.",
                                                        "Please select upto 4 Topics To Compare."}));
  Close(Views()[0]);
  EXPECT_TRUE(Dialog().isVisible());

  // Philosophy topics all have sections: a section none of them has is said so in both columns.
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  AddRows(2);
  Dialog().OnCompare();
  ASSERT_EQ(Views().size(), 1);
  view = ViewAt<suite::CHtmalcmpView>(0);
  // The name is put into the box by the test itself, so that neither topic has such a section.
  view->Sections().addItem("Nowhere");
  view->Sections().setCurrentText("Nowhere");
  view->OnOpenSection();
  for (const char* page : {"Compare/1.html", "Compare/2.html"})
    EXPECT_NE(Read(MetMad(page)).find("<font>Selected Section for this Remedy not available</font>"),
              std::string::npos);
  Close(Views()[0]);
  EXPECT_TRUE(Dialog().isVisible());
}

// A comparison keeps the books its topics came from: a favourite of another kind opened meanwhile makes that kind
// current, and Open Section still finds both materia medica topics.
TEST_F(TopicPagesTest, AComparisonKeepsItsTopicsWhenAnotherKindBecomesCurrent) {
  AddRows(2);
  Dialog().OnCompare();
  ASSERT_EQ(Views().size(), 1);
  auto* view = ViewAt<suite::CHtmalcmpView>(0);
  ASSERT_NE(view, nullptr);
  // The names are noted while materia medica is still current, to be looked for in the pages after
  // the switch.
  std::vector<std::string> topics;
  for (int row = 0; row < 2; ++row) {
    const std::string entry = view->Topics().item(row)->text().toStdString();
    topics.push_back(entry.substr(entry.find(" : ") + 3));
  }

  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenFavorite));
  suite::CFavoritesDlg& favorites = *app.MatMedHost()->FavoritesDialog();
  // Searches column 1 for the exact text, so the trailing blank of the topic name is needed.
  const QList<QTreeWidgetItem*> aphorisms = favorites.List().findItems("Aphorisms ", Qt::MatchExactly, 1);
  ASSERT_EQ(aphorisms.size(), 1);
  favorites.List().setCurrentItem(aphorisms[0]);
  aphorisms[0]->setSelected(true);
  favorites.OnOpen();
  // Without this change of kind the rest of the test would prove nothing.
  ASSERT_EQ(app.m_strKindName, "Philosophy");
  ASSERT_EQ(Views().size(), 2);

  view->OnOpenSection();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompter.Texts().empty()) << prompter.Texts().front();
  EXPECT_NE(Read(MetMad("Compare/1.html")).find(topics[0]), std::string::npos) << topics[0];
  EXPECT_NE(Read(MetMad("Compare/2.html")).find(topics[1]), std::string::npos) << topics[1];
  for (const char* page : {"Compare/1.html", "Compare/2.html"})
    EXPECT_EQ(Read(MetMad(page)).find("not available"), std::string::npos) << page;
}

// A page that cannot be written is reported and leaves no view; the other pages stay.
TEST_F(TopicPagesTest, AnUnwritablePageFolderGivesAMessageAndNoView) {
  const std::filesystem::path metMad = root.Root() / "MetMad";
  std::filesystem::rename(metMad, root.Root() / "MetMad.away");
  // A plain file now has the folder's name, so no page can be created beneath it.
  platform::AtomicWriteFile(metMad, std::string("not a folder"));
  AddRows(1);
  Dialog().OnOpenAll();
  QApplication::processEvents();
  std::filesystem::remove(metMad);
  std::filesystem::rename(root.Root() / "MetMad.away", metMad);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error Creating HTML File"});
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_TRUE(std::filesystem::exists(metMad / "Compare" / "frame.html"));
}

}  // namespace
}  // namespace folvane
