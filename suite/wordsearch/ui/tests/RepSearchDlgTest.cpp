// The Repertory Search dialog on the sample index: composing with the word list and the operator buttons,
// the checks, the partial list, and the search handed to the results view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QTest>
#include <set>

#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/ui/RepSearchDlg.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "suite/wordsearch/ui/tests/FakeRepSearchHost.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"

namespace {

using namespace suite;

// Keeps the requests instead of opening a results view. The settings file lies in a temporary
// folder of its own, so one test's settings cannot reach another. Tests declare it before the
// dialog, which holds on to it and so has to be destroyed first.
class FakeLauncher : public RepSearchLauncher {
 public:
  std::filesystem::path DataRoot() const override { return suite::testing::SampleRoot(); }
  std::filesystem::path SettingsFile() const override { return tmp / "LumetraD.ini"; }
  void StartSearch(RepSearchRequest request) override { requests.push_back(std::move(request)); }

  platform::TempDir tmp;
  std::vector<RepSearchRequest> requests;
};

// Builds a new engine at each call, because the dialog takes ownership of its engine and the
// result list belongs to one engine.
std::unique_ptr<CRepSrCls> Engine() {
  return std::make_unique<CRepSrCls>(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
}

// The cast is unchecked, so the id must be that of a button. As with a real click, nothing happens
// when the button is disabled.
void Click(CRepSearchDlg& dialog, int id) { static_cast<QAbstractButton*>(dialog.Control(id))->click(); }

// Types a word's beginning into the search word box, as the user would.
void TypeWord(CRepSearchDlg& dialog, const std::string& word) {
  // The box is emptied first, then the keys arrive one by one, so the dialog's matching runs after
  // each letter.
  dialog.SearchWordEdit().clear();
  QTest::keyClicks(&dialog.SearchWordEdit(), QString::fromStdString(word));
}

// A set of file and rubric pairs leaves out order and repeats, so two searches compare equal when
// they found the same rubrics.
std::set<std::pair<int, int>> Hits(const CRepSrCls& engine) {
  std::set<std::pair<int, int>> hits;
  for (int i = 0; i < engine.ResultCount(); ++i) hits.insert({engine.Result(i).file, engine.Result(i).rubric});
  return hits;
}

TEST(RepSearchDlg, ComposedQueryFindsWhatTheTypedQueryFinds) {
  platform::ScriptedPrompter prompter;
  FakeLauncher launcher;
  CRepSearchDlg dialog(Engine(), launcher);
  dialog.show();
  const QStringList words = static_cast<QStringListModel*>(dialog.WordList().model())->stringList();
  // Rows 3 and 17 are used below, so the list must be longer than that.
  ASSERT_GT(words.size(), 20);
  const std::string first = words[3].toStdString(), second = words[17].toStdString();

  TypeWord(dialog, platform::AsciiLowerCopy(first.substr(0, 3)));
  // Typing moves the list to a matching word and puts that word in the query. An earlier word may
  // share the three letters, so the check reads the current row, and TakeWord(3) then picks the
  // intended word.
  EXPECT_EQ(dialog.QueryEdit().text().toStdString(), words[dialog.WordList().currentIndex().row()].toStdString());
  dialog.TakeWord(3);
  Click(dialog, CRepSearchDlg::kOr);
  Click(dialog, CRepSearchDlg::kOr);  // exchanged, not doubled
  TypeWord(dialog, second);
  // One "Or" remains after two clicks, and the word typed after it joins the query without
  // replacing the first.
  EXPECT_EQ(dialog.QueryEdit().text().toStdString(), first + " Or " + second);
  Click(dialog, CRepSearchDlg::kSearch);
  ASSERT_EQ(launcher.requests.size(), 1u);
  EXPECT_TRUE(dialog.isHidden());

  // The results view lists what the same query typed into the Internal Search language finds.
  suite::testing::FakeRepSearchHost host;
  host.request = launcher.requests[0];
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  ASSERT_NE(view.Engine(), nullptr);
  auto engine = Engine();
  // The widener counts a word as known when the lookup returns 1. The callback holds a reference
  // to engine, which therefore has to live as long as the widener is used.
  WordWidener widener([&](std::string_view w) { return engine->LookupWord(0, w) == 1; }, {},
                      suite::testing::SampleRoot());
  ParseOutcome typed = ParseRepQuery(first + " or " + second, {}, widener);
  ASSERT_TRUE(typed.ok);
  RunRepQuery(*engine, GroupRows(typed.query), {}, true);
  // Without this check two empty results would also compare equal below.
  EXPECT_GT(engine->ResultCount(), 0);
  EXPECT_EQ(Hits(*view.Engine()), Hits(*engine));
}

TEST(RepSearchDlg, RefusesIncompleteQueriesAndUnknownWords) {
  platform::ScriptedPrompter prompter;
  FakeLauncher launcher;
  CRepSearchDlg dialog(Engine(), launcher);
  dialog.show();
  struct Case {
    const char* query;
    // In turn: the same word twice, which must be noticed although the case differs; an operator
    // with no word after it; and two words with no operator between them.
    const char* status;
  } cases[] = {{"Pain And pain", "Same Word..."}, {"Pain And", "Word missing..."}, {"Pain Head", "Word missing..."}};
  for (const Case& c : cases) {
    dialog.QueryEdit().setText(c.query);
    dialog.OnOK();
    EXPECT_EQ(dialog.StatusText(), c.status) << c.query;
  }
  dialog.QueryEdit().clear();
  dialog.OnOK();
  // An empty query is refused with a message box, unlike the cases above, which use the status
  // line. None of the refusals may start a search.
  EXPECT_EQ(prompter.Texts().back(), "Please select the word(s) to search");
  EXPECT_TRUE(launcher.requests.empty());

  for (const char* unknown : {"zzzq", "1ab"}) {
    TypeWord(dialog, unknown);
    EXPECT_EQ(dialog.StatusText(), "Oh No Match...") << unknown;
  }
}

TEST(RepSearchDlg, PartialPicksBecomeTheWordsAlternatives) {
  platform::ScriptedPrompter prompter;
  FakeLauncher launcher;
  CRepSearchDlg dialog(Engine(), launcher);
  dialog.show();
  const QStringList words = static_cast<QStringListModel*>(dialog.WordList().model())->stringList();
  const std::string word = words[0].toStdString();
  TypeWord(dialog, word);
  Click(dialog, CRepSearchDlg::kPartial);
  ASSERT_GT(dialog.PartialList().count(), 0);
  // Partial matches go by the first four letters, or by the whole word when it is shorter, because
  // substr stops at the end.
  for (int i = 0; i < dialog.PartialList().count(); ++i)
    EXPECT_TRUE(platform::StartsWithNoCase(dialog.PartialList().item(i)->text().toStdString(),
                                           platform::AsciiLowerCopy(word.substr(0, 4))));
  // Choosing partial words switches the search to exact and locks the Normal option, as the user
  // now picks the alternatives by hand.
  EXPECT_TRUE(dialog.Options().exact);
  EXPECT_FALSE(dialog.Control(CRepSearchDlg::kNormal)->isEnabled());
  for (int i = 0; i < dialog.PartialList().count(); ++i) dialog.PartialList().item(i)->setSelected(true);
  Click(dialog, CRepSearchDlg::kSearch);
  ASSERT_EQ(launcher.requests.size(), 1u);
  const ParsedQuery& q = launcher.requests[0].query;
  ASSERT_EQ(q.strWord.size(), 1u);
  // The query keeps one word, marked with a star, and the picked words stand at the same index in
  // strParWords.
  EXPECT_EQ(q.strWord[0], platform::AsciiLowerCopy(word) + "*");
  // At most ten picks are kept: with 14 selected lines ten go into the query, with six all six do.
  // The cast gives both sides the same type, int.
  EXPECT_EQ(int(q.strParWords[0].size()), std::min(dialog.PartialList().count(), 10));
}

TEST(RepSearchDlg, QueryFromTheSettingsRunsOnceUnwidened) {
  platform::ScriptedPrompter prompter;
  FakeLauncher launcher;
  {
    // The inner block ends this object before the dialog is made, so the settings are in place by
    // then and no second writer is left on the file.
    platform::ProfileFile ini(launcher.SettingsFile());
    ini.WriteString("LumetraSearch", "FromFolvane", "TRUE");
    ini.WriteString("LumetraSearch", "Word", "Fear Or Grief");
  }
  CRepSearchDlg dialog(Engine(), launcher);
  dialog.show();
  // The typed query must lose to the one in the settings: the request holds "fear" and "grief" in
  // lower case, with no trace of "Anxiety" and no added words.
  dialog.QueryEdit().setText("Anxiety");
  dialog.OnOK();
  ASSERT_EQ(launcher.requests.size(), 1u);
  EXPECT_EQ(launcher.requests[0].query.strWord, (std::vector<std::string>{"fear", "grief"}));
  // The flag is cleared in the file once used, so the stored query does not come back at the next
  // search.
  EXPECT_EQ(platform::ProfileFile(launcher.SettingsFile()).GetString("LumetraSearch", "FromFolvane"), "FALSE");
}

// Statistics shows the hits of each word in each repertory; when a repertory's postings cannot be read the
// count is not shown but reported "Not successful", after the engine's own message.
TEST(RepSearchDlg, StatisticsOfACountThatFailedIsNotSuccessful) {
  platform::TempDir damaged;
  // The sample root is shared by the whole test program, so the index file is removed from a
  // private copy. Its name is compared without regard to case, since the data set may spell it
  // either way.
  std::filesystem::copy(suite::testing::SampleRoot(), damaged / "root", std::filesystem::copy_options::recursive);
  for (const auto& file : std::filesystem::directory_iterator(damaged / "root" / "repdata"))
    if (platform::EqualsNoCase(file.path().filename().string(), "mervale.idx")) std::filesystem::remove(file.path());
  // The undamaged run comes first and shows that the same query does open the statistics, so the
  // failure in the second run is due to the removed file.
  for (bool postingsMissing : {false, true}) {
    SCOPED_TRACE(postingsMissing);
    platform::ScriptedPrompter prompter;
    // Stands in for running a modal dialog, which would otherwise block the click; it notes the
    // class of each dialog it was asked to run.
    platform::ScriptedModalRunner runner;
    FakeLauncher launcher;
    const std::filesystem::path root = postingsMissing ? damaged / "root" : suite::testing::SampleRoot();
    CRepSearchDlg dialog(std::make_unique<CRepSrCls>(root, suite::testing::SampleRecSize()), launcher);
    dialog.show();
    dialog.QueryEdit().setText("Anxiety And Fear");
    Click(dialog, CRepSearchDlg::kStatistics);
    if (postingsMissing) {
      // No run at all means the statistics dialog was not even opened, so the user sees no partial
      // count.
      EXPECT_EQ(runner.Runs(), 0);
      EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Eror Opening File *.idx", "Not successful"}));
    } else {
      EXPECT_EQ(runner.ClassNames(), std::vector<QString>{"suite::CStatisticsDlg"});
      EXPECT_TRUE(prompter.Texts().empty());
    }
  }
}

}  // namespace
