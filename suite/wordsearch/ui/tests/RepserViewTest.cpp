// The repertory search results view on the sample data: the three searches, paging by keys, recording,
// saving the hits as a user repertory, opening and printing a hit; and the Internal Search dialog.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <set>

#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/wordsearch/HitPrintPlan.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/ui/HitPrinting.h"
#include "suite/wordsearch/ui/InternalSearchDlg.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "suite/wordsearch/ui/tests/FakeRepSearchHost.h"

namespace {

using namespace suite;
using suite::testing::FakeRepSearchHost;
using Hits = std::set<std::pair<int, int>>;

// Reduces a finished run to pairs of file and rubric number, so that two engines can be compared
// without regard to the order of their hits. A pair that occurs twice is folded into one, so equal
// sets do not prove equal result counts; tests that care about the count read ResultCount() as
// well.
Hits EngineHits(const CRepSrCls& engine) {
  Hits hits;
  for (int i = 0; i < engine.ResultCount(); ++i) hits.insert({engine.Result(i).file, engine.Result(i).rubric});
  return hits;
}

// The index words with the most and the fewest hits of the sample books.
struct SampleWords {
  // Both words are kept in lower case, and stay empty if no index word has a hit.
  std::string frequent, rare;
  int frequentHits = 0;
};
// The lambda runs once, on the first call, and its result lives in a function static that later
// calls hand out by reference. The search is a full pass over the index words with one query per
// word, which is why the tests share it.
const SampleWords& Words() {
  static const SampleWords words = [] {
    SampleWords w;
    CRepSrCls engine(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
    std::vector<std::string> page;
    // Starts above any count the sample can reach, so the first word with a hit becomes the rarest
    // so far.
    int rareHits = 1 << 30;
    // The comma operator refills the page first and then lets its emptiness alone decide whether
    // to go on. Start moves by 15, the same width that is asked for, so the pages neither overlap
    // nor leave gaps.
    for (int start = 0; engine.DispWords(page, 1, start, start + 15), !page.empty(); start += 15)
      for (const std::string& word : page) {
        const std::string lower = platform::AsciiLowerCopy(word);
        // One engine serves all the words, so the count has to be read straight after its own run,
        // before the next word replaces the results.
        RunRepQuery(engine, {{{lower}, ""}}, {}, true);
        const int n = engine.ResultCount();
        // Both comparisons are strict, so on a tie the earlier word stays. With counts 3, 7, 7, 0,
        // 1, 1 the frequent word is the second and the rare one the fifth; the word without hits
        // can become neither.
        if (n > w.frequentHits) w.frequent = lower, w.frequentHits = n;
        if (n > 0 && n < rareHits) w.rare = lower, rareHits = n;
      }
    return w;
  }();
  return words;
}

// Parses typed text against the sample index and wraps the query in a request. A failed parse is
// reported with EXPECT, which does not stop the test: the request is still returned with whatever
// query the parser left. The query is copied out, so the local engine and widener may go at the
// end.
RepSearchRequest QueryRequest(const std::string& typed, QueryOptions options = {.exact = true}) {
  CRepSrCls engine(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
  // The lambda holds the engine by reference, so the engine must be declared before the widener
  // and outlive it. A word counts as known when LookupWord returns exactly 1.
  WordWidener widener([&](std::string_view w) { return engine.LookupWord(0, w) == 1; }, {},
                      suite::testing::SampleRoot());
  RepSearchRequest r;
  r.kind = RepSearchRequest::Kind::Query;
  ParseOutcome out = ParseRepQuery(typed, options, widener);
  EXPECT_TRUE(out.ok) << out.message;
  r.query = out.query;
  return r;
}

// Walks one view from its first page to the last hit and back, checking that pager, list row and
// number label agree after the keys.
TEST(RepserView, ListsTheQueryHitsAndPagesByKeys) {
  platform::ScriptedPrompter prompter;
  FakeRepSearchHost host;
  const SampleWords& w = Words();
  // More than 15 hits are needed for the checks below: a full first page of 15 rows, and a last
  // page that differs from it. ASSERT stops here, since the paging results would mean nothing with
  // fewer.
  ASSERT_GT(w.frequentHits, 15) << "the sample books need a word with more than a page of hits";
  host.request = QueryRequest(w.frequent);
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  ASSERT_NE(view.Engine(), nullptr);
  EXPECT_EQ(view.Engine()->ResultCount(), w.frequentHits);
  EXPECT_TRUE(view.ResultsShown());
  EXPECT_EQ(host.registry.Find(CRepserView::kViewKind), &view);
  EXPECT_EQ(view.HitList().count(), 15);
  // The number is padded on the left when the view first fills and is plain after a key move, so
  // both texts are compared exactly, blanks included.
  EXPECT_EQ(static_cast<QLabel*>(view.Control(CRepserView::kRefNumber))->text(), "       1");
  EXPECT_EQ(static_cast<QLineEdit*>(view.Control(CRepserView::kFoundEdit))->text(),
            QString("Symptoms Found (%1)").arg(w.frequentHits));
  ASSERT_TRUE(view.SelectedHit());
  EXPECT_EQ(view.HitList().item(0)->text().toStdString(), HitLine(*view.SelectedHit(), true));

  // The pager counts from 0 and the label from 1: after one step down the selection is 1 and the
  // label reads 2.
  QTest::keyClick(&view.HitList(), Qt::Key_Down);
  EXPECT_EQ(view.Pager().Selection(), 1);
  EXPECT_EQ(static_cast<QLabel*>(view.Control(CRepserView::kRefNumber))->text(), "2");
  // End fills the last page instead of showing a short remainder. With 40 hits, PageEnd is 40, one
  // past the last hit, the selected hit is 39 and it stands in row 14, the bottom of a page of 15.
  QTest::keyClick(&view.HitList(), Qt::Key_End);
  EXPECT_EQ(view.Pager().PageEnd(), w.frequentHits);
  EXPECT_EQ(view.Pager().SelectedHit(), w.frequentHits - 1);
  EXPECT_EQ(view.HitList().currentRow(), 14);
  QTest::keyClick(&view.HitList(), Qt::Key_Home);
  EXPECT_EQ(view.Pager().SelectedHit(), 0);
  EXPECT_TRUE(prompter.Texts().empty());
}

// A reference engine, queried directly, supplies the expected hits. The view is then started in
// its different ways, and its own engine must hold the same set, or the part of it that lies in
// one chapter.
TEST(RepserView, EachRunAgreesWithTheEngine) {
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  const SampleWords& w = Words();
  CRepSrCls reference(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
  RunRepQuery(reference, {{{w.frequent}, ""}}, {}, true);
  const Hits all = EngineHits(reference);

  // All repertories of a rubric whose one word is the frequent word.
  FakeRepSearchHost host;
  host.request.kind = RepSearchRequest::Kind::AllRepertories;
  // The bracketed book and chapter in front of the word must neither add search words nor limit
  // the search: the expected set is that of the word alone in all the books.
  host.request.rubricText = "[HAVERELL ] [Mind] " + w.frequent;
  CRepserView allRepertories(host, host.request);
  allRepertories.OnInitialUpdate();
  EXPECT_EQ(EngineHits(*allRepertories.Engine()), all);

  // Within the chapter of the first hit, through the Internal Search dialog.
  auto typeExact = [&](QDialog& d) {
    // The downcast relies on this handler being queued only where the view opens the Internal
    // Search dialog. OnOK sets the dialog's result, which the handler passes on as the outcome of
    // the modal run.
    auto& dialog = static_cast<CInternalSearchDlg&>(d);
    dialog.QueryEdit().setText(QString::fromStdString(w.frequent));
    static_cast<QAbstractButton*>(dialog.Control(CInternalSearchDlg::kExactBox))->click();
    dialog.OnOK();
    return dialog.result();
  };
  // Taking the chapter from an actual hit ensures that the expected part has at least that hit in
  // it.
  const int file = reference.Result(0).file;
  Hits inChapter;
  for (const auto& h : all)
    if (h.first == file) inChapter.insert(h);
  host.request.kind = RepSearchRequest::Kind::Internal;
  host.request.fileNumber = file;
  // The dialog runs while the view starts up, so its handler has to be queued before
  // OnInitialUpdate.
  modal.Queue(typeExact);
  CRepserView internal(host, host.request);
  internal.OnInitialUpdate();
  EXPECT_EQ(EngineHits(*internal.Engine()), inChapter);

  // Nothing found in a chapter without the word: the question; No closes the view, Yes searches every
  // repertory.
  int emptyFile = -1;
  // Looks for a chapter that has a posting file but no hit, so that the search can run and come
  // back empty. There is no break: the last chapter that qualifies is used, and -1 remains if
  // there is none. The capture n = n copies the structured binding into a plain variable for the
  // lambda.
  for (const auto& [n, chapter] : reference.ChapterTable())
    if (std::none_of(all.begin(), all.end(), [n = n](auto& h) { return h.first == n; }) &&
        PostingFileOfChapter(reference, n))
      emptyFile = n;
  ASSERT_GE(emptyFile, 0);
  // Both passes need two scripted replies, the handler that fills in the dialog and then the
  // answer to the question that follows the empty result. After Yes the view must hold the hits of
  // the whole reference run, not just stay open.
  for (auto [answer, closes] : {std::pair{platform::PromptAnswer::No, true}, {platform::PromptAnswer::Yes, false}}) {
    host.request.kind = RepSearchRequest::Kind::Internal;
    host.request.fileNumber = emptyFile;
    modal.Queue(typeExact);
    prompter.Queue(answer);
    CRepserView none(host, host.request);
    none.OnInitialUpdate();
    EXPECT_EQ(none.CloseRequested(), closes);
    EXPECT_EQ(prompter.Texts().back(),
              "No result found in Selected Book. \r\nWould you like to search in Other Repertories?");
    if (!closes) {
      EXPECT_EQ(EngineHits(*none.Engine()), all);
    }
  }
  // Without a request the view stays empty.
  CRepserView empty(host, host.request);
  // The request is filled in before each of the views above but not before this one. Engine() then
  // returns null, so a caller has to test it before reading results.
  empty.OnInitialUpdate();
  EXPECT_EQ(empty.Engine(), nullptr);
  EXPECT_EQ(empty.HitList().count(), 0);
}

// Records the same hit in two ways, by the method and by the Return key. The second try must leave
// the case as it was and tell the user.
TEST(RepserView, RecordsAHitOnce) {
  platform::ScriptedPrompter prompter;
  FakeRepSearchHost host;
  host.request = QueryRequest(Words().rare);
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  ASSERT_TRUE(view.SelectedHit());
  ASSERT_GT(view.SelectedHit()->remedyCount, 0);
  view.RecordSelectedHit();
  // ASSERT is needed here because front() on an empty list is undefined.
  ASSERT_EQ(host.session.Case().RecordedCount(), 1u);
  EXPECT_TRUE(prompter.Texts().empty());
  const SymptomPtr recorded = host.session.Case().recorded.front();
  // The recorded text may hold more than the rubric, so the hit's own text is cut at its first
  // blank, trimmed and looked for as a part of it.
  const std::string rubric(platform::TrimView(FromFirstBlank(view.SelectedHit()->own), " "));
  EXPECT_NE(recorded->text.find(rubric), std::string::npos) << recorded->text;
  EXPECT_EQ(static_cast<QLabel*>(view.Control(CRepserView::kRecordedCount))->text(), "1");
  // Return goes through the same check as the method. The whole list of prompts is compared, so
  // this also shows that the message appeared exactly once.
  QTest::keyClick(&view.HitList(), Qt::Key_Return);
  EXPECT_EQ(host.session.Case().RecordedCount(), 1u);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptom Already recorded"});
}

// One view is taken through saving, printing and opening in turn. The selection does not move in
// between, which is why the last check may compare with result 0.
TEST(RepserView, SavesPrintsAndOpensTheSelectedHit) {
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  FakeRepSearchHost host;
  host.request = QueryRequest(Words().rare);
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  const int hits = view.Engine()->ResultCount();
  ASSERT_GT(hits, 0);

  // Save As Rep. waits for the naming dialog's target.
  auto* save = static_cast<QPushButton*>(view.Control(CRepserView::kSaveAsRepButton));
  // Disabled while nothing is registered for the naming target. The button is looked at again
  // after ShowSelectedHit, which runs once the registration is in place.
  EXPECT_FALSE(save->isEnabled());
  platform::TargetRegistration naming;
  // Stands in for the naming dialog: it calls the save callback at once with a fixed name, so the
  // save is finished when click() returns.
  naming.Register(host.targets, kUserRepertoryNameTarget,
                  [](int, const UserRepertoryNaming& naming) { naming.save("wordhits", 1); });
  view.ShowSelectedHit();
  ASSERT_TRUE(save->isEnabled());
  // Answering No must end the matter at the question, which is therefore still the last prompt.
  prompter.Queue(platform::PromptAnswer::No);
  save->click();
  EXPECT_EQ(prompter.Texts().back(), "Do you want to save search results as User Repertory?");
  // Replies are used in the order they are queued: Yes to the question, then Ok to the prompt that
  // comes after it.
  prompter.Queue(platform::PromptAnswer::Yes);
  prompter.Queue(platform::PromptAnswer::Ok);
  save->click();
  // Reads the saved chapter back from disk, so it must come after the second click. The count may
  // exceed the number of hits, as the chapter can hold further records.
  ChapterReader saved(ChapterPaths::Resolve(suite::testing::SampleRoot(), "repdata\\User\\wordhits"));
  EXPECT_GE(int(saved.IndexCount()), hits);
  const std::string rubric(platform::TrimView(FromFirstBlank(view.SelectedHit()->own), " "));
  bool found = false;
  // Records are numbered from 1, so the loop includes IndexCount() itself. Once the rubric is
  // found, the short circuit skips the remaining reads.
  for (std::size_t k = 1; k <= saved.IndexCount(); ++k)
    found = found || saved.ReadRecord(k).text.find(rubric) != std::string::npos;
  EXPECT_TRUE(found);

  platform::TempDir tmp;
  // The print dialog is modal, so its handler has to be waiting before OnPrint is called; the same
  // holds for the rejecting one below.
  modal.Queue(platform::PrintToPdf(tmp / "hit.pdf"));
  view.OnPrint();
  EXPECT_EQ(platform::PdfPageCount(tmp / "hit.pdf"), 1);
  // Cancelling the printer dialog is reported to the user with the same text as a failed setup.
  modal.Queue([](QDialog&) { return int(QDialog::Rejected); });
  view.OnPrint();
  EXPECT_EQ(prompter.Texts().back(), "Error during Printer Setup");

  static_cast<QPushButton*>(view.Control(CRepserView::kOpenRepButton))->click();
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0].rubric, view.Engine()->Result(0).rubric);
}

// A printed hit stands whole inside the printable area of the page: its heading (the title, the repertory, chapter
// and a symptom long enough to be printed in pieces, the remedy count and the page number) and its rows of
// remedies, six to a row, each graded in its own font.
TEST(RepserView, APrintedHitStandsInsideTheMargins) {
  std::vector<HitRemedy> remedies;
  // Fourteen remedies at six to a row give rows of 6, 6 and 2, so a part-filled last row is
  // covered. The third value, 1 + i % 7, runs from 1 to 7 twice: i = 6 gives 7 and i = 7 starts
  // again at 1.
  for (int i = 0; i < 14; ++i) remedies.push_back({"Kali-bich" + std::to_string(i), i + 1, 1 + i % 7, 1});
  const std::string symptom =
      "WEEPING, tearful mood, alternating with laughter, involuntary, when telling of her "
      "sickness, in the evening, amel. in open air, from consolation agg.";
  const std::vector<HitPrintItem> plan =
      HitPrintPlan("Mervale Complete Repertory", "Generalities and Modalities", symptom, remedies);
  platform::TempDir tmp;
  QPrinter printer;
  // Format and file name must be set before the painter begins, because that is when the printer
  // opens its output.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((tmp / "hit.pdf").string()));
  const QRectF paper = printer.pageLayout().paintRectPoints();  // the printable area, from the page's top left
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  PaintPrintPlan(painter, printer, plan);
  // Ending the painter completes the PDF; the file cannot be read back before that.
  painter.end();

  std::set<std::string> printed;
  for (const platform::PdfWord& w : platform::PdfWords(tmp / "hit.pdf")) {
    printed.insert(w.text);
    // The word boxes are compared with the printable area in points. That area comes in whole
    // points, so half a point is allowed on each side for rounding.
    EXPECT_GE(w.xMin, paper.left() - 0.5) << w.text;
    EXPECT_LE(w.xMax, paper.right() + 0.5) << w.text;
    EXPECT_GE(w.yMin, paper.top() - 0.5) << w.text;
    EXPECT_LE(w.yMax, paper.bottom() + 0.5) << w.text;
  }
  // The words are looked up singly, as the PDF text splits at blanks: the count of remedies
  // appears as "[", "14" and "]". Kali-bich13 is the last remedy, so finding it shows that the
  // short third row was printed too.
  for (const char* part :
       {"Kestrom", "Lumetra", "8.0", "Search", "Results", "Repertory", "Mervale", "Chapter", "Modalities", "Symptom",
        "WEEPING,", "agg.", "Drugs", "[", "14", "]", "Page", "No", "Kali-bich13"})
    EXPECT_TRUE(printed.count(part)) << part << " missing from " << ::testing::PrintToString(printed);
}

// The rubric "with indignation" of the sample's Mind chapter: Coloc:2 Staph:4 Staph:2.
TEST(RepserView, RemedyPaneAndItsTools) {
  platform::ScriptedPrompter prompter;
  FakeRepSearchHost host;
  host.request.kind = RepSearchRequest::Kind::AllRepertories;
  host.request.rubricText = "[HAVERELL ] [Mind] indignation";
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  // The checks below spell out the remedy list in full, which works only while this rubric is the
  // single hit.
  ASSERT_EQ(view.Engine()->ResultCount(), 1);
  // Reads the list anew at each call, so it can be compared again after the order changes.
  auto lines = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < view.RemedyList().count(); ++i) out.push_back(view.RemedyList().item(i)->text().toStdString());
    return out;
  };
  // Staph. twice, the later grade kept: by mark it leads on its two entries; by name Coloc. comes first.
  EXPECT_EQ(lines(), (std::vector<std::string>{"2: Staph", "2: Coloc"}));
  static_cast<QAbstractButton*>(view.Control(CRepserView::kRemedyRadio))->click();
  EXPECT_EQ(lines(), (std::vector<std::string>{"2: Coloc", "2: Staph"}));
  EXPECT_EQ(static_cast<QLineEdit*>(view.Control(CRepserView::kRemediesEdit))->text(), "Remedies (2)");
  // The search ignores case and goes by the start of the name: "st" passes over Coloc in row 0 and
  // selects Staph in row 1. The tool text follows the selected row.
  static_cast<QLineEdit*>(view.Control(CRepserView::kRemedySearch))->setText("st");
  EXPECT_EQ(view.RemedyList().currentRow(), 1);
  EXPECT_EQ(static_cast<QTextEdit*>(view.Control(CRepserView::kToolText))->toPlainText(), "Staph");
  // charFormat() describes the character before the cursor, so at the end of the document it gives
  // the colour of the name's last letter.
  QTextCursor name(static_cast<QTextEdit*>(view.Control(CRepserView::kToolText))->document());
  name.movePosition(QTextCursor::End);
  EXPECT_EQ(name.charFormat().foreground().color(), QColor(0, 0, 255));  // mark 2

