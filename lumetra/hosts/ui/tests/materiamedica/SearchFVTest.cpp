// The materia medica search results view on the sample library: Quick pages, the Adv worker, the remedy
// filter, opening and printing hits, and the dialog shown again when the view closes.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "controls/ListCtrlEx.h"
#include "controls/MyScroll.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/SaveRep.h"
#include "suite/materiamedica/ui/SaveRepSheet.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/materiamedica/ui/SelectWordsDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

// Opens the search results view through its target with a hand-built request and checks rows,
// title, paging and notices. In Quick mode the view holds one page of hits at a time and a pager
// moves through them; in Adv mode a worker fills the list and a cache with all hits, which the
// remedy filter then works on. Tests must wait for the worker before they read Adv rows. Closing
// the view calls the request's function for showing the starting dialog, except after a run over
// selected words.
class SearchFVTest : public MatMedUiTest {
 protected:
  void SetUp() override {
    MatMedUiTest::SetUp();
    // The record size is read from the settings after the base SetUp and before a test opens a
    // search; a missing key gives 0.
    app->m_nMatRecSize =
        std::stoi(platform::ProfileFile(platform::SettingsFilePath()).GetString("IndexSize", "MatRecSize", "0"));
  }

  // Joins words and operators into the query text: {"open", "air"} with {"Adj", ""} gives "open
  // Adj air". There is one operator per word, the last one empty, and at least one word is
  // required. The query is built before the vectors are moved from.
  static MmSearchRequest Request(std::vector<std::string> words, std::vector<std::string> operators, bool quick) {
    MmSearchRequest r;
    r.query = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) r.query += " " + operators[i - 1] + " " + words[i];
    r.words = std::move(words);
    r.operators = std::move(operators);
    r.quick = quick;
    return r;
  }
  CSearchFV* Open(const MmSearchRequest& request) {
    app->Workspace().Targets().Execute(kMmSearchResultsTarget, 0, request);
    return app->Workspace().Views().FindAs<CSearchFV>(kSearchFV);
  }
  // The worker must be done before rows or cache are compared. A failure here ends the helper, not
  // the test.
  static void WaitForRows(CSearchFV& view) {
    ASSERT_TRUE(Until([&view] { return !view.WorkerRunning(); }));
  }
  // Puts the four columns of each row into one string, in the same order as Text does for a cache
  // entry, so that list and cache can be compared directly.
  static std::vector<std::string> RowTexts(const CSearchFV& view) {
    std::vector<std::string> rows;
    for (int r = 0; r < view.List().topLevelItemCount(); ++r) {
      const QTreeWidgetItem* item = view.List().topLevelItem(r);
      rows.push_back(
          platform::FromQString(item->text(0) + "|" + item->text(1) + "|" + item->text(2) + "|" + item->text(3)));
    }
    return rows;
  }
  static std::string Text(const SearchResultEntry& e) {
    return e.excerpt + "|" + e.remedy + "|" + e.topic + "|" + e.book;
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(SearchFVTest, QuickModePagesThroughTheHits) {
  CSearchFV* view = Open(Request({"worse"}, {""}, true));
  ASSERT_NE(view, nullptr);
  const int hits = view->HitCount();
  const int page = view->Pager()->PageSize();
  // More than two pages are needed so that the jump to the end lands well away from the first
  // page.
  ASSERT_GT(hits, 2 * page);
  EXPECT_EQ(view->TitleText().text(), QString("worse (%1)").arg(hits));
  EXPECT_EQ(view->List().topLevelItemCount(), page);
  // The page is as long as the list is high, and the found text takes the width the other columns leave.
  const QTreeWidget& list = view->List();
  // The page must at least fill the visible height: 500 pixels with rows of 16 would ask for 31
  // rows or more.
  EXPECT_GE(page, list.viewport()->height() / list.visualItemRect(list.topLevelItem(0)).height());
  EXPECT_GE(list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2) + list.columnWidth(3),
            list.viewport()->width());
  EXPECT_FALSE(view->ScrollBar().isHidden());
  EXPECT_TRUE(view->RemedyButton().isHidden());
  // The reference field counts hits from 1, while the pager's start counts from 0.
  EXPECT_EQ(view->RefText().text(), "1");
  EXPECT_EQ(view->HighlightWords(), std::vector<std::string>{"worse"});
  for (const std::string& row : RowTexts(*view))
    EXPECT_NE(platform::AsciiLowerCopy(row).find("worse"), std::string::npos);

  // Up on the first row of the first page: the notice, the page stays; a following Down still works.
  view->OnPageKey(Qt::Key_Up);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kMmStartReached});
  EXPECT_EQ(view->Pager()->Start(), 0);
  view->OnPageKey(Qt::Key_Down);
  EXPECT_EQ(view->RefText().text(), "2");

  // Down on the last row of the last page moves on one hit; the end stays at the hit count.
  view->OnPageKey(Qt::Key_End);
  // The last page is a full one. With 100 hits and a page of 30 it starts at 70; one more Down
  // moves the start to 71, the end stays at 100 and 29 rows are left.
  EXPECT_EQ(view->Pager()->Start(), hits - page);
  EXPECT_EQ(view->RefText().text(), QString::number(hits));
  view->OnPageKey(Qt::Key_Down);
  EXPECT_EQ(view->Pager()->Start(), hits - page + 1);
  EXPECT_EQ(view->Pager()->End(), hits);
  EXPECT_EQ(view->List().topLevelItemCount(), page - 1);

  // The remedy filter is an Adv mode feature.
  view->OnShowRemedyResults();
  EXPECT_EQ(prompter.Texts().back(), kMmAdvancedOnly);
}

