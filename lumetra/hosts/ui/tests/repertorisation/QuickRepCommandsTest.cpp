// The quick view's commands on a sample case: clicks on the table and its two context menus, the remedy and
// symptom commands, Save Speed Case, Record or Replace from the alternates, and the printout.
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/QuickRepCommands.h"
#include "suite/repertorisation/ui/QuickRepPrint.h"
#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace lumetra::testing {
using namespace suite;
namespace {

using platform::PromptAnswer;

// A menu as the user would see it: each entry's text, "(off)" when disabled, submenus by their title.
QStringList Entries(const QMenu& menu) {
  QStringList out;
  for (QAction* a : menu.actions()) {
    // Separators are actions as well and would show up as empty entries.
    if (a->isSeparator()) continue;
    out << a->text() + (a->isEnabled() ? "" : " (off)");
  }
  return out;
}

// The fixture drives the quick view as a user would: Open starts it through the menu command, Cell
// and SymptomRow turn table positions into click points, and the tests send clicks and commands to
// its Actions(). Messages and modal dialogs are scripted, and context menus are recorded in shown
// rather than put on screen.
class QuickRepCommandsTest : public RepViewFixture {
 protected:
  // Entries are {grade, remedy}: six remedies in all, and four symptoms that take rows 0 to 3. The
  // last one comes from book 18, which the menus treat differently from the repertory books 4 and
  // 1.
  void RecordSample() {
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    Record(MakeSymptom('F', 18, "[Combsym ] [Combined Symptoms] HEADACHE morning", {{1, 3}, {3, 5}, {2, 6}}));
  }
  CQuickRep* Open() {
    frame->Commands().UpdateAll();
    if (!frame->ExecuteCommand(cmd::kQuickRepertory)) return nullptr;
    // Delivers what the command posted, so that the view is there to be found.
    QCoreApplication::sendPostedEvents();
    CQuickRep* view = app->Workspace().Views().FindAs<CQuickRep>(kQuickRep);
    if (!view) return nullptr;
    view->SetScreenSize({840, 680});  // table units are pixels
    // Takes the place of the real popup, which would wait for a user. The entries are copied as
    // text at once, so nothing refers to the menu later.
    view->Actions().showMenu = [this](QMenu& menu, QPoint) { shown.push_back(Entries(menu)); };
    return view;
  }
  // The centre of a grid cell or a symptom row of the layout shown.
  static QPoint Cell(const CQuickRep& view, int row, int column) {
    // Kept in a variable because Grid returns a pointer into it. The pointer is not checked, so
    // row and column must exist in the layout of the current mode.
    const RepCells cells = BuildQuickCells(view.Mode());
    const TableRect* r = cells.Grid(row, column);
    return {(r->left + r->right) / 2, (r->top + r->bottom) / 2};
  }
  static QPoint SymptomRow(const CQuickRep& view, int row) {
    // The first two entries of rows come before the symptoms, so symptom 0 is entry 2.
    const TableRect r = BuildQuickCells(view.Mode()).rows[std::size_t(row) + 2];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  std::vector<QStringList> shown;
};

TEST_F(QuickRepCommandsTest, RightClicksOpenTheMenuOfWhatTheyHit) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  // Fixes the case for the table below: remedies fill the columns 0 to 5, so column 6 lies just
  // past the last.
  ASSERT_EQ(view->RemedyCount(), 6);
  QuickRepCommands& actions = view->Actions();
  QStringList remedyMenu = {"&Symptom Covered/Not Covered", "&Keynotes (off)",        "&Open Materia Medica",
                            "&Conv. Rep To MM (off)",       "Drug &Properties (off)", "Drug &List (off)"};
  if (app->Tables().GetDrugRelations(view->Engine().Sorted()[0]->name))  // only with a relation text
    remedyMenu.insert(5, "Drug &Relation (off)");
  const QStringList repertorySymptom = {"All &Repertories (off)", "&Open Chapter",       "&Delete Symptom",
                                        "&Cross Reference (off)", "&Synonyms (off)",     "&Themes (off)",
                                        "Symptom &List",          "&Full Symptom (off)", "ClipBoard &1",
                                        "ClipBoard &2",           "ClipBoard &3"};
  const QStringList otherSymptom = {"Symptom &List", "&Full Symptom (off)", "ClipBoard &1", "ClipBoard &2",
                                    "ClipBoard &3"};
  const struct {
    const char* name;
    QPoint at;
    std::vector<QStringList> menus;
    int remedy, symptom;
  } cases[] = {
      {"first Totality cell", Cell(*view, 0, 0), {remedyMenu}, 0, -1},
      {"Totality cell past the last remedy", Cell(*view, 0, 6), {}, -1, -1},
      {"a grade cell", Cell(*view, 3, 0), {}, -1, -1},
      {"symptom of a repertory book", SymptomRow(*view, 0), {repertorySymptom}, -1, 0},
      {"symptom of another book: five entries", SymptomRow(*view, 3), {otherSymptom}, -1, 3},
      {"empty symptom row", SymptomRow(*view, 4), {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    actions.OnRButtonDown(c.at);
    EXPECT_EQ(shown, c.menus);
    // Remedy and symptom are never selected together: a hit on one sets the other to -1, and a
    // click that hits neither clears both.
    EXPECT_EQ(actions.SelectedRemedy(), c.remedy);
    EXPECT_EQ(actions.SelectedSymptom(), c.symptom);
  }
  // A left click selects without a menu, in either layout; in full screen a right click does nothing at all.
  actions.OnLButtonDown(Cell(*view, 0, 1));
  EXPECT_EQ(actions.SelectedRemedy(), 1);
  EXPECT_EQ(actions.SelectedRemedyName(), view->Engine().Sorted()[1]->name);
  view->OnFullScreen();
  // Set again for the new layout, so that a table unit is still a pixel and the points computed
  // from the full screen cells are right.
  view->SetScreenSize({840, 680});
  shown.clear();
  actions.OnRButtonDown(Cell(*view, 0, 2));
  actions.OnRButtonDown(SymptomRow(*view, 0));
  EXPECT_TRUE(shown.empty());
  // Still the remedy of the left click: the ignored right clicks did not even clear the selection.
  EXPECT_EQ(actions.SelectedRemedy(), 1);
  actions.OnLButtonDown(SymptomRow(*view, 2));
  EXPECT_EQ(actions.SelectedSymptom(), 2);
  EXPECT_EQ(actions.SelectedRemedy(), -1);
}

TEST_F(QuickRepCommandsTest, RemedyCommandsCheckTheResultAndTheSelection) {
  CQuickRep* empty = Open();
  ASSERT_NE(empty, nullptr);
  QuickRepCommands& none = empty->Actions();
  // With nothing recorded, each command stops at its own check of the result, and the messages
  // follow in this order. Their wording differs in one capital, so they cannot be folded into one.
  for (int id : {quickremedy::kKeynotes, quickremedy::kSymptomCovered, remedycmd::kDrugList}) none.OnRemedyCommand(id);
  none.OnGraphs();
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Symptoms are not recorded", "Symptoms are not Recorded",
                                      "Symptoms are not recorded", "Graph is not available for single Remedy"}));
  app->Workspace().CloseView(kQuickRep);

  Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}}));
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  QuickRepCommands& actions = view->Actions();
  // There is a result now but no remedy is selected, and the two commands word that differently;
  // these are texts 4 and 5, after the four of the empty view.
  actions.OnRemedyCommand(quickremedy::kDrugProperties);
  actions.OnRemedyCommand(quickremedy::kSymptomCovered);
  // Conv. Rep To MM hands the selected remedy to the options dialog's target each time (the target keeps the
  // chosen list and refuses a remedy chosen twice).
  std::vector<std::string> handed;
  // Declared after the list its handler writes to, so it is destroyed first and the handler cannot
  // outlive the list.
  platform::TargetRegistration convert;
  convert.Register(app->Workspace().Targets(), kMatMedOptionTarget,
                   [&handed](int, const RankedRemedySelection& s) { handed.push_back(s.remedy); });
  actions.OnLButtonDown(Cell(*view, 0, 0));
  const std::string remedy = actions.SelectedRemedyName();
  actions.OnRemedyCommand(remedycmd::kConvertToMatMed);
  actions.OnRemedyCommand(remedycmd::kConvertToMatMed);
  // The target receives at most the first 10 characters of the name; substr returns a shorter name
  // whole.
  EXPECT_EQ(handed, (std::vector<std::string>{remedy.substr(0, 10), remedy.substr(0, 10)}));
  EXPECT_EQ(prompter.Texts()[4], "Please Select the Drug");
  EXPECT_EQ(prompter.Texts()[5], "Remedy not selected");
}

