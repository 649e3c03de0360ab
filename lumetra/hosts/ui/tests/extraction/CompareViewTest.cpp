// The comparison view on the sample root: results of the program's driver, recording, statistics, printing
// and the dialog a closing view shows again.
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "controls/FormatRichEdit.h"
#include "controls/MyScroll.h"
#include "suite/cases/RecordRubric.h"
#include "suite/extraction/CompareRecording.h"
#include "suite/extraction/ui/ComparePrinter.h"
#include "lumetra/hosts/ui/tests/extraction/CompareUiFixture.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace lumetra::cmptest {
using namespace suite;
namespace {

// Book folder, backslash and file name: the form Extract takes here, and the same form
// RemedyExtractChapterFile gives back for a full path.
constexpr const char* kMind = "HAVERELL\\hvmind.new";

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a search in the
// result fails the expectation instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every case file of the root with its size and time.
std::vector<std::string> CaseFiles() {
  // A line carries path, size and write time, so a case file that was added, removed, resized or
  // merely rewritten makes two snapshots differ.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SampleDir() / "root"))
    if (entry.path().extension() == ".rsy")
      files.push_back(entry.path().string() + " " + std::to_string(entry.file_size()) + " " +
                      std::to_string(entry.last_write_time().time_since_epoch().count()));
  // Directory iteration has no fixed order. Sorting is what lets two snapshots be compared with a
  // plain equality.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(CompareUiTest, ShowsTheResultWithItsPathAndRemedies) {
  std::vector<CCompareView*> views = Extract(kMind, {1}, {"Nux-v", "Staph"});
  ASSERT_EQ(views.size(), 1u);
  CCompareView& view = *views[0];
  ASSERT_NE(view.Result(), nullptr);
  EXPECT_EQ(view.GetDocument()->Title().toStdString(), view.Result()->Title());
  EXPECT_TRUE(view.HorizontalBar()->isHidden());
  EXPECT_TRUE(SelectPath(view, " ANGER: violent: trifles, at:"));
  // An entry is grade, colon, remedy. The two blanks at the end belong to the expected text,
  // because the comparison is exact.
  EXPECT_EQ(view.RemedyBox()->toPlainText().toStdString(), "1:Staph 2:Nux-v  ");
  // Both chosen remedies are in this rubric, which holds four in total, hence 2 / 4.
  EXPECT_EQ(view.CoverText(), "Remedies Covered / Total Remedies:  (2 / 4)");
  // This path is the parent of the one selected before. For it the cover text is a sentence in
  // place of a count.
  EXPECT_TRUE(SelectPath(view, " ANGER: violent:"));
  EXPECT_EQ(view.CoverText(), "Selected Symptom is Root Symptom.");
  EXPECT_TRUE(view.Button(kCompareSaveId)->isEnabled());
  EXPECT_FALSE(view.Button(kCompareAllRepertoriesId)->isEnabled());
}

// Three attempts run against one case: the first stores the rubric, the second meets it already
// recorded, the third meets a text listed as deleted. The recorded count must stay at 1 through
// the last two.
TEST_F(CompareUiTest, RecordsTheSelectedRubricOnceAndRefusesDeletedOnes) {
  std::vector<CCompareView*> views = Extract(kMind, {2}, {"Staph"});
  ASSERT_EQ(views.size(), 1u);
  CCompareView& view = *views[0];
  RecordedCase& rc = app->Session().Case();
  ASSERT_TRUE(SelectPath(view, " ANGER: contradiction, from: suppressed anger, ailments from: with indignation:"));
  view.Button(kCompareRecordId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_NE(rc.recorded[0]->text.find("with indignation"), std::string::npos);
  EXPECT_EQ(rc.recorded[0]->kind, kClassMind);

  view.RecordRubric();  // the same rubric again
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptom Already recorded"});
  EXPECT_EQ(rc.RecordedCount(), 1u);

  // The prompter collects its texts, so without clearing it the last comparison would also find
  // the message about the repeated rubric.
  prompter.Clear();
  // Either path will do, since the test just needs a rubric other than the recorded one. The
  // second is tried when the first can't be selected.
  ASSERT_TRUE(SelectPath(view, " ANGER: trifles, at:") || SelectPath(view, " ANGER: violent: trifles, at:"));
  std::string text;
  {
    // The rubric's text is looked up from the path the view shows, with an engine of the test's
    // own. The block ends that engine before the view records again, and the text is kept outside
    // it.
    CRepSrCls engine(app->m_szDataPath, app->m_nRepRecSize);
    std::string refusal;
    std::optional<ComparedRubric> found = FindComparedRubric(engine, view.PathText(), 0, refusal);
    ASSERT_TRUE(found) << refusal;
    text = found->text;
  }
  // The text goes into the deleted list in ASCII upper case, while the view shows the rubric as it
  // is written. The refusal expected below therefore depends on this folding.
  rc.deletedTexts.push_back(platform::AsciiUpperCopy(text));
  view.RecordRubric();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{RecordMessages().deleted});
  EXPECT_EQ(rc.RecordedCount(), 1u);
}

TEST_F(CompareUiTest, RecordsFromASecondBookAndKeepsASpeedCaseOffDisk) {
  std::vector<CCompareView*> views = Extract("MERVALE\\MIND.new", {2}, {"Acon"});
  ASSERT_EQ(views.size(), 1u);
  CCompareView& view = *views[0];
  // The unchanged files at the end mean something just for a speed case, so the test stops here if
  // the sample case isn't one.
  ASSERT_TRUE(app->Session().Case().SpeedCase());
  ASSERT_GT(view.Result()->RowCount(), 0);
  // Taken directly before recording, so that writes made while the comparison was built don't
  // count as a difference.
  const std::vector<std::string> before = CaseFiles();
  view.RecordRubric();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  ASSERT_EQ(app->Session().Case().RecordedCount(), 1u);
  // A reverse search limited to position 0 tests for a prefix: the recorded text must begin with
  // the second book's name.
  EXPECT_EQ(app->Session().Case().recorded[0]->text.rfind("[MERVALE", 0), 0u);
  EXPECT_EQ(CaseFiles(), before);
}

TEST_F(CompareUiTest, SymptomStatisticsOpenTheReadyPage) {
  std::vector<CCompareView*> views = Extract(kMind, {1}, {"Nux-v", "Staph"});
  ASSERT_EQ(views.size(), 1u);
  views[0]->Button(kCompareSymptomStatId)->click();
  // Both statistics buttons write to this one file, so the symptom page has to be read before the
  // remedy button is clicked.
  const std::string page = ReadFile(platform::ResolveDataPath(app->m_szDataPath, "MetMad\\Compare\\SymStat.html"));
  EXPECT_NE(page.find("trifles, at:"), std::string::npos);
  auto* browser = app->Workspace().Views().FindAs<CMyBrowserView>(kMyBrowserView);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->Mode(), 2);
  EXPECT_EQ(browser->GetDocument()->Title().toStdString(), "Symptom Statistics of " + views[0]->Result()->Title());