TEST_F(SearchFVTest, FewerHitsThanAPageKeepOnePage) {
  MmSearchRequest request = Request({"worse"}, {""}, true);
  // Narrowed to one book and one remedy so that the hits fit on a single page.
  request.bookFiles = {"Haverell.idx"};
  request.bookNumbers = {0};
  request.remedyNames = {"Aconitum napellus"};
  CSearchFV* view = Open(request);
  ASSERT_NE(view, nullptr);
  const int hits = view->HitCount();
  ASSERT_GT(hits, 0);
  ASSERT_LT(hits, view->Pager()->PageSize());
  EXPECT_TRUE(view->ScrollBar().isHidden());
  const std::vector<std::string> rows = RowTexts(*view);
  EXPECT_EQ(int(rows.size()), hits);
  // With a single page there is nowhere to go, so each of these keys must leave the rows as they
  // are.
  for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp}) {
    view->OnPageKey(key);
    EXPECT_EQ(RowTexts(*view), rows) << key;
  }
  for (const std::string& row : rows) EXPECT_NE(row.find("|Aconitum napellus"), std::string::npos) << row;
}

TEST_F(SearchFVTest, AdvRowsEqualTheQuickPagesAndFilterByRemedy) {
  CSearchFV* quick = Open(Request({"open", "air"}, {"Adj", ""}, true));
  ASSERT_NE(quick, nullptr);
  std::vector<std::string> paged;
  for (;;) {
    const std::vector<std::string> rows = RowTexts(*quick);
    // The rows of hits not taken yet.
    for (int hit = int(paged.size()); hit < quick->Pager()->End(); ++hit)
      paged.push_back(rows[std::size_t(hit - quick->Pager()->Start())]);
    if (quick->Pager()->End() == quick->HitCount()) break;
    quick->OnPageKey(Qt::Key_PageDown);
  }
  // The lookup goes by view kind, so the Quick view is closed before the Adv view is opened.
  Close(quick);

  CSearchFV* adv = Open(Request({"open", "air"}, {"Adj", ""}, false));
  ASSERT_NE(adv, nullptr);
  // Has to be checked before waiting, as both buttons become usable when the worker is done.
  EXPECT_FALSE(adv->RemedyButton().isEnabled());  // while the worker fills the list
  EXPECT_FALSE(adv->ShowAllButton().isEnabled());
  WaitForRows(*adv);
  EXPECT_TRUE(adv->RemedyButton().isEnabled());
  ASSERT_EQ(int(adv->ResultCache().size()), adv->HitCount());
  std::vector<std::string> cached;
  for (const SearchResultEntry& e : adv->ResultCache()) cached.push_back(Text(e));
  // Both modes must find the same hits in the same order, in the cache as well as in the list.
  EXPECT_EQ(cached, paged);
  EXPECT_EQ(RowTexts(*adv), paged);

  const int total = int(adv->ResultCache().size());
  // Taken from a real hit, so the filter is sure to find something. Two letters with blanks around
  // them test that the input is trimmed and matched as the beginning of a name, without regard to
  // case.
  const std::string remedy = adv->ResultCache().back().remedy;
  adv->RemedyEdit().setText(platform::ToQString(" " + remedy.substr(0, 2) + " "));
  adv->OnShowRemedyResults();
  ASSERT_GT(adv->List().topLevelItemCount(), 0);
  for (int r = 0; r < adv->List().topLevelItemCount(); ++r) {
    // After filtering, a row number is no longer a hit number; RowHits leads from the row to its
    // place in the cache.
    const int hit = adv->RowHits()[std::size_t(r)];
    EXPECT_TRUE(platform::StartsWithNoCase(adv->ResultCache()[std::size_t(hit)].remedy, remedy.substr(0, 2)));
  }
  EXPECT_EQ(adv->TitleText().text(), QString("open Adj air (%1/%2)").arg(adv->List().topLevelItemCount()).arg(total));

  adv->RemedyEdit().clear();
  adv->OnShowRemedyResults();
  // An empty filter counts as a filter that lets every hit through, so the title still shows two
  // numbers, both the total.
  EXPECT_EQ(adv->TitleText().text(), QString("open Adj air (%1/%1)").arg(total));
  adv->RemedyEdit().setText("Zzzz");
  adv->OnShowRemedyResults();
  EXPECT_EQ(prompter.Texts().back(), kMmRemedyNotFound);
  EXPECT_EQ(adv->List().topLevelItemCount(), total);
  // When nothing matches, the full list comes back and the title drops the shown part, as if no
  // filter had been applied.
  EXPECT_EQ(adv->TitleText().text(), QString("open Adj air (%1)").arg(total));
}