TEST_F(QuickRepCommandsTest, SymptomsGoOnEachClipboardOnceAndRepertoriseOnce) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  QuickRepCommands& actions = view->Actions();
  actions.OnLButtonDown(SymptomRow(*view, 1));
  // The second drop on clipboard 2 is refused, but the same symptom may still go on clipboard 1:
  // duplicates are checked for each clipboard separately.
  for (int id : {repcmd::kClipboard2, repcmd::kClipboard2, repcmd::kClipboard1}) actions.OnSymptomCommand(id);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{
                                  "[MERVALE ] [Mind] FEAR Symptom Dropped on Clipboard 2",
                                  "[MERVALE ] [Mind] FEAR this Symptom is already on this clipboard  2",
                                  "[MERVALE ] [Mind] FEAR Symptom Dropped on Clipboard 1",
                              }));
  EXPECT_EQ(view->ControlText(CQuickRep::kClip1Count), "1");
  EXPECT_EQ(view->ControlText(CQuickRep::kClip2Count), "1");
  // A text that reached clipboard 3 twice is repertorised once.
  RepWorkingLists& lists = view->Engine().Lists();
  // Clipboard 3 is index 2. One entry is the object that is already on clipboard 2, the other a
  // copy of it, so the two can only be recognised as one by their content, not by their pointer.
  lists.clipboards[2] = {lists.clipboards[1][0], std::make_shared<const RecordedSymptom>(*lists.clipboards[1][0])};
  view->OnButton(CQuickRep::kClip3Button);
  EXPECT_TRUE(view->Engine().Flags().MethodClipboard3);
  EXPECT_EQ(view->SymptomCount(), 1);
}

