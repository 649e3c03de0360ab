// The Search Materia Medica dialog on the sample books, driven as a user would: F6, composing a query from the
// index words and the operator buttons, the word classes, a partial word, books, remedies and Search.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "MatMedUiFixture.h"
#include "controls/ListCtrlEx.h"
#include "suite/materiamedica/ui/BookListDlg.h"
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/materiamedica/ui/SearchMatMedDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/Profile.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;
namespace {

// Checks the search dialog on two footings. Tests that go through the host's targets or the
// frame's commands use the program's own engine and filters, so a search really opens a results
// view. Tests that call MakeDialog get the same dialog on stub services: a search is then only
// recorded in `started`, and the stub filters and related words give known answers. Both footings
// need the record size that SetUp copies from the settings into the app before an engine is built.
// Messages land in `prompter`, which gathers them over the whole test, so a comparison with the
// full list also proves that nothing else was reported.
class SearchMatMedDlgTest : public mmtest::MatMedUiTest {
 protected:
  // The base fixture comes first because it provides the `app` written to here. A missing key
  // reads as "0", the size with which the menu command later refuses to open the dialog.
  void SetUp() override {
    MatMedUiTest::SetUp();
    platform::ProfileFile settings(platform::SettingsFilePath());
    app->m_nMatRecSize = std::stoi(settings.GetString("IndexSize", "MatRecSize", "0"));
  }

  // A dialog whose Search hands its query to `started`; word forms add the plural the index holds, and the
  // related words of "fear" come from one entry.
  std::unique_ptr<CSearchMatMedDlg> MakeDialog() {
    auto engine = std::make_shared<CMatSrCls>(
        MatSearchSetup{app->m_szMatMedPath, app->m_nMatRecSize, app->Tables().m_matMedTables, {}});
    MmSearchServices services;
    // The word itself always comes first, followed by the longer and the shorter form if the index
    // holds them. For "pain" the candidates are "pains" and "pai".
    services.wordForms = [](const std::string& word, const std::function<bool(std::string_view)>& inIndex) {
      std::vector<std::string> forms{word};
      for (std::string form : {word + "s", word.substr(0, word.size() - 1)})
        if (inIndex(form)) forms.push_back(form);
      return forms;
    };
    // An empty optional means the word has no entry at all. The marks before and after the words
    // are part of the entry, and the dialog strips them when it sorts the words into classes.
    services.relatedLines = [](const std::string& word) -> std::optional<std::vector<std::string>> {
      if (word != "fear") return std::nullopt;
      return std::vector<std::string>{"!dread", "~fright", "terror", "panic**"};
    };
    services.startSearch = [this](const MmSearchChoice& choice) { started.push_back(choice); };
    // The plant filter passes the first two candidates, so it needs a list of at least two. The
    // other commands return a present but empty list, which stands for a filter that ran and
    // matched nothing.
    services.filter = [](int command, const std::vector<std::string>& candidates) {
      return command == CSearchMatMedDlg::kPlantFilter
                 ? std::optional<std::vector<std::string>>(
                       std::vector<std::string>(candidates.begin(), candidates.begin() + 2))
                 : std::optional<std::vector<std::string>>(std::vector<std::string>{});
    };
    // Refusing this one command keeps the fourth menu action disabled even when no filter is in
    // force.
    services.canFilter = [](int command) { return command != CSearchMatMedDlg::kMoreFilters; };
    auto dialog = std::make_unique<CSearchMatMedDlg>(engine, app->Tables().m_matMedTables, std::move(services));
    dialog->show();
    return dialog;
  }
  // Clears the field so that the new word replaces the old one, then sends real key events, so the
  // prefix lookup runs for each letter as it does for a user.
  static void Type(CSearchMatMedDlg& dialog, const QString& text) {
    dialog.SearchFor()->clear();
    QTest::keyClicks(dialog.SearchFor(), text);
  }