TEST_F(SearchFVTest, ClosingWhileTheWorkerRunsStopsIt) {
  for (int i = 0; i < 3; ++i) {
    CSearchFV* view = Open(Request({"worse"}, {""}, false));
    ASSERT_NE(view, nullptr);
    // Confirms that the close below really happens during the run. The view may leave the registry
    // later than the close call, hence the wait.
    EXPECT_TRUE(view->WorkerRunning());
    Close(view);
    EXPECT_TRUE(Until([this] { return app->Workspace().Views().Find(kSearchFV) == nullptr; }));
  }
}

TEST_F(SearchFVTest, AHitOpensAsTheDisplayTypeSays) {
  CSearchFV* view = Open(Request({"thirst"}, {""}, true));
  ASSERT_NE(view, nullptr);
  // The third row is the one opened below.
  ASSERT_GT(view->List().topLevelItemCount(), 2);
  platform::ProfileFile settings(platform::SettingsFilePath());
  struct Case {
    const char* type;  // nullptr: no such key
    int kind;
  };
  // A missing key and an unknown value both fall back to the text view; HTML alone selects the
  // browser view.
  for (const Case& c :
       {Case{"Text", kFileDisp}, Case{"HTML", kMyBrowserView}, Case{nullptr, kFileDisp}, Case{"Other", kFileDisp}}) {
    if (c.type)
      settings.WriteString("Display", "Type", c.type);
    else
      settings.DeleteKey("Display", "Type");
    const auto& windows = app->Workspace().Windows();
    // Views of earlier cases stay open, so each case compares with the counts taken just before
    // it.
    const std::size_t text = windows.m_mapTextViews.size(), html = windows.m_mapHtmlViews.size();
    view->List().setCurrentItem(view->List().topLevelItem(2));
    view->OpenSelectedResult();
    EXPECT_EQ(windows.m_mapTextViews.size(), text + (c.kind == kFileDisp ? 1 : 0)) << (c.type ? c.type : "none");
    EXPECT_EQ(windows.m_mapHtmlViews.size(), html + (c.kind == kMyBrowserView ? 1 : 0)) << (c.type ? c.type : "");
    const MatMedCurrentTopic& topic = app->m_currentTopic;
    // The topic handed to the view carries the place of the hit, which must lie before the topic's
    // end.
    EXPECT_NE(topic.m_nSearchHitOffset, 0u);
    EXPECT_GT(topic.m_nTopicEnd, topic.m_nSearchHitOffset);
    EXPECT_EQ(topic.m_HighlightWords, std::vector<std::string>{"thirst"});
    EXPECT_EQ(topic.m_strTopicName, platform::FromQString(view->List().topLevelItem(2)->text(1)));
  }
  // Removes the value "Other" that the last case wrote.
  settings.DeleteKey("Display", "Type");
  EXPECT_TRUE(app->m_matMedViews.m_bTopicFromTool);
  EXPECT_EQ(app->m_matMedViews.m_nToolDlgToShow, -1);
}

TEST_F(SearchFVTest, PrintWritesTheVisibleRows) {
  CSearchFV* view = Open(Request({"worse"}, {""}, true));
  ASSERT_NE(view, nullptr);
  // Moves off the first page so that the printed range does not simply begin at 1.
  view->OnPageKey(Qt::Key_PageDown);
  const int start = view->Pager()->Start();
  // The page as printed: the preview that opens may resize the view, and its page with it.
  const int shown = view->List().topLevelItemCount();
  view->OnPrint();
  const std::string page = platform::ReadFileText(SampleDir() / "root" / "MetMad" / "Compare" / "SymStat.html");
  const int rows = Count(page, "<tr><td width= 54% height= 16");
  ASSERT_GT(rows, 0);
  EXPECT_LE(rows, shown);
  // The printed range counts from 1: a start of 30 with 20 rows reads "From 31 To 50".
  EXPECT_NE(page.find("From " + std::to_string(start + 1) + " To " + std::to_string(start + rows) + " of worse"),
            std::string::npos);
  ASSERT_FALSE(app->Workspace().Windows().m_mapHtmlViews.empty());
  // The preview was opened last, so it is the last of the HTML views.
  QWidget* preview = app->Workspace().Windows().m_mapHtmlViews.back();
  EXPECT_EQ(qobject_cast<CMyBrowserView*>(preview)->GetDocument()->Title(), "MatMed Search Results of worse");
}