  // The second click replaces the file's content. It is read again, and the remedy's full name is
  // looked for where the comparison was given the abbreviation Staph.
  views[0]->Button(kCompareRemedyStatId)->click();
  EXPECT_NE(
      ReadFile(platform::ResolveDataPath(app->m_szDataPath, "MetMad\\Compare\\SymStat.html")).find("Staphysagria"),
      std::string::npos);
  // Each page keeps the caption it was opened with.
  std::vector<std::string> titles;
  // Two pages stay open although one file served both. The exact comparison below also requires
  // that there are just these two, with the symptom page first.
  for (const QPointer<QWidget>& page : app->Workspace().Windows().m_mapHtmlViews)
    titles.push_back(platform::MdiChildFrame::Of(page.data())->windowTitle().toStdString());
  const std::string result = views[0]->Result()->Title();
  EXPECT_EQ(titles, (std::vector<std::string>{"Symptom Statistics of " + result, "Remedy Statistics of " + result}));
}

TEST_F(CompareUiTest, StatisticsAreOffForOneRemedyResults) {
  // Having one remedy is not the whole condition for the disabled buttons:
  // EachComparisonListsAndCountsItsOwnRemedies finds the remedy statistics button enabled on a
  // one-remedy Complete result once the remedies have been listed.
  std::vector<CCompareView*> views = Extract(kMind, {4}, {"Ars"});
  ASSERT_EQ(views.size(), 1u);
  EXPECT_FALSE(views[0]->Button(kCompareSymptomStatId)->isEnabled());
  EXPECT_FALSE(views[0]->Button(kCompareRemedyStatId)->isEnabled());
  EXPECT_TRUE(views[0]->RemedyBox()->isHidden());
}