TEST_F(QuickRepCommandsTest, TypesAreAskedOnceAndDeleteTakesTheSymptomOfTheRow) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  runner.Queue(Choose({{1, 0}}));  // FEAR gets type 0, which weighs most: it becomes row 0
  view->OnMethodCommand(quickcmd::kTypeAnalysis1);
  // The types given for the first analysis are kept, so this one opens no dialog and the single
  // queued handler is enough.
  view->OnMethodCommand(quickcmd::kTypeAnalysis3);
  EXPECT_EQ(runner.Runs(), 1);
  EXPECT_TRUE(view->Engine().Flags().MethodErskell);
  // Row 0 now shows the symptom that was recorded second. Deleting by recording order would take
  // ANXIETY instead, which the checks below would notice.
  ASSERT_EQ(view->Engine().WorkingSet().Symptom(0)->text, "[MERVALE ] [Mind] FEAR");

  QuickRepCommands& actions = view->Actions();
  actions.OnLButtonDown(SymptomRow(*view, 0));
  prompter.Queue(PromptAnswer::Yes);
  actions.OnSymptomCommand(repcmd::kDeleteSymptom);
  // A reference to the live case, so it shows the state after the deletion.
  const RecordedCase& rc = app->Session().Case();
  EXPECT_EQ(rc.deletedTexts, std::vector<std::string>{"[MERVALE ] [Mind] FEAR"});
  EXPECT_EQ(rc.mind.size(), 1u);
  EXPECT_EQ(view->ControlText(CQuickRep::kMindCount), "1");
  EXPECT_TRUE(view->Engine().Flags().NormalMode);  // the view starts over, and asks for types again
  // The deletion discarded the types; without a second handler the script would have nothing to
  // answer the new dialog with.
  runner.Queue(Choose({}));
  view->OnMethodCommand(quickcmd::kTypeAnalysis2);
  EXPECT_EQ(runner.Runs(), 2);
}