  platform::ScriptedPrompter prompter;
  // Holds one entry for each started search, oldest first. A reference to an entry may dangle once
  // another search is pushed.
  std::vector<MmSearchChoice> started;
};

// Runs the same target three times: without a plant filter, with one, and with an unusable record
// size. The dialog pointer is fetched again after each run, because the last run leaves the host
// with none.
TEST_F(SearchMatMedDlgTest, SearchMenuCommandOpensTheDialogOrReportsTheEngine) {
  ASSERT_TRUE(app->Workspace().Targets().Has(kSearchMatMedTarget));
  app->Workspace().Targets().Execute(kSearchMatMedTarget, cmd::kSearchMateriaMedica);
  CSearchMatMedDlg* dialog = host->SearchMatMedDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Search Materia Medica");
  // The list holds one page of the index, not all its words; the scroll bar moves that page.
  EXPECT_EQ(dialog->WordList()->count(), CMatSrCls::kWordListPage);
  EXPECT_EQ(dialog->RemedyCaption(), QString("Remedy List [%1]").arg(dialog->RemedyList()->count()));
  EXPECT_GT(dialog->RemedyList()->count(), 0);

  // The kingdom filters run through the program's filter dialogs; a plant filter that drops the first remedy.
  const QList<QAction*> filters = dialog->FilterMenu()->actions();
  EXPECT_FALSE(filters[0]->isEnabled());  // this fixture registers no plant filter dialog until below
  // The handler stands in for the filter dialog. It answers through the shared run object, marking
  // it accepted and naming the first remedy as the one to drop.
  platform::TargetRegistration plant;
  plant.Register(app->Workspace().Targets(), RepKingdomFilterTarget(1), [](int, FilterDialogRun* const& run) {
    run->accepted = true;
    run->dropRemedies = {run->resultRemedies.at(0)};
  });
  // The command is run again after the registration, and the action that was disabled above is now
  // enabled.
  app->Workspace().Targets().Execute(kSearchMatMedTarget, cmd::kSearchMateriaMedica);
  dialog = host->SearchMatMedDlg();
  const int all = dialog->RemedyList()->count();
  EXPECT_TRUE(dialog->FilterMenu()->actions()[0]->isEnabled());
  // The fourth action has its own target, which is not registered in this test, so the plant
  // handler does not enable it.
  EXPECT_FALSE(dialog->FilterMenu()->actions()[3]->isEnabled());
  dialog->OnFilter(CSearchMatMedDlg::kPlantFilter);
  EXPECT_LT(dialog->RemedyList()->count(), all);
  // Once a filter has been applied the other kingdom filters are shut off, so a second one cannot
  // be stacked on the shortened list.
  EXPECT_FALSE(dialog->FilterMenu()->actions()[1]->isEnabled());

  app->m_nMatRecSize = 0;  // the index cannot be read with it
  app->Workspace().Targets().Execute(kSearchMatMedTarget, cmd::kSearchMateriaMedica);
  // A failed start must not leave the earlier dialog reachable through the host.
  EXPECT_EQ(host->SearchMatMedDlg(), nullptr);
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_EQ(prompter.Texts().back(), "Insufficient Memory for pMatSrCls");
}

TEST_F(SearchMatMedDlgTest, SearchOpensTheResultsAndClosingThemShowsTheDialogAgain) {
  app->Workspace().Targets().Execute(kSearchMatMedTarget, cmd::kSearchMateriaMedica);
  CSearchMatMedDlg* dialog = host->SearchMatMedDlg();
  ASSERT_NE(dialog, nullptr);
  // Writes the query line directly, so no word has to be picked from the index list first.
  dialog->QueryEdit()->setText("thirst");
  dialog->accept();
  EXPECT_FALSE(dialog->isVisible());
  auto* view = app->Workspace().Views().FindAs<CSearchFV>(kSearchFV);
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->HitCount(), 0);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  app->Workspace().CloseView(kSearchFV);
  // Lets events queued by closing the view run before the dialog's visibility is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
}