TEST_F(SearchFVTest, SaveAsRepertoryRunsTheSavingSheetOverTheHits) {
  CSearchFV* view = Open(Request({"thirst"}, {""}, true));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SaveButton().isEnabled());
  std::string total;
  std::vector<DrugLevelRow> rows;
  // Total and rows are copied out while the sheet is open, because the test checks them after the
  // modal run has ended. The reference cast throws if some other dialog is run.
  modal.Queue([&](QDialog& d) {
    auto& sheet = dynamic_cast<CSaveRepSheet&>(d);
    total = sheet.DrugLevels().findChild<QLabel*>("2249")->text().toStdString();
    rows = sheet.DrugLevels().Rows();
    return int(QDialog::Rejected);
  });
  view->SaveButton().click();
  EXPECT_EQ(total, "Total Results : " + std::to_string(view->HitCount()));
  // Each row is a remedy of the remedy table, named by its abbreviation, and every hit is counted on one.
  ASSERT_FALSE(rows.empty());
  unsigned hits = 0;
  for (const DrugLevelRow& row : rows) {
    int number = 0;
    // The lookup is given a copy, which must come back unchanged: the row already uses the table's
    // own spelling.
    std::string abbreviation = row.abbreviation;
    EXPECT_TRUE(app->Tables().m_pRemedyTable->FindByAbbreviation(number, abbreviation)) << row.abbreviation;
    EXPECT_EQ(abbreviation, row.abbreviation);
    hits += row.hits;
  }
  // The row counts add up to all hits, so none was lost when topic titles were turned into
  // remedies.
  EXPECT_EQ(hits, unsigned(view->HitCount()));
}

TEST_F(SearchFVTest, ClosingShowsTheStartingDialogExceptAfterSelectedWords) {
  int shown = 0;
  MmSearchRequest request = Request({"thirst"}, {""}, true);
  request.showStartingDialog = [&shown] { ++shown; };
  // The first close calls the function once.
  Close(Open(request));
  EXPECT_EQ(shown, 1);

  // A search without hits says so and closes.
  request.words = {"zzyzzx"};
  Open(request);
  EXPECT_EQ(prompter.Texts().back(), CSearchFV::kNoHits);
  EXPECT_TRUE(Until([this] { return app->Workspace().Views().Find(kSearchFV) == nullptr; }));
  EXPECT_EQ(shown, 2);

  // The selected words run: the chosen words widened, always Adv, and no dialog shown again.
  request = {};
  request.run = MmSearchRun::SelectedWords;
  request.symptomWords = "Worse (in fever) at night";
  request.showStartingDialog = [&shown] { ++shown; };
  // Stands in for the lookup of related words: "Worse" gets one, every other word gets none.
  request.relatedWords = [](const std::string& word) {
    return MmRelatedWords{word == "Worse" ? std::vector<std::string>{"aggravated"} : std::vector<std::string>{},
                          std::nullopt};
  };
  modal.Queue([](QDialog& dialog) {
    auto& words = static_cast<CSelectWordsDlg&>(dialog);
    // Rows 0 and 2 are Worse and night, as the query below shows.
    words.WordList().item(0)->setSelected(true);
    words.WordList().item(2)->setSelected(true);
    words.accept();
    return dialog.result();
  });
  CSearchFV* view = Open(request);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Request().query, "Worse:night:");
  EXPECT_FALSE(view->Request().quick);
  // Each chosen word is followed by its related words, so aggravated stands between Worse and
  // night. The query itself keeps to the chosen words.
  EXPECT_EQ(view->HighlightWords(), (std::vector<std::string>{"Worse", "aggravated", "night"}));
  EXPECT_GT(view->HitCount(), 0);
  WaitForRows(*view);
  Close(view);
  // The request does carry a function for showing the dialog, but a run over selected words does
  // not call it.
  EXPECT_EQ(shown, 2);

  // Cancel in the Select Words dialog ends the run without a notice.
  const std::size_t notices = prompter.Texts().size();
  modal.Queue([](QDialog&) { return int(QDialog::Rejected); });
  Open(request);
  EXPECT_TRUE(Until([this] { return app->Workspace().Views().Find(kSearchFV) == nullptr; }));
  EXPECT_EQ(prompter.Texts().size(), notices);
  EXPECT_EQ(shown, 2);
}

}  // namespace