TEST_F(QuickRepCommandsTest, AlternatesReplaceTheSymptomRecordedLastUntilItIsDeleted) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  QuickRepCommands& actions = view->Actions();
  const RecordedCase& rc = app->Session().Case();
  auto rubric = [](std::string text) {
    RubricToRecord r;
    r.text = std::move(text);
    r.book = 4;
    r.kind = kClassParticular;
    // The length is given because the last byte is zero and would be cut off otherwise.
    r.remedyBytes = std::string("\x02\x01\x00", 3);
    return r;
  };
  // Replace looks for its victim by this text, so the test points it at the fourth symptom, as if
  // that had been recorded from the alternates.
  actions.m_strLastRecordedText = rc.recorded[3]->text;
  actions.RecordOrReplace(rubric("[HAVERELL ] [Head] PAIN"));  // Replace is the mode a view starts in
  ASSERT_EQ(rc.RecordedCount(), 4u);
  EXPECT_EQ(rc.recorded[3]->text, "[HAVERELL ] [Head] PAIN");
  // Differs from the first symptom only in case and still counts as recorded. The check comes
  // before the removal, so the symptom that would have been replaced stays.
  actions.RecordOrReplace(rubric("[haverell ] [mind] anxiety"));  // already recorded: nothing goes
  EXPECT_EQ(rc.recorded[3]->text, "[HAVERELL ] [Head] PAIN");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptom Already recorded"});

  // Once the rubric recorded last is deleted, a double-click records.
  actions.m_strLastRecordedText = "[HAVERELL ] [Head] PAIN";
  actions.OnLButtonDown(SymptomRow(*view, 3));
  prompter.Queue(PromptAnswer::Yes);
  actions.OnSymptomCommand(repcmd::kDeleteSymptom);
  ASSERT_EQ(rc.RecordedCount(), 3u);
  // With its target deleted, Replace has nothing to take out, so the test switches to Record.
  static_cast<QRadioButton*>(view->Control(CQuickRep::kRecordRadio))->setChecked(true);
  actions.RecordOrReplace(rubric("[HAVERELL ] [Head] VERTIGO"));
  // The test does not set the last text again: recording VERTIGO did that, and it is therefore
  // VERTIGO that HEAT replaces. The count goes from 3 to 4 and stays there.
  actions.RecordOrReplace(rubric("[HAVERELL ] [Head] HEAT"));  // the mode is Replace again: HEAT replaces
  ASSERT_EQ(rc.RecordedCount(), 4u);
  EXPECT_EQ(rc.recorded[2]->text, "[HAVERELL ] [Generalities] COLD agg.");
  EXPECT_EQ(rc.recorded[3]->text, "[HAVERELL ] [Head] HEAT");
  EXPECT_TRUE(static_cast<QRadioButton*>(view->Control(CQuickRep::kReplaceRadio))->isChecked());
  EXPECT_EQ(view->SymptomCount(), 4);
}

TEST_F(QuickRepCommandsTest, AllRepertoriesSearchesTheQueryOfTheRecordCommandAndNeedsASymptom) {
  RecordSample();
  std::vector<std::string> queries;
  platform::TargetRegistration search;
  search.Register(app->Workspace().Targets(), kAllRepertoriesSearchTarget,
                  [&queries](int, const BookSelection& a) { queries.push_back(a.rubricText); });
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  QuickRepCommands& actions = view->Actions();
  // No row is selected yet, so both commands only prompt, each with its own text, and no search is
  // sent.
  actions.OnSymptomCommand(repcmd::kAllRepertories);
  actions.OnSymptomCommand(repcmd::kOpenChapter);
  // The query belongs to the rubric recorded next, which becomes the fifth symptom, row 4.
  actions.m_strLastQuery = "pain burning";
  RubricToRecord pain;
  pain.text = "[HAVERELL ] [Head] PAIN burning";
  pain.remedyBytes = std::string("\x02\x01\x00", 3);
  static_cast<QRadioButton*>(view->Control(CQuickRep::kRecordRadio))->setChecked(true);
  actions.RecordOrReplace(pain);
  for (int row : {4, 0}) {
    actions.OnLButtonDown(SymptomRow(*view, row));
    actions.OnSymptomCommand(repcmd::kAllRepertories);
  }
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Please select a symptom, you want to see from other repertories.",
                                      "Please select a symptom."}));
  // Row 4 is searched by its query, its words joined by a colon behind a fixed book and chapter.
  // Row 0 was recorded without a query, so its own text is sent.
  EXPECT_EQ(queries, (std::vector<std::string>{"[Complete ] [Mind] pain:burning", "[HAVERELL ] [Mind] ANXIETY"}));
}

TEST_F(QuickRepCommandsTest, SaveSpeedCaseNoThenYesClearsTheCaseAndClosesTheView) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  int dialogs = 0;
  app->Session().Hooks().runNewPatientDialog = [&dialogs] {
    ++dialogs;
    // False reports that no patient was made, and the speed case stays for the second run.
    return false;
  };
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(cmd::kSaveSpeedCase)->isEnabled());
  // Each run asks two questions, so the four answers serve two runs: No and No, then No and Yes.
  for (PromptAnswer a : {PromptAnswer::No, PromptAnswer::No, PromptAnswer::No, PromptAnswer::Yes}) prompter.Queue(a);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSaveSpeedCase));  // No, No: the New Patient dialog after all
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(app->Session().Case().SpeedCase());
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSaveSpeedCase));  // No, Yes: the case goes, and the view
  // The view closes through a posted event, which has to be delivered before the lookup.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(app->Session().Case().RecordedCount(), 0u);
  EXPECT_EQ(app->Workspace().Views().Find(kQuickRep), nullptr);
  // Still 1: the Yes ended the second run without the New Patient dialog.
  EXPECT_EQ(dialogs, 1);
}

// The text of a page of a PDF as the poppler tools read it.
std::string PdfPageText(const std::filesystem::path& pdf, int page) {
  const QString p = QString::number(page);
  // The same page as first and last limits the output to that one page.
  return platform::PdfToText(pdf, {"-f", p, "-l", p});
}