// Two searches from the menu give two results views, each on its own words; a hit opened from the first, the
// printed rows of the second and the book list each open an HTML view on its own page.
TEST_F(SearchMatMedDlgTest, EachSearchAndEachPageItOpensShowsItsOwnRequest) {
  std::vector<CSearchFV*> results;
  for (const char* word : {"thirst", "worse"}) {
    ASSERT_TRUE(frame->ExecuteCommand(cmd::kSearchMateriaMedica));
    CSearchMatMedDlg* dialog = host->SearchMatMedDlg();
    ASSERT_NE(dialog, nullptr);
    dialog->QueryEdit()->setText(word);
    dialog->accept();
    // The lookup has to return the view just opened, not the first one of that kind; the ASSERT_NE
    // after the loop and the request checks rest on this.
    results.push_back(app->Workspace().Views().FindAs<CSearchFV>(kSearchFV));
    ASSERT_NE(results.back(), nullptr);
  }
  ASSERT_NE(results[0], results[1]);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string word = i == 0 ? "thirst" : "worse";
    EXPECT_EQ(results[i]->Request().query, word);
    EXPECT_TRUE(results[i]->TitleText().text().startsWith(QString::fromStdString(word))) << word;
    ASSERT_GT(results[i]->List().topLevelItemCount(), 0) << word;
  }

  platform::ProfileFile settings(platform::SettingsFilePath());
  // The setting is in force only while the hit is opened and is deleted right after the double
  // click, so that the hit opens as an HTML page.
  settings.WriteString("Display", "Type", "HTML");
  frame->MdiArea()->setActiveSubWindow(results[0]->GetParentFrame());
  controls::CListCtrlEx& hits = results[0]->List();
  const QRect row = hits.visualItemRect(hits.topLevelItem(0));
  // A plain click on the row goes before the double click, both at the middle of the row's visible
  // rectangle.
  QTest::mouseClick(hits.viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(hits.viewport(), Qt::LeftButton, {}, row.center());
  settings.DeleteKey("Display", "Type");
  // The second column holds the topic name, with which the opened page's title must end.
  const std::string topic = platform::FromQString(hits.topLevelItem(0)->text(1));
  // Print acts on the active window, so the second results view is brought forward first. Its
  // title below must therefore name "worse" and not "thirst".
  frame->MdiArea()->setActiveSubWindow(results[1]->GetParentFrame());
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kBookList));

  std::vector<std::pair<int, std::string>> pages;
  // The views are expected in the order they were opened: the hit, the printed rows, the book
  // list. The cast skips entries that are gone or are no browser view. Mode 1 marks the topic
  // page, mode 2 the two generated pages.
  for (const QPointer<QWidget>& w : app->Workspace().Windows().m_mapHtmlViews)
    if (auto* view = qobject_cast<CMyBrowserView*>(w.data()))
      pages.emplace_back(view->Mode(), view->GetDocument()->Title().toStdString());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].first, 1);
  EXPECT_TRUE(pages[0].second.ends_with("- " + topic)) << pages[0].second;
  EXPECT_EQ(pages[1], std::make_pair(2, std::string("MatMed Search Results of worse")));
  EXPECT_EQ(pages[2], std::make_pair(2, std::string("Book List")));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

TEST_F(SearchMatMedDlgTest, MoreFiltersKeepsTheRemediesOfTheChosenProperties) {
  platform::TargetRegistration properties;
  // Registered before the dialog opens, so the fourth action is enabled from the start, unlike in
  // the tests without this target.
  properties.Register(app->Workspace().Targets(), kRepDrugFilterTarget, [](int, FilterDialogRun* const& run) {
    run->accepted = true;
    run->propertySelections = {20};  // Plant
  });
  app->Workspace().Targets().Execute(kSearchMatMedTarget, cmd::kSearchMateriaMedica);
  CSearchMatMedDlg* dialog = host->SearchMatMedDlg();
  ASSERT_NE(dialog, nullptr);
  const int all = dialog->RemedyList()->count();
  ASSERT_TRUE(dialog->FilterMenu()->actions()[3]->isEnabled());
  dialog->OnFilter(CSearchMatMedDlg::kMoreFilters);
  const int plants = dialog->RemedyList()->count();
  // Both bounds matter: a filter that drops everything or one that changes nothing would fail.
  EXPECT_GT(plants, 0);
  EXPECT_LT(plants, all);
}

TEST_F(SearchMatMedDlgTest, BookListCommandShowsTheInstalledPage) {
  const std::filesystem::path compare = app->m_szDataPath / "MetMad" / "Compare";
  ASSERT_TRUE(app->Workspace().Targets().Execute(kBookListTarget, cmd::kBookList));
  // The command shows a copy: the installed page is written to SymStat.html, and both files must
  // then hold the same text.
  EXPECT_EQ(platform::ReadFileText(compare / "SymStat.html"), platform::ReadFileText(compare / "BookList.htm"));
  ASSERT_EQ(app->Workspace().Windows().m_mapHtmlViews.size(), 1u);
  auto* view = qobject_cast<CMyBrowserView*>(app->Workspace().Windows().m_mapHtmlViews.back().data());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Mode(), 2);

  // The page is kept in memory, removed for one failing call and written back before the results
  // are checked, so a failed expectation does not leave the data folder without it.
  const std::string page = platform::ReadFileText(compare / "BookList.htm");
  std::filesystem::remove(compare / "BookList.htm");
  app->Workspace().Targets().Execute(kBookListTarget, cmd::kBookList);
  platform::AtomicWriteFile(compare / "BookList.htm", page);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Cannot Open File"}));
  // The failed call must not open an empty view next to the first one.
  EXPECT_EQ(app->Workspace().Windows().m_mapHtmlViews.size(), 1u);
}

