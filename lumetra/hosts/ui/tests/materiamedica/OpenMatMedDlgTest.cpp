// The open materia medica dialog and the section comparison view (kind 20), on the sample root or on a small
// book written for the test as the default book "Haverell".
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <set>

#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/Favorites.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SectionDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/Text.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

// Drives the open materia medica dialog through its host and checks what its lists show, which
// notices the scripted prompter records and which views open. Opening or comparing topics hides
// the dialog, and closing the view that came from it shows the same dialog again. The display type
// is set to Text around each test, so opened topics land among the text views the tests count.
// Tests that bring their own book write it before the dialog or the comparison view is opened,
// because both work on the loaded book tables. Comparisons are checked through the HTML pages they
// leave on disk.
platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

const std::string kBook = kDefaultMatMedTitle;
// Builds the text of a selected entry, with the blank that ends a topic title: Entry("Arn") is the
// book title followed by " : Arn ". Comparisons with list texts are exact, so that blank must
// stay.
std::string Entry(const std::string& topic) { return kBook + " : " + topic + " "; }

class OpenMatMedDlgTest : public MatMedUiTest {
 protected:
  void SetUp() override {
    MatMedUiTest::SetUp();
    displayType = Settings().GetString("Display", "Type", "NULL");
    // With Text as the type, opened topics are found in m_mapTextViews; with HTML they would be in
    // m_mapHtmlViews and the counts below would fail.
    Settings().WriteString("Display", "Type", "Text");
  }
  void TearDown() override {
    Settings().WriteString("Display", "Type", displayType);
    MatMedUiTest::TearDown();
  }

  // The empty remedy name opens the dialog without asking for one remedy. The check is an EXPECT
  // because the ASSERT macros need a function that returns void.
  COpenMatMedDlg& Dialog() {
    host->ShowOpenMatMedDlg("");
    COpenMatMedDlg* dialog = host->OpenMatMedDlg();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Writes the topics (title, text) as the only book, "Haverell", of a materia medica folder of the test's own.
  void UseTestBook(const std::vector<std::pair<std::string, std::string>>& topics) {
    // Remedy numbers are given in the order of the topics, starting at 1, so {"Acon", "Bell"}
    // become remedies 1 and 2.
    BookSource book{"Haverell", {}};
    int remedy = 1;
    for (const auto& [title, text] : topics) book.topics.push_back({title, "t", remedy++, text});
    WriteMatMedBooks(bookDir.Path(), {book});
    // The path has to point at the new folder before the names are loaded, or the tables would
    // still describe the sample root's books.
    app->m_szMatMedPath = bookDir.Path();
    app->Tables().LoadMatMedBookNames();
  }
  // Highlights the remedy and adds it to the selected list.
  static void AddRemedy(COpenMatMedDlg& d, const std::string& title) {
    // The list shows a title with a blank at its end, so an exact match needs it too. A failed
    // ASSERT here leaves this helper but not the calling test.
    const auto found = d.Remedies().findItems(QString::fromStdString(title + " "), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << title;
    d.Remedies().setCurrentItem(found[0]);
    d.OnAddToList();
  }
  // A list widget keeps its current row and its selected rows apart, so both are set for the row
  // the handlers are to work on.
  static void Highlight(COpenMatMedDlg& d, int row) {
    d.SelectedList().setCurrentRow(row);
    d.SelectedList().item(row)->setSelected(true);
  }
  // Reads one page of the last comparison. The next comparison writes to the same names, so a test
  // that needs the old content must keep the returned string.
  std::string ComparePage(const char* name) const {
    return platform::ReadFileText(app->m_szDataPath / "MetMad" / "Compare" / name);
  }

  // The display type found before the test, written back in TearDown.
  std::string displayType;
  platform::TempDir bookDir;
  platform::ScriptedPrompter prompter;
  // Runs a queued function in place of a modal dialog's own loop; the function's return value is
  // the dialog's result, so it must be queued before the call that opens the dialog.
  platform::ScriptedModalRunner modal;
};

// Source text of a topic with a single section: a line starting with # opens a section and gives
// its name.
const std::string kHeadOnly = "$HEAD]\n#Head\nAching head.\n";
const std::string kNoAnchors = "$PLAIN]\nA topic without any section.\n";
// Two sections, Mind and Relation. The name is repeated in the Mind text, so "Mind of PULS." on a
// page proves whose topic it holds.
std::string WithMind(const std::string& name) {
  return "$" + name + "]\n#Mind\nMind of " + name + ".\n#Relation\nRelated to others.\n";
}

TEST_F(OpenMatMedDlgTest, TakesTenEntriesRefusesTheEleventhAndTheSameText) {
  COpenMatMedDlg& d = Dialog();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.IsBookFirst());
  ASSERT_EQ(d.Books().count(), 1);
  EXPECT_EQ(d.Books().item(0)->text().toStdString(), kBook);
  EXPECT_EQ(d.RemediesGroup().title(), "Remedies [32]");
  EXPECT_FALSE(d.Button(1911)->isEnabled());  // Open All: nothing selected yet

  // Rows 0 to 9 fill the list to its limit of ten; row 10 is the eleventh and gives the notice
  // without being added.
  for (int row = 0; row < 11; ++row) {
    d.Remedies().setCurrentRow(row);
    d.OnAddToList();
  }
  EXPECT_EQ(d.Selected().Size(), 10u);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kTooManyTopics});
  // Removing the tenth entry makes room, so adding row 0 again is refused for its repeated text
  // and not for the limit. Nine entries remain.
  d.SelectedList().setCurrentRow(9);
  d.SelectedList().item(9)->setSelected(true);
  d.OnClear();
  d.Remedies().setCurrentRow(0);
  d.OnDblclkRemedies();
  // While books come first, a double click on a remedy adds it, and one on a book merely tells the
  // user which list to use.
  d.OnDblclkBooks();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{kTooManyTopics, kTopicAlreadySelected,
                                                        "Please double click the selected remedy."}));
  EXPECT_EQ(d.SelectedList().count(), 9);
  EXPECT_TRUE(d.Button(1917)->isEnabled());  // Compare

  // The dialog is held once: the target shows the same one again.
  d.hide();
  app->Workspace().Targets().Execute(kOpenMatMedDlgTarget, 0);
  EXPECT_EQ(host->OpenMatMedDlg(), &d);
  EXPECT_TRUE(d.isVisible());
}