// The printout stays on the paper: every word ends inside the page, and each row's present remedies print with
// their grades ("2:Nux-v") after the symptom text.
TEST_F(CompareUiTest, PrintoutKeepsToThePaperAndPrintsTheGradesOfEachRow) {
  std::vector<CCompareView*> views = Extract(kMind, {2}, {"Nux-v", "Staph", "Ign"});
  ASSERT_EQ(views.size(), 1u);
  const CRepExtractor& result = *views[0]->Result();
  const std::filesystem::path pdf = SampleDir() / "compare-grades.pdf";
  // The print dialog is modal, so its answer must be queued before OnFilePrint runs. With an empty
  // queue the dialog counts as cancelled.
  modal.Queue(platform::PrintToPdf(pdf));
  views[0]->OnFilePrint();
  ASSERT_TRUE(prompter.Texts().empty());

  const std::string text = platform::PdfToText(pdf, {"-layout"});
  // Stops here when the text tool yields nothing, which would otherwise look like a missing grade
  // in the loop below.
  ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
  // Counts the cells checked, so a result without grades fails the test instead of passing an
  // empty loop.
  int grades = 0;
  for (int row = 0; row < result.RowCount(); ++row)
    for (int slot = 0; slot < result.SlotCount(); ++slot)
      if (result.Cell(row, slot).grade > 0) {
        ++grades;
        // The cell text is trimmed of its padding blanks, because the layout of the extracted text
        // need not keep them.
        EXPECT_NE(text.find(platform::Trim(result.CellText(row, slot), " ")), std::string::npos) << row << "/" << slot;
      }
  EXPECT_GT(grades, 0);

  // Word boxes: each word's right edge lies inside its page, short of the paper's edge by the margin.
  const QString boxes = QString::fromStdString(platform::PdfToText(pdf, {"-bbox"}));
  // The box listing gives a page's width and a word's right edge in the same unit, so the two
  // captures can be compared directly.
  const QRegularExpression pageWidth("<page width=\"([0-9.]+)\""), wordRight("xMax=\"([0-9.]+)\"");
  // The first page's width is taken for the whole printout, while the right edges below come from
  // the words of all its pages.
  const QRegularExpressionMatch page = pageWidth.match(boxes);
  ASSERT_TRUE(page.hasMatch());
  double right = 0;
  for (auto it = wordRight.globalMatch(boxes); it.hasNext();) right = std::max(right, it.next().captured(1).toDouble());
  // An edge above zero shows that words were found. Without it a listing with no words would meet
  // the next limit too.
  EXPECT_GT(right, 0);
  // Ten units are kept free at the edge: on a page 595 wide, the rightmost word has to end before
  // 585.
  EXPECT_LT(right, page.captured(1).toDouble() - 10);

  // The ruled lines are not words and have no box in the listing. Their right end, 80 times m.c,
  // is therefore checked from the metrics against the printable width in pixels at the printer's
  // own resolution.
  QPrinter printer(QPrinter::HighResolution);
  const PrintMetrics m = MeasurePrinter(printer, QApplication::font());
  EXPECT_LE(80 * m.c, printer.pageLayout().paintRectPixels(printer.resolution()).width()) << "the rules' right end";
}