  // The remedy tools, each through the keynotes target.
  std::vector<std::pair<int, std::string>> tools;
  platform::TargetRegistration keynotes;
  keynotes.Register(host.targets, kKeyNotesTarget, [&](int id, const BookSelection& argument) {
    tools.push_back({id, argument.remedy});
  });
  // Staph is the one remedy with a relation here, so the relation button works for it and is off
  // for Coloc.
  host.related = {"Staph"};
  view.ShowSelectedHit();  // back in the order by mark, Staph first
  auto click = [&](int id) { static_cast<QPushButton*>(view.Control(id))->click(); };
  click(CRepserView::kDrugPropertyButton);
  click(CRepserView::kDrugRelationButton);
  EXPECT_EQ(tools, (std::vector<std::pair<int, std::string>>{{9923, "Staph"}, {9921, "Staph"}}));
  // By mark, row 1 is Coloc. A disabled button ignores clicks, so the tool is called directly to
  // reach the message behind it.
  view.RemedyList().setCurrentRow(1);
  EXPECT_FALSE(view.Control(CRepserView::kDrugRelationButton)->isEnabled());
  view.OnRemedyTool(9921);
  EXPECT_EQ(prompter.Texts().back(), "Drug Relation for Selected Drug not Available");
  // Row -1 clears the selection of a QListWidget; the tool then has no remedy to pass on.
  view.RemedyList().setCurrentRow(-1);
  click(CRepserView::kDrugPropertyButton);
  EXPECT_EQ(prompter.Texts().back(), "Please select a Drug.");
  // Still the two calls from before: neither refusal got as far as the target.
  EXPECT_EQ(tools.size(), 2u);