TEST_F(OpenMatMedDlgTest, FiltersNarrowTheRemediesAndLabelTheirGroup) {
  // The loop has no break, so the last property of kingdom 1 is the one kept.
  int plantProperty = 0;
  for (const RemedyProperty& p : RemedyProperties())
    if (p.kingdom == 1) plantProperty = p.number;
  // The fake filters read chosen and drop by reference each time they run, so changing these
  // vectors later changes the next answer without registering again.
  std::vector<int> chosen = {plantProperty};
  std::vector<int> drop;
  platform::TargetRegistration drugFilter, plant, mineral;
  // Makes a filter answer that accepts at once. The selections pointer is captured by value
  // because the parameter is gone when the fake runs; with nullptr the property selections stay as
  // they came.
  const auto fake = [&](const std::vector<int>* selections) {
    return [&, selections](int, FilterDialogRun* const& run) {
      run->accepted = true;
      if (selections) run->propertySelections = *selections;
      run->dropRemedies = drop;
    };
  };
  drugFilter.Register(app->Workspace().Targets(), kRepDrugFilterTarget, fake(&chosen));
  plant.Register(app->Workspace().Targets(), RepKingdomFilterTarget(1), fake(nullptr));
  mineral.Register(app->Workspace().Targets(), RepKingdomFilterTarget(2), fake(nullptr));

  COpenMatMedDlg& d = Dialog();
  const int all = d.Remedies().count();
  // The expected counts come from the tables, not from the dialog. Each comparison adds 1 for a
  // remedy whose kingdom field matches.
  int plants = 0, minerals = 0;
  for (const RemedyTopicLine& line : BookRemedies(app->Tables().m_matMedTables, "Haverell", {0, 32})) {
    const std::string kingdom = app->Tables().m_mapFullProp.at(std::size_t(line.remedy)).fields[2];
    plants += kingdom == "Plant";
    minerals += kingdom == "Mineral";
  }
  // One plant is dropped further down and at least one has to remain, so two are needed; one
  // mineral is enough.
  ASSERT_GT(plants, 1);
  ASSERT_GT(minerals, 0);

  d.OnDrugFilter();
  EXPECT_EQ(d.RemediesGroup().title().toStdString(), RemediesCaption("Remedies", std::size_t(plants)));
  EXPECT_FALSE(d.IsBookFirst());
  EXPECT_TRUE(d.isVisible());
  // The filter has put remedies first, which swaps the roles: now a double click on a book adds
  // the entry and one on a remedy gives the notice.
  d.OnDblclkRemedies();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please double click the selected Materia Medica."});
  ASSERT_GE(d.Books().count(), 1);  // the books holding the remedy
  d.OnDblclkBooks();
  ASSERT_EQ(d.Selected().Size(), 1u);
  EXPECT_EQ(d.Selected().Entries()[0],
            d.Books().item(0)->text().toStdString() + " : " + d.Remedies().currentItem()->text().toStdString());

  drop = {BookRemedies(app->Tables().m_matMedTables, "Haverell", {0, 32}).front().remedy};  // a plant
  // The kingdom filter works on the remedies still listed and then takes out the dropped one: of 5
  // plants, 4 would stay. The caption changes to "Remedy List".
  d.OnKingdomFilter(KingdomFilter::plant);
  EXPECT_EQ(d.RemediesGroup().title().toStdString(), RemediesCaption("Remedy List", std::size_t(plants - 1)));
  EXPECT_EQ(d.FilterKingdom(), KingdomFilter::plant);
  EXPECT_FALSE(KingdomFilterOffered(d.FilterKingdom(), KingdomFilter::animal));

  // No mineral is left among the plants: the lists stay.
  drop.clear();
  prompter.Clear();
  d.OnKingdomFilter(KingdomFilter::mineral);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kNoFilteredRemedies});
  EXPECT_EQ(d.Remedies().count(), plants - 1);

  // Reset brings back all remedies and clears the kingdom, but the dialog stays in its
  // remedy-first order. The mineral filter then starts from the full list and finds the minerals
  // it missed before.
  d.OnResetFilter();
  EXPECT_EQ(d.Remedies().count(), all);
  EXPECT_EQ(d.FilterKingdom(), KingdomFilter::none);
  EXPECT_FALSE(d.IsBookFirst());
  d.OnKingdomFilter(KingdomFilter::mineral);
  EXPECT_EQ(d.RemediesGroup().title().toStdString(), RemediesCaption("Remedies", std::size_t(minerals)));

  // An accepted drug filter without a chosen property matches nothing, so the notice appears and
  // the minerals stay listed.
  chosen.clear();
  prompter.Clear();
  d.OnDrugFilter();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kNoFilteredRemedies});
  EXPECT_EQ(d.Remedies().count(), minerals);
}