TEST_F(SearchMatMedDlgTest, QueryFromIndexWordsAndOperators) {
  auto dialog = MakeDialog();
  Type(*dialog, "anx");
  // Three letters are enough to bring the whole index word into the query, in lower case, while
  // the list shows it as the index spells it.
  EXPECT_EQ(dialog->QueryEdit()->text(), "anxiety");
  EXPECT_EQ(dialog->WordList()->item(0)->text(), "Anxiety");
  // The scroll bar counts in records, so its value equals the record at the top of the page.
  EXPECT_EQ(dialog->WordScroll()->value(), dialog->FirstRecord());
  // A word the index lacks stays in the query as typed, and Search says so instead of searching another word.
  // The message moves no control.
  dialog->show();
  // The layout has to settle before the positions are noted, or a late resize would look like a
  // shift caused by the message.
  QApplication::processEvents();
  const QRect query = dialog->QueryEdit()->geometry(), words = dialog->WordList()->geometry();
  Type(*dialog, "anxz");
  QApplication::processEvents();
  EXPECT_EQ(dialog->MessageLine(), "Oh No Match...");
  EXPECT_EQ(dialog->QueryEdit()->text(), "anxz");
  EXPECT_EQ(dialog->QueryEdit()->geometry(), query);
  EXPECT_EQ(dialog->WordList()->geometry(), words);
  // The message goes as soon as the typed word matches again.
  Type(*dialog, "anx");
  EXPECT_EQ(dialog->MessageLine(), "");
  Type(*dialog, "anxz");
  dialog->accept();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The word \"anxz\" is not in the index."});
  EXPECT_TRUE(started.empty());

  Type(*dialog, "anx");
  // An operator is added with a blank on each side and empties the search field. The next typed
  // word is then appended after "anxiety Ln " instead of replacing "anxiety".
  dialog->OnOperator("Ln");
  EXPECT_EQ(dialog->QueryEdit()->text(), "anxiety Ln ");
  EXPECT_TRUE(dialog->SearchFor()->text().isEmpty());
  Type(*dialog, "fear");
  EXPECT_EQ(dialog->QueryEdit()->text(), "anxiety Ln fear");
  dialog->OnOperator("Or");
  Type(*dialog, "anx");  // the prefix finder writes the word; choosing it again is refused
  dialog->OnOperator("Or");
  EXPECT_EQ(dialog->MessageLine(), "Same Word...");

  // Paging keeps inside the index.
  dialog->ShowPage(0);
  dialog->ScrollWords(-15);
  EXPECT_EQ(dialog->FirstRecord(), 0);
  dialog->ScrollWords(15);
  EXPECT_EQ(dialog->FirstRecord(), 15);
}