  // Combine hands the selected rubric to the program's one combine selection, which refuses a repeat itself;
  // Symptom List wants recorded symptoms.
  std::vector<std::string> combined;
  platform::TargetRegistration combine;
  combine.Register(host.targets, kCombineSymptomsTarget,
                   [&](int, const BookSelection& selection) { combined.push_back(selection.rubricText); });
  // Called after the registration and with the remedy list left unselected, so the view brings its
  // buttons and selection up to date before the clicks.
  view.ShowSelectedHit();
  click(CRepserView::kCombineButton);
  click(CRepserView::kCombineButton);
  ASSERT_EQ(combined.size(), 2u);
  EXPECT_FALSE(combined[0].empty());
  EXPECT_EQ(combined[1], combined[0]);
  view.OnSymptomList();
  EXPECT_EQ(prompter.Texts().back(), "Symptoms are not Recorded");

  // View/Magnify shows the magnifier over the view and hides it again.
  for (bool shown : {true, false}) {
    // The same command switches both ways, so the expected states depend on the magnifier being
    // hidden at the start.
    view.OnCommand(32836);
    EXPECT_EQ(view.Magnifying(), shown);
  }
}

// Unlike the search within a chapter, this one asks no question when it finds nothing: the view
// stays open, shows a count of 0 and puts the message in the symptom box.
TEST(RepserView, AnAllRepertorySearchWithoutHitsSaysSo) {
  platform::ScriptedPrompter prompter;
  FakeRepSearchHost host;
  host.request.kind = RepSearchRequest::Kind::AllRepertories;
  host.request.rubricText = "[HAVERELL ] [Mind] zzqxw";
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  EXPECT_FALSE(view.CloseRequested());
  EXPECT_EQ(static_cast<QLineEdit*>(view.Control(CRepserView::kFoundEdit))->text(), "Symptoms Found (0)");
  EXPECT_EQ(static_cast<QTextEdit*>(view.Control(CRepserView::kSymptomEdit))->toPlainText(),
            "No symptom found in any repertory.");
}