TEST_F(QuickRepCommandsTest, PrintsTheQuickTableWithItsTitleAndEveryMark) {
  CQuickRep* nothing = Open();
  ASSERT_NE(nothing, nullptr);
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptoms are not recorded"});
  // The command stops at the message, before any print dialog is opened.
  EXPECT_EQ(runner.Runs(), 0);
  app->Workspace().CloseView(kQuickRep);

  // One symptom more than the 20 that fit on a page, so that a second page is needed. Remedy 1 is
  // in each and remedies 2, 3 and 4 take turns.
  for (int i = 0; i < 21; ++i)
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN number " + std::to_string(i + 1), {{2, 1}, {1, 2 + i % 3}}));
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  // The flags and marks are set by hand instead of running the two methods; the print takes its
  // title and its marks from them.
  view->Engine().Flags().NormalMode = false;
  view->Engine().Flags().MethodWeightage = true;
  view->Engine().Flags().MethodCross = true;
  for (int i = 0; i < 21; ++i) view->Engine().Lists().symptomMarks[i] = {i, 1, 5};
  const std::filesystem::path pdf = data->Path() / "quick.pdf";
  // Removes an earlier file, so the page count can only come from this run.
  std::filesystem::remove(pdf);
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CRepPrintDlg&>(d);
    dialog.FromEdit()->setText("1");
    dialog.ToEdit()->setText("4");
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == "Print") b->click();
    return dialog.result();
  });
  // Two dialogs open in turn, the range dialog and then the printer's, so two handlers are queued
  // in that order.
  runner.Queue(platform::PrintToPdf(pdf));
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  EXPECT_EQ(platform::PdfPageCount(pdf), 2);
  const QString text = QString::fromStdString(PdfPageText(pdf, 1));
  // The extracted text pads its columns with spaces; runs are reduced to one so that the titles
  // can be found as plain strings.
  const std::string first = QString(text).replace(QRegularExpression(" +"), " ").toStdString();
  for (const char* expected : {"Quick Repertorisation Table", "Weightage + Cross", "Symptoms 1 to 20"})
    EXPECT_NE(first.find(expected), std::string::npos) << expected;
  // Counts an X only when it stands alone between white space or at an end, so letters inside
  // words do not add to the 20.
  EXPECT_EQ(text.count(QRegularExpression("(^|\\s)X(\\s|$)")), 20);  // every row of the page has its mark
}

// Long remedy names on a page drawn at 100 dots per inch: the quick look cuts them at the top of their band
// (y 90), the repertorisation view's lets them rise.
TEST_F(QuickRepCommandsTest, LongRemedyNamesAreCutAtTheTopOfTheirBand) {
  RecordSample();
  CQuickRep* view = Open();
  ASSERT_NE(view, nullptr);
  RepPrintContent content = QuickPrintContent(view->TableState(), view->Engine(), {}, "14/12/2026");
  // Replaces the names by one far too long for the band, so that the two looks differ visibly in
  // every column.
  content.table.remedyName = [](int) { return std::string("Averyveryverylongremedyname"); };
  const RepPrintPlan plan = PlanRepPrint(RepPrintRange{1, 6}, content.table.symptoms, content.table.remedies);
  // The rows of the page above the table where a remedy name (dark red) drew.
  auto nameRows = [&](const RepPrintLook& look) {
    // A landscape A4 page at 100 dots per inch: 11.69 by 8.27 inches. One pixel is thus a
    // hundredth of an inch, the scale of the limits 90 and 150 below.
    QImage page(1169, 827, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawRepPrintPage(painter, 100, 100, content, plan, plan.pages.front(), look);
    painter.end();
    // Start values beyond either end of the scan, so the first matching pixel replaces both.
    int top = 1000, bottom = -1;
    for (int y = 0; y < 160; ++y)
      for (int x = look.gridOrigin; x < look.gridOrigin + 35 * 6; ++x)
        if (const QColor c = page.pixelColor(x, y); c.red() > 120 && c.green() < 90 && c.blue() < 90) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return std::pair(top, bottom);
  };
  const auto [quickTop, quickBottom] = nameRows(QuickPrintLook());
  EXPECT_GE(quickTop, 90);
  EXPECT_LE(quickBottom, 150);
  // The same content and plan with the default look: the names reach above y 90, so the cut comes
  // from the quick look alone.
  EXPECT_LT(nameRows(RepPrintLook{}).first, 90);
}

}  // namespace
}  // namespace lumetra::testing