TEST_F(OpenMatMedDlgTest, SectionsMenuAndCompareOverBodyPartSections) {
  // Cham has no section, Puls has two, and Acon and Bell share Head as their single one; the menu
  // and the comparison are tried on these differences.
  UseTestBook({{"Acon", kHeadOnly}, {"Bell", kHeadOnly}, {"Cham", kNoAnchors}, {"Puls", WithMind("PULS")}});
  COpenMatMedDlg& d = Dialog();
  EXPECT_EQ(d.Remedies().count(), 4);
  AddRemedy(d, "Cham");
  AddRemedy(d, "Puls");
  Highlight(d, 0);
  EXPECT_TRUE(d.SectionsMenuAnchors().empty());
  Highlight(d, 1);
  // The menu anchors keep the # and the section names drop it.
  EXPECT_EQ(d.SectionsMenuAnchors(), (std::vector<std::string>{"#Mind", "#Relation"}));
  EXPECT_EQ(d.TopicSections(), (std::vector<std::string>{"Mind", "Relation"}));
  EXPECT_TRUE(prompter.Texts().empty());
  std::string shown;
  // Queued first because OnSection opens the dialog modally. Rejecting it still leaves Puls as the
  // current topic.
  modal.Queue([&](QDialog& dialog) {
    shown = static_cast<CSectionDlg&>(dialog).SectionName().toStdString();
    return int(QDialog::Rejected);
  });
  d.OnSection("#Relation");
  EXPECT_EQ(shown, "Relation");
  EXPECT_EQ(app->m_currentTopic.m_strTopicName, "Puls ");

  d.OnClearAll();
  AddRemedy(d, "Acon");
  // One entry is too few, so a notice appears and no view is opened; with Bell added, the same
  // call succeeds.
  d.OnCompare();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Select two or more Remedies to Compare."});
  AddRemedy(d, "Bell");
  d.OnCompare();
  auto* view = app->Workspace().Views().FindAs<CHtmalcmpView>(kHtmalcmpView);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(view->Sections().currentText(), "Head");
  EXPECT_EQ(view->Topics().selectedItems().size(), 2);
  // Each compared topic has its own numbered page: Acon is in the first and Bell in the second.
  EXPECT_NE(ComparePage("1.html").find(">Acon </font>"), std::string::npos);
  EXPECT_NE(ComparePage("2.html").find(">Bell </font>"), std::string::npos);
  EXPECT_EQ(view->GetDocument()->Title(), CHtmalcmpView::kTitle);

  Close(view);
  EXPECT_TRUE(d.isVisible());
}