TEST_F(SearchMatMedDlgTest, SearchPreparesTheQueryAndHidesTheDialog) {
  auto dialog = MakeDialog();
  // A query that ends in an operator is answered in the dialog's message line, an empty one
  // through the prompter. The exact comparison below shows that the first case did not prompt as
  // well.
  dialog->QueryEdit()->setText("Fear Ln");
  dialog->accept();
  EXPECT_EQ(dialog->MessageLine(), "Word missing...");
  dialog->QueryEdit()->clear();
  dialog->accept();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Select the Query"}));
  EXPECT_TRUE(started.empty());

  // Two remedies restrict the hits, Adv gives every hit.
  dialog->OnAddRemedy();
  EXPECT_EQ(prompter.Texts().back(), "Select the Drug to add");
  for (int row : {0, 1}) {
    dialog->RemedyList()->setCurrentRow(row);
    dialog->OnAddRemedy();
  }
  // Row 1 is still current, so this tries to add the same remedy again; the caption stays at 2.
  dialog->OnAddRemedy();  // once each
  EXPECT_TRUE(dialog->AddDrugs()->isChecked());
  EXPECT_EQ(dialog->SelectedCaption(), "Selected Drugs [2]");
  dialog->AdvButton()->setChecked(true);

  // Uneven blanks and mixed case are evened out: "Fear  ln   Anxiety" becomes "fear* ln anxiety*".
  // Each word gains a star, while the operator is recognised in lower case and gets none.
  QTest::keyClicks(dialog->QueryEdit(), "Fear  ln   Anxiety");
  dialog->accept();
  ASSERT_EQ(started.size(), 1u);
  // Refers into `started`, so it is read only before the second search below adds an entry.
  const MmSearchChoice& choice = started[0];
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(choice.query.searchText, "fear* ln anxiety*");
  EXPECT_EQ(choice.query.words, (std::vector<std::string>{"fear*", "anxiety*"}));
  // The expansions begin with the bare word; the star belongs only to the search text and the word
  // list.
  EXPECT_EQ(choice.query.expansions.at(0).at(0), "fear");
  EXPECT_EQ(choice.remedyNames,
            (std::vector<std::string>{platform::FromQString(dialog->RemedyList()->item(0)->text()),
                                      platform::FromQString(dialog->RemedyList()->item(1)->text())}));
  EXPECT_FALSE(choice.quick);
  EXPECT_EQ(choice.filterMode, 1);
  // No books were chosen, so all books of the table go into the search.
  EXPECT_EQ(choice.bookFiles.size(), app->Tables().m_matMedTables.books.size());

  // Shown again: the classes start from Normal; related words of the Vital and Rest classes.
  dialog->show();
  // Ticking a special class unticks Normal, so the two do not apply together.
  dialog->ClassBox(MmClassBox::Vital)->click();
  dialog->ClassBox(MmClassBox::Rest)->click();
  EXPECT_FALSE(dialog->ClassBox(MmClassBox::Normal)->isChecked());
  dialog->QueryEdit()->setText("fear");
  dialog->accept();
  ASSERT_EQ(started.size(), 2u);
  // From the entry of "fear" the ticked classes take "!dread" and the unmarked "terror". "~fright"
  // and "panic**" belong to classes that are not ticked and stay out.
  EXPECT_EQ(started[1].query.expansions[0], (std::vector<std::string>{"fear", "dread", "terror"}));
  dialog->show();
  EXPECT_TRUE(dialog->ClassBox(MmClassBox::Normal)->isChecked());
  EXPECT_FALSE(dialog->ClassBox(MmClassBox::Vital)->isChecked());
}

// In partial mode the word list gives way to a list of index words with the typed beginning, and
// the rows selected there become the word's expansions.
TEST_F(SearchMatMedDlgTest, PartialWordTakesTheChosenForms) {
  auto dialog = MakeDialog();
  dialog->OnPartial();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Select the Word"}));
  Type(*dialog, "pain");
  // The expected line is built before the call, from the query as the prefix lookup left it,
  // because OnPartial itself adds the star.
  const QString line = dialog->QueryEdit()->text() + "*";
  dialog->OnPartial();
  EXPECT_TRUE(dialog->PartialList()->isVisible());
  EXPECT_FALSE(dialog->WordList()->isVisible());
  EXPECT_EQ(dialog->QueryEdit()->text(), line);
  // The chosen forms are taken as they stand, so Exact is set and both Normal and the options
  // button are locked until the query is reset.
  EXPECT_TRUE(dialog->ClassBox(MmClassBox::Exact)->isChecked());
  EXPECT_FALSE(dialog->ClassBox(MmClassBox::Normal)->isEnabled());
  EXPECT_FALSE(dialog->SearchOptionsButton()->isEnabled());
  ASSERT_GE(dialog->PartialList()->count(), 2);
  for (int i = 0; i < dialog->PartialList()->count(); ++i)
    EXPECT_TRUE(dialog->PartialList()->item(i)->text().startsWith("pain"));
  // Drops whatever selection the list opened with, so that only the two rows picked here can reach
  // the search.
  dialog->PartialList()->clearSelection();
  std::vector<std::string> chosen;
  for (int i = 0; i < 2; ++i) {
    dialog->PartialList()->item(i)->setSelected(true);
    chosen.push_back(platform::FromQString(dialog->PartialList()->item(i)->text()));
  }
  dialog->accept();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].query.searchText, platform::FromQString(line));
  EXPECT_EQ(started[0].query.expansions[0], chosen);
  EXPECT_EQ(dialog->QueryEdit()->text() + "*", line);  // the "*" goes when the search starts

  dialog->show();
  Type(*dialog, "pa");
  // Reset must undo all of it: the query text, the locked classes and the page position.
  dialog->OnResetQuery();
  EXPECT_TRUE(dialog->QueryEdit()->text().isEmpty());
  EXPECT_TRUE(dialog->ClassBox(MmClassBox::Normal)->isEnabled());
  EXPECT_EQ(dialog->FirstRecord(), 0);
}