TEST_F(CompareUiTest, PrintsToPdfAndReportsACancelledDialog) {
  std::vector<CCompareView*> views = Extract(kMind, {2}, {"Nux-v", "Staph", "Ign"});
  ASSERT_EQ(views.size(), 1u);
  const std::filesystem::path pdf = SampleDir() / "compare.pdf";
  // One answer is queued for two print calls. The first call uses it up, which is what makes the
  // second one a cancelled dialog.
  modal.Queue(platform::PrintToPdf(pdf));
  views[0]->OnFilePrint();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  EXPECT_GE(platform::PdfPageCount(pdf), 1);

  views[0]->OnFilePrint();  // no answer: the dialog is cancelled
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error during Printer setup"});
}

TEST_F(CompareUiTest, TheLastViewClosedByCommandShowsTheConvertDialogAgain) {
  int shown = 0;
  platform::TargetRegistration convert;
  // Puts a counting handler on the convert dialog's target, so that showing the dialog again is
  // seen as a call. The handler holds the counter by reference, and the counter is declared first
  // and so outlives the registration.
  convert.Register(app->Workspace().Targets(), kRepToMatMedDlgTarget, [&](int) { ++shown; });
  std::vector<CCompareView*> views = Extract(kMind, {1, 2}, {"Nux-v", "Staph"});
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(host->Runs().m_nCompareViews, 2);
  // A guarded pointer, because closing the first view must leave this one alive. It would turn
  // null if the second view were deleted along with it.
  QPointer<CCompareView> second = views[1];
  platform::MdiChildFrame::Of(views[0])->SendCommand(platform::MdiChildFrame::kCloseCommand);
  // Carries out pending deferred deletions now, so that the checks below see the state after the
  // closed view is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shown, 0);
  ASSERT_TRUE(second);
  platform::MdiChildFrame::Of(second.data())->SendCommand(platform::MdiChildFrame::kCloseCommand);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(host->Runs().m_nCompareViews, 0);
}