// Open and Compare of the dialog the menu shows, each twice on other remedies: every view shows its own topics.
TEST_F(OpenMatMedDlgTest, EachOpenAndEachComparisonShowsItsOwnTopics) {
  UseTestBook({{"Acon", WithMind("ACON")}, {"Bell", WithMind("BELL")}, {"Cocc", WithMind("COCC")},
               {"Puls", WithMind("PULS")}});
  // Goes through the menu command and real button clicks, so the wiring is tested along with the
  // handlers. Clear All comes first because the one dialog is used again and would keep the
  // remedies of the previous round.
  auto choose = [&](const std::vector<std::string>& remedies, int button) {
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kOpenMateriaMedica));
    COpenMatMedDlg* d = host->OpenMatMedDlg();
    ASSERT_NE(d, nullptr);
    d->Button(OpenMatMedForm::kClearAll)->click();
    for (const std::string& remedy : remedies) AddRemedy(*d, remedy);
    Highlight(*d, 0);
    d->Button(button)->click();
  };
  choose({"Acon"}, OpenMatMedForm::kOpen);
  choose({"Puls"}, OpenMatMedForm::kOpen);
  std::vector<std::string> titles;
  for (const QPointer<QWidget>& view : app->Workspace().Windows().m_mapTextViews)
    titles.push_back(platform::MdiChildFrame::Of(view.data())->windowTitle().toStdString());
  // Must be fatal, since the next lines index both titles.
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_TRUE(titles[0].ends_with("- Acon ")) << titles[0];
  EXPECT_TRUE(titles[1].ends_with("- Puls ")) << titles[1];

  choose({"Acon", "Bell"}, OpenMatMedForm::kCompare);
  choose({"Cocc", "Puls"}, OpenMatMedForm::kCompare);
  // A set of sets makes the check independent of the order in which the views are found and of the
  // row order in each.
  std::set<std::set<std::string>> compared;
  for (CHtmalcmpView* view : frame->findChildren<CHtmalcmpView*>()) {
    std::set<std::string> topics;
    for (int row = 0; row < view->Topics().count(); ++row)
      topics.insert(view->Topics().item(row)->text().toStdString());
    compared.insert(topics);
  }
  EXPECT_EQ(compared,
            (std::set<std::set<std::string>>{{Entry("Acon"), Entry("Bell")}, {Entry("Cocc"), Entry("Puls")}}));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

TEST_F(OpenMatMedDlgTest, SectionComparisonOfOneThreeAndFiveTopics) {
  UseTestBook({{"Arn", WithMind("ARN")},
               {"Bell", kHeadOnly},
               {"Cocc", WithMind("COCC")},
               {"Dros", WithMind("DROS")},
               {"Ergo", WithMind("ERGO")}});
  // Relation is passed twice but listed once, and the sorted sections put Mind in front, so two
  // sections remain and Mind is shown.
  app->Workspace().OpenView(kHtmalcmpView, TopicComparisonRequest{{Entry("Arn")}, {"Relation", "Mind", "Relation"}, {}});
  auto* view = app->Workspace().Views().FindAs<CHtmalcmpView>(kHtmalcmpView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Sections().count(), 2);
  EXPECT_EQ(view->Sections().currentText(), "Mind");
  EXPECT_NE(ComparePage("1.html").find("Mind of ARN."), std::string::npos);
  EXPECT_NE(ComparePage("2.html").find("Section for this Remedy not available"), std::string::npos);
  // Closed so that the next lookup by kind finds the new view and not this one.
  Close(view);

  app->Workspace().OpenView(
      kHtmalcmpView,
      TopicComparisonRequest{{Entry("Ergo"), Entry("Dros"), Entry("Cocc"), Entry("Bell"), Entry("Arn")}, {"Mind"}, {}});
  view = app->Workspace().Views().FindAs<CHtmalcmpView>(kHtmalcmpView);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Topics().item(0)->text().toStdString(), Entry("Arn"));  // the list is sorted
  // Arn is already selected when the view opens. Bell is passed over for want of a Mind section,
  // so Cocc moves up from third topic to page 2.
  for (int row : {1, 2}) view->Topics().item(row)->setSelected(true);     // Arn, Bell (no Mind), Cocc
  view->OnOpenSection();
  const std::string page1 = ComparePage("1.html"), page2 = ComparePage("2.html");
  EXPECT_NE(page1.find("Mind of ARN."), std::string::npos);
  EXPECT_EQ(page1.find("Bell"), std::string::npos);
  EXPECT_NE(page2.find("Mind of COCC."), std::string::npos);
  EXPECT_NE(page2.find("blow(0,1,1,2)"), std::string::npos);  // slot 2

  // Five topics exceed the limit of four: the notice appears and both pages keep the text read
  // before.
  for (int row = 0; row < 5; ++row) view->Topics().item(row)->setSelected(true);
  view->OnOpenSection();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please select upto 4 Topics To Compare."});
  EXPECT_EQ(ComparePage("1.html"), page1);
  EXPECT_EQ(ComparePage("2.html"), page2);
}