// Drives the dialog without a view and without running it modally, by calling OnOK directly. The
// widener knows no word at all, so the results rest on how the query is written.
TEST(InternalSearchDlg, RefusesAndEditsTheQuery) {
  platform::ScriptedPrompter prompter;
  CRepSrCls engine(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
  WordWidener widener([](std::string_view) { return false; }, {}, suite::testing::SampleRoot());
  // Any chapter number from the table will do; the later dialog with 99999 covers a number the
  // table lacks.
  const int file = engine.ChapterTable().begin()->first;
  CInternalSearchDlg dialog(engine, widener, file);
  auto click = [&](int id) { static_cast<QAbstractButton*>(dialog.Control(id))->click(); };
  click(CInternalSearchDlg::kAndButton);
  EXPECT_EQ(dialog.QueryEdit().text(), "");
  // An operator at the end is replaced, not added to: "heat or" becomes "heat And ". In an empty
  // query the button does nothing, since there is no word to join.
  dialog.QueryEdit().setText("heat or");
  click(CInternalSearchDlg::kAndButton);
  EXPECT_EQ(dialog.QueryEdit().text(), "heat And ");
  for (const char* refused : {"fever chill", "fever and"}) {
    // Two words without an operator and an operator without a second word get the same message. A
    // fresh QDialog already has the result Rejected, so the check shows that OnOK did not accept.
    dialog.QueryEdit().setText(refused);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompter.Texts().back(), "Please Select Search operators");
  }
  CInternalSearchDlg unknown(engine, widener, 99999);
  unknown.QueryEdit().setText("fever");
  unknown.OnOK();
  EXPECT_EQ(prompter.Texts().back(), "Error In file Number");
  EXPECT_EQ(unknown.result(), QDialog::Rejected);
  // The click helper is bound to the first dialog, not to the one with the unknown chapter. The
  // box works in reverse: ticking it clears the normal option and unticking it sets it again.
  click(CInternalSearchDlg::kVitalBox);
  EXPECT_FALSE(dialog.Options().normal);
  click(CInternalSearchDlg::kVitalBox);
  EXPECT_TRUE(dialog.Options().normal);
}

}  // namespace