// A Remedy Extract is a direct run: closing its last comparison by command shows no dialog again.
TEST_F(CompareUiTest, ClosingARemedyExtractComparisonShowsNoDialog) {
  int shown = 0;
  platform::TargetRegistration convert;
  convert.Register(app->Workspace().Targets(), kRepToMatMedDlgTarget, [&](int) { ++shown; });
  BookSelection selection;
  selection.chapterPath = (app->m_szDataPath / "repdata" / "HAVERELL" / "hvmind.new").string();
  selection.documentTitle = "Haverell->Mind";
  selection.remedy = "Nux-v";
  ASSERT_TRUE(app->Workspace().Targets().Execute(kRemedyExtractTarget, 9941, selection));
  // The loop walks a copy of the view pointers, since closing a view changes the list that Views
  // gives.
  std::vector<CCompareView*> views = Views();
  // Without at least one comparison nothing would be closed, and a count of zero dialogs would
  // prove nothing.
  ASSERT_GE(views.size(), 1u);
  for (CCompareView* view : views) {
    platform::MdiChildFrame::Of(view)->SendCommand(platform::MdiChildFrame::kCloseCommand);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(Views().empty());
  EXPECT_EQ(shown, 0);
}

// Each comparison lists and counts the remedies its own run was made for, whatever ran after it: two Remedy
// Extracts (Nux-v, then Staph) and a Convert run of both.
TEST_F(CompareUiTest, EachComparisonListsAndCountsItsOwnRemedies) {
  // Runs a Remedy Extract and returns the first view it added, or null if it added none, which the
  // assertion after the three runs catches. It uses EXPECT because a fatal ASSERT can't be used in
  // a function that returns a value.
  auto remedyExtract = [this](const char* remedy) {
    BookSelection selection;
    selection.chapterPath = (app->m_szDataPath / "repdata" / "HAVERELL" / "hvmind.new").string();
    selection.documentTitle = "Haverell->Mind";
    selection.remedy = remedy;
    const std::size_t before = Views().size();
    EXPECT_TRUE(app->Workspace().Targets().Execute(kRemedyExtractTarget, 9941, selection));
    std::vector<CCompareView*> views = Views();
    return views.size() > before ? views[before] : nullptr;  // the Complete result comes first
  };
  CCompareView* nux = remedyExtract("Nux-v");
  CCompareView* staph = remedyExtract("Staph");
  // This third run comes before anything is inspected. A view that read its remedies from state
  // shared between runs would then list both remedies, not just its own.
  std::vector<CCompareView*> converted = Extract(kMind, {1}, {"Nux-v", "Staph"});
  ASSERT_TRUE(nux && staph && converted.size() == 1u);

  // The expected listing joins the names with a comma and a blank and ends in a full stop. The
  // number of names is also the count expected in the cover text.
  const struct {
    CCompareView* view;
    std::vector<std::string> names;
    const char* listed;
  } cases[] = {{nux, {"Nux-v"}, "Nux-v."}, {staph, {"Staph"}, "Staph."}, {converted[0], {"Nux-v", "Staph"}, "Nux-v, Staph."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    c.view->Button(kCompareRemediesId)->click();
    EXPECT_EQ(c.view->RemedyBox()->toPlainText().toStdString(), c.listed);
    EXPECT_EQ(c.view->CoverText(), "Selected Remedies for Convert Repertory to MM: " + std::to_string(c.names.size()));

    ASSERT_TRUE(c.view->Button(kCompareRemedyStatId)->isEnabled());
    c.view->Button(kCompareRemedyStatId)->click();
    // The three views write to the same page file, so it is read anew after each click.
    const std::string page = ReadFile(platform::ResolveDataPath(app->m_szDataPath, "MetMad\\Compare\\SymStat.html"));
    const CRepExtractor& result = *c.view->Result();
    for (const std::string& name : c.names)
      EXPECT_NE(page.find(platform::EscapeHtml(host->RemedyFullName(name))), std::string::npos) << page;
    // Each remedy row carries its own result's count; a remedy of another run is not listed.
    EXPECT_NE(page.find(platform::EscapeHtml(result.Summaries().front())), std::string::npos) << page;
    // For the Nux-v view, Staph is not among its names, so its full name must be absent from the
    // page. The converted view has both names and skips this check.
    for (const char* other : {"Nux-v", "Staph"}) {
      if (std::find(c.names.begin(), c.names.end(), other) == c.names.end()) {
        EXPECT_EQ(page.find(host->RemedyFullName(other)), std::string::npos) << other;
      }
    }
  }
}

TEST_F(CompareUiTest, RemedyExtractTargetRunsCompleteAndSpecificPqrs) {
  BookSelection selection;
  selection.chapterPath = (app->m_szDataPath / "repdata" / "HAVERELL" / "hvmind.new").string();
  selection.documentTitle = "Haverell->Mind";
  selection.remedy = "Staph";
  EXPECT_TRUE(app->Workspace().Targets().Execute(kRemedyExtractTarget, 9941, selection));
  std::vector<std::string> titles;
  for (CCompareView* view : Views()) titles.push_back(view->Result()->Title());
  ASSERT_GE(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("Complete", 0), 0u) << titles[0];
  // Either kind of slash is accepted. The last folder and the file name are kept, a missing
  // extension becomes .new, and a bare file name without a folder gives no value.
  EXPECT_EQ(RemedyExtractChapterFile("/data/repdata/HAVERELL/hvmind.new"), "HAVERELL\\hvmind.new");
  EXPECT_EQ(RemedyExtractChapterFile("C:\\Lumetra\\repdata\\MERVALE\\MIND"), "MERVALE\\MIND.new");
  EXPECT_EQ(RemedyExtractChapterFile("MIND.new"), std::nullopt);
}

}  // namespace
}  // namespace lumetra::cmptest