TEST_F(SearchMatMedDlgTest, BooksAndSearchOptionsThroughTheirDialogs) {
  platform::ScriptedModalRunner runner;
  auto dialog = MakeDialog();
  // A handler has to be queued before the call that opens its dialog. The cast to a reference
  // throws if another dialog turns up.
  runner.Queue([](QDialog& d) {
    auto& books = dynamic_cast<CBookListDlg&>(d);
    books.TopicList()->setCurrentRow(0);
    books.OnChoose();
    books.OnAccept();
    return d.result();
  });
  dialog->OnBooks();
  // With no query this only prompts and opens no dialog, so it uses up no queued handler.
  dialog->OnSearchOptions();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please select Word(s) from Word List for More Options"}));

  runner.Queue([](QDialog& d) {
    auto& options = dynamic_cast<CMoreSearchOptionsDlg&>(d);
    options.RelatedList()->setCurrentRow(0);
    options.OnAdd();
    options.accept();
    return int(QDialog::Accepted);
  });
  dialog->QueryEdit()->setText("Fear Ln Anxiety");
  // Accepting the options dialog starts the search itself; accept is not called on the search
  // dialog here.
  dialog->OnSearchOptions();
  ASSERT_EQ(started.size(), 1u);
  const MmSearchChoice& choice = started[0];
  EXPECT_EQ(choice.filterMode, 0);
  EXPECT_EQ(choice.chosenTopics.size(), 1u);
  EXPECT_EQ(choice.query.searchText, "fear* ln anxiety*");
  // The query line keeps the user's spelling for display, next to the evened-out search text.
  EXPECT_EQ(choice.query.queryLine, "Fear Ln Anxiety");
  // Row 0 of the related words is "dread", added to the first word. "anxiety" has no entry in the
  // stub and keeps only itself.
  EXPECT_EQ(choice.query.expansions, (std::vector<std::vector<std::string>>{{"fear", "dread"}, {"anxiety"}}));
}

TEST_F(SearchMatMedDlgTest, RemedyFiltersAndTheSelectedList) {
  auto dialog = MakeDialog();
  const int all = dialog->RemedyList()->count();
  const QList<QAction*> filters = dialog->FilterMenu()->actions();
  // An empty result is treated as a refusal: the user is told, and the list keeps all its remedies
  // instead of going blank.
  dialog->OnFilter(CSearchMatMedDlg::kMineralFilter);  // nothing passes
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Selected combination does not have any remedies"}));
  EXPECT_EQ(dialog->RemedyList()->count(), all);
  dialog->OnFilter(CSearchMatMedDlg::kPlantFilter);
  EXPECT_EQ(dialog->RemedyCaption(), "Remedy List [2]");
  EXPECT_TRUE(filters[0]->isEnabled());
  // The filter in use stays enabled while the others wait for OnResetFilters.
  EXPECT_FALSE(filters[1]->isEnabled());
  EXPECT_FALSE(filters[2]->isEnabled());
  EXPECT_FALSE(filters[3]->isEnabled());  // no dialog for it in the program
  dialog->OnResetFilters();
  EXPECT_EQ(dialog->RemedyList()->count(), all);
  EXPECT_TRUE(filters[1]->isEnabled());

  // Searches for the first four letters of the last remedy. Another remedy may begin the same way,
  // so only the beginning of the found row is compared.
  dialog->RemedyFinder()->setText(dialog->RemedyList()->item(all - 1)->text().left(4));
  dialog->OnFindRemedy(dialog->RemedyFinder()->text());
  EXPECT_TRUE(dialog->RemedyList()->currentItem()->text().startsWith(dialog->RemedyFinder()->text()));
  dialog->OnAddAllRemedies();
  EXPECT_EQ(dialog->SelectedRemedies()->count(), all);
  // Adding all remedies leaves no current row in the selected list, so a single delete has nothing
  // to act on and prompts.
  dialog->OnDeleteRemedy();
  EXPECT_EQ(prompter.Texts().back(), "Select the Drug to Remove");
  dialog->SelectedRemedies()->setCurrentRow(0);
  dialog->OnRemoveAllRemedies();
  EXPECT_EQ(dialog->SelectedRemedies()->count(), 0);
  // Emptying the list also clears the check box that adding a remedy had set.
  EXPECT_FALSE(dialog->AddDrugs()->isChecked());
  EXPECT_EQ(dialog->SelectedCaption(), "Selected Drugs [0]");
}

}  // namespace
}  // namespace lumetra