TEST_F(OpenMatMedDlgTest, OpensTheHighlightedEntryAndAddsFavoritesOnce) {
  const std::filesystem::path favorites = FavoritesPath(app->m_szDataPath);
  // The favorites file is changed below, so its content is kept here and written back once the
  // favorites part is done.
  const std::string saved = platform::ReadFileText(favorites);
  UseTestBook({{"Acon", WithMind("ACON")}, {"Puls", WithMind("PULS")}});
  COpenMatMedDlg& d = Dialog();
  AddRemedy(d, "Acon");
  AddRemedy(d, "Puls");
  Highlight(d, 1);
  d.OnFavorite();
  const std::string line = "Puls :" + kBook + ":T. Haverell:Materia Medica";
  EXPECT_NE(platform::ReadFileText(favorites).find(line + "\n"), std::string::npos);
  // The same line in capitals replaces the file, so the second attempt is recognized as a
  // duplicate only if letter case is ignored.
  platform::AtomicWriteFile(favorites, platform::AsciiUpperCopy(line) + "\n");
  d.OnFavorite();
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{" ' " + kBook + " '  with Puls  \n successfully added to your Favorites.",
                                      " ' " + kBook + " '  with Puls  \n is already added in Favorites."}));
  platform::AtomicWriteFile(favorites, saved);

  // Row 1 is still highlighted, so Puls is opened although Acon stands first in the list.
  d.OnOpen();
  EXPECT_FALSE(d.isVisible());
  ASSERT_EQ(app->Workspace().Windows().m_mapTextViews.size(), 1u);
  EXPECT_EQ(app->m_currentTopic.m_strTopicName, "Puls ");
  Close(app->Workspace().Windows().m_mapTextViews.back().data());
  EXPECT_TRUE(d.isVisible());
}

TEST_F(OpenMatMedDlgTest, ARemedyWithoutMateriaMedicaAsksForAnExtract) {
  std::vector<BookSelection> extracts;
  platform::TargetRegistration extract;
  extract.Register(app->Workspace().Targets(), kRemedyExtractTarget,
                   [&](int, const BookSelection& argument) { extracts.push_back(argument); });
  // The answer is queued first because the question is asked inside the call. No leaves the host
  // without a dialog, sets the refused flag and starts no extract.
  prompter.Queue(platform::PromptAnswer::No);
  host->ShowOpenMatMedDlg("Unknownremedy12345678");
  EXPECT_EQ(host->OpenMatMedDlg(), nullptr);
  EXPECT_TRUE(app->m_matMedViews.m_bOpenMatMedRefused);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{COpenMatMedDlg::kExtractQuestion});
  EXPECT_TRUE(extracts.empty());

  prompter.Queue(platform::PromptAnswer::Yes);
  host->ShowOpenMatMedDlg("Unknown");
  ASSERT_EQ(extracts.size(), 1u);
  // Yes hands the remedy name on as given, together with the Mind chapter as the place to extract
  // from.
  EXPECT_EQ(extracts[0].remedy, "Unknown");
  EXPECT_EQ(extracts[0].documentTitle, "Haverell->Mind");
  EXPECT_EQ(std::filesystem::path(extracts[0].chapterPath).filename(), "hvmind");

  // A remedy the default book holds is preselected.
  const std::string title = app->Tables().m_matMedTables.topics.begin()->second.topic;
  host->ShowOpenMatMedDlg(title);
  ASSERT_NE(host->OpenMatMedDlg(), nullptr);
  EXPECT_EQ(host->OpenMatMedDlg()->Remedies().currentItem()->text().toStdString(), title);
}

}  // namespace
