// The quick repertorisation view on a sample case: F4 opens it beside the repertorisation view's kind, its
// table is the engine's result, its methods keep the alphabetical display, and a recorded symptom ends the
// method shown.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/QuickRepCommands.h"
#include "suite/repertorisation/ui/RepTotalityDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "suite/repertory/ui/CListOfRepertoriesDlg.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/testmain/RightClick.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Drives the quick repertorisation view through the application's commands, controls and key
// presses, and checks its texts, its table and the recorded case. Painted reads the columns the
// view shows and Direct computes them with a separate engine over the same case, so comparing the
// two lists ties the display to the calculation. Dialogs are answered by steps queued on the
// runner before the call that opens them, and messages are read back from the prompter. A derived
// fixture opens the view through its target instead and checks the result file written for the
// patient.
struct Column {
  std::string name;
  int score;
  int count;
  // Compares all three fields; comparing two vectors of columns therefore checks their order as
  // well.
  bool operator==(const Column&) const = default;
};

class QuickRepTest : public RepViewFixture {
 protected:
  // Two symptoms of kind M, one G and one F, over remedies 1 to 6. Each pair is grade, then
  // remedy: {3, 1} is remedy 1 at grade 3. The counts and row numbers the tests expect depend on
  // this content and order.
  void RecordSample() {
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    Record(MakeSymptom('F', 4, "HEADACHE morning", {{1, 3}, {3, 5}, {2, 6}}));
  }
  CQuickRep* QuickRepertory() {
    frame->Commands().UpdateAll();
    if (!frame->ExecuteCommand(cmd::kQuickRepertory)) return nullptr;
    QCoreApplication::sendPostedEvents();
    return app->Workspace().Views().FindAs<CQuickRep>(kQuickRep);
  }
  // The table as painted: each visible column's name, Totality and Symptoms Covered.
  static std::vector<Column> Painted(const CQuickRep& view) {
    const RepTableState s = view.TableState();
    std::vector<Column> columns;
    // Stops at the last remedy or the last visible column, whichever comes first. A comparison
    // with Direct, which returns every remedy, thus needs a case whose remedies all fit in the
    // columns, shown from the first one.
    for (int r = s.firstRemedy; r < std::min(s.remedies, s.firstRemedy + kQuickRemedyColumns); ++r)
      columns.push_back({s.remedyName(r), s.score(r), s.count(r)});
    return columns;
  }
  // Runs a new engine with empty working lists and no method chosen, so the result is the normal
  // one whatever method the view has applied.
  std::vector<Column> Direct() {
    RepWorkingLists lists;
    RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
    RepEngine e(app->Session().Case(), lists, catalog);
    e.Start();
    std::vector<Column> columns;
    for (const RepResult* r : e.Sorted()) columns.push_back({r->name, r->score, r->count});
    return columns;
  }

  QLineEdit* Query(CQuickRep& view) { return static_cast<QLineEdit*>(view.Control(CQuickRep::kQueryEdit)); }
  // Types the query and presses Enter in it.
  void TypeAndRecord(CQuickRep& view, const char* query) {
    // Replaces the whole text at once; the completion of words is tested with single key clicks
    // instead.
    Query(view)->setText(query);
    QTest::keyClick(Query(view), Qt::Key_Return);
  }
  // Counts the rows of the list control itself, so that it can be compared with the view's own
  // Alternates.
  int Alternates(CQuickRep& view) {
    return static_cast<QTreeWidget*>(view.Control(CQuickRep::kAlternates))->topLevelItemCount();
  }

  // Collects the messages shown during a test. Texts keeps them until Clear, so a test expecting
  // one exact message must start from an empty list.
  platform::ScriptedPrompter prompter;
  // Holds the prepared answers to dialogs; Runs tells how many dialogs were run.
  platform::ScriptedModalRunner runner;
};

TEST_F(QuickRepTest, F4OpensTheViewWithTheCaseCountsAndTheEnginesTable) {
  RecordSample();
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ControlText(CQuickRep::kSymptomCount), "4");
  EXPECT_EQ(view->ControlText(CQuickRep::kRemedyCount), QString::number(Direct().size()));
  EXPECT_EQ(view->ControlText(CQuickRep::kMindCount), "2");
  EXPECT_EQ(view->ControlText(CQuickRep::kGeneralCount), "1");
  EXPECT_EQ(view->ControlText(CQuickRep::kRestCount), "1");
  EXPECT_EQ(view->ControlText(CQuickRep::kMethodTitle), " Repertorisation: Normal");
  EXPECT_EQ(Painted(*view), Direct());
  const RepTableState s = view->TableState();
  // Rows count from 0, so this is the fourth symptom. It was recorded without a bracketed name, so
  // the prefix comes from the display.
  EXPECT_EQ(s.rowText(3), "[HV] HEADACHE morning");
  EXPECT_EQ(s.grade(0, 0), view->Engine().Matrix().Cell(0, 0));
  // Typing and recording come with the word index of the sample root.
  EXPECT_TRUE(view->Control(CQuickRep::kRecordButton)->isEnabled());
}

// The two tables open their menus as the right button goes down; no context menu of the view, nor of the windows
// behind it (the main window's menu of its bars), follows.
TEST_F(QuickRepTest, TheRightButtonOpensNoOtherMenuAfterTheTables) {
  RecordSample();
  QTimer closer;  // a table's own menu, should the click open one, is closed as a user would
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  // Fires every 20 ms. Timer events are still delivered while a popup runs its own event loop, so
  // an open menu cannot hold up the test.
  closer.start(20);
  CRepView* table = Repertorise();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(platform::testing::RightClickMenusBehind(table, QPoint(3, 3)), 0);
  CQuickRep* quick = QuickRepertory();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(platform::testing::RightClickMenusBehind(quick, QPoint(3, 3)), 0);
}

TEST_F(QuickRepTest, EachRepertorisationViewClosesTheOther) {
  RecordSample();
  ASSERT_NE(Repertorise(), nullptr);
  ASSERT_NE(QuickRepertory(), nullptr);
  EXPECT_EQ(app->Workspace().Views().Find(kRepView), nullptr);
  ASSERT_NE(Repertorise(), nullptr);
  // QuickRepertory delivers posted events itself; after Repertorise it is done here, before
  // looking for the closed view.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(app->Workspace().Views().Find(kQuickRep), nullptr);
}

TEST_F(QuickRepTest, CrossAfterAToZKeepsTheAlphabeticalOrder) {
  RecordSample();
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  view->OnButton(CQuickRep::kAToZButton);
  // Must be queued before the command, which runs its dialog within the call.
  runner.Queue(Tick({0, 2}));
  view->OnMethodCommand(quickcmd::kCross);
  EXPECT_EQ(runner.Runs(), 1);
  const RepMethodFlags& f = view->Engine().Flags();
  EXPECT_TRUE(f.MethodCross);
  // The order chosen by the A to Z button has to outlast the new method; the title then names
  // both.
  EXPECT_EQ(f.DisplayMode, ResultOrder::Name);
  const std::vector<Column> shown = Painted(*view);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(
      std::is_sorted(shown.begin(), shown.end(), [](const Column& a, const Column& b) { return a.name < b.name; }));
  EXPECT_EQ(view->ControlText(CQuickRep::kMethodTitle), " Repertorisation: Cross+Sorted List of Remedies");
}

TEST_F(QuickRepTest, ARecordedSymptomEndsTheMethodShown) {
  RecordSample();
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  runner.Queue(Choose({{0, 4}}));
  view->OnMethodCommand(quickcmd::kWeightage);
  ASSERT_TRUE(view->Engine().Flags().MethodWeightage);
  Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN", {{2, 1}, {3, 7}}));
  // The symptom went into the case without passing through the view, so the view has to be told to
  // calculate again. Remedy 7 is new, which makes seven columns in both lists.
  view->RepertoriseCase();
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
  EXPECT_FALSE(view->Engine().Flags().MethodWeightage);
  EXPECT_EQ(view->ControlText(CQuickRep::kSymptomCount), "5");
  EXPECT_EQ(view->ControlText(CQuickRep::kMethodTitle), " Repertorisation: Normal");
  EXPECT_EQ(Painted(*view), Direct());
}

TEST_F(QuickRepTest, FilterEntriesWaitForTheirDialogs) {
  RecordSample();
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  std::unique_ptr<QMenu> advanced = view->BuildMethodMenu(CQuickRep::kAdvancedMenuButton);
  std::map<QString, bool> enabled;
  // Keys are the menu texts including the ampersand that marks the shortcut letter.
  for (QAction* a : advanced->actions()) enabled[a->text()] = a->isEnabled();
  EXPECT_FALSE(enabled["&Mineral"]);
  EXPECT_TRUE(enabled["&Weightage"]);
  // The plant filter runs its dialog over the result and filters by the kingdom.
  int offered = -1;
  // Registering a handler for kingdom 1 is what makes the Plant entry available. The menu is built
  // a second time below because the first one was made before the registration.
  platform::TargetRegistration plant;
  plant.Register(app->Workspace().Targets(), RepKingdomFilterTarget(1), [&offered](int, FilterDialogRun* const& run) {
    offered = int(run->resultRemedies.size());
    run->accepted = true;  // nothing chosen to drop
  });
  std::unique_ptr<QMenu> again = view->BuildMethodMenu(CQuickRep::kAdvancedMenuButton);
  for (QAction* a : again->actions()) {
    if (a->text() == "&Plant") {
      EXPECT_TRUE(a->isEnabled());
    }
  }
  view->OnMethodCommand(quickcmd::kPlant);
  // The start value -1 can only have changed if the handler ran; an empty result would give 0.
  EXPECT_GE(offered, 0);
  EXPECT_EQ(view->Engine().Flags().KingdomCode, 1);
}

TEST_F(QuickRepTest, EnterRecordsTheBestRubricListsAlternatesAndRepertorisesAgain) {
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  TypeAndRecord(*view, "anger, violent");
  EXPECT_TRUE(prompter.Texts().empty()) << prompter.Texts().front();
  // A reference to the live case, so the later counts follow each new record.
  const RecordedCase& rc = app->Session().Case();
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->kind, 'M');
  EXPECT_NE(rc.recorded[0]->text.find("violent"), std::string::npos) << rc.recorded[0]->text;
  EXPECT_EQ(view->ControlText(CQuickRep::kMindCount), "1");
  EXPECT_EQ(view->ControlText(CQuickRep::kSymptomCount), "1");
  // A successful record empties the query, whereas a query without usable words stays in the edit,
  // as the end of this test shows.
  EXPECT_TRUE(Query(*view)->text().isEmpty());
  EXPECT_TRUE(static_cast<QCheckBox*>(view->Control(CQuickRep::kIncludeChapter))->isChecked());

  TypeAndRecord(*view, "morning");
  ASSERT_EQ(rc.RecordedCount(), 2u);
  EXPECT_GT(Alternates(*view), 0);
  EXPECT_EQ(Alternates(*view), int(view->Alternates().size()));

  // The same query again: refused, nothing listed, the case repertorised as it was.
  TypeAndRecord(*view, "morning");
  // Comparing the whole list also proves that the two records before raised no message.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kAlreadyRecordedText});
  EXPECT_EQ(rc.RecordedCount(), 2u);
  EXPECT_EQ(Alternates(*view), 0);

  // Without this the refusal above would still be in the list and the next comparison would fail.
  prompter.Clear();
  // Consists only of words that do not count for a search, so nothing is looked up.
  TypeAndRecord(*view, "of the a");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kNoQueryWordsText});
  EXPECT_EQ(Query(*view)->text(), "of the a");
}

TEST_F(QuickRepTest, GridKeepsToItsPlaceAndARecordShowsTheLastRows) {
  for (int i = 0; i < 10; ++i)
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN " + std::to_string(i), {{1 + i % 3, 1 + i}, {2, 20}}));
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  for (auto [width, height] : {std::pair{1600, 1000}, {1024, 768}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height);
    frame->resize(width, height);
    // Lets the resize reach the view before any geometry is read.
    QCoreApplication::processEvents();
    // Read anew for each window size, as the cells are scaled to the screen size it carries.
    const RepTableState s = view->TableState();
    const RepCells cells = BuildQuickCells(s.mode);
    const TableRect firstRow = ToTableRect(cells.rows.front(), s.screen);
    const TableRect lastRow = ToTableRect(cells.rows.back(), s.screen);
    const TableRect lastCell = ToTableRect(*cells.Grid(0, kQuickRemedyColumns - 1), s.screen);
    const QRect symptomBar = view->Control(CQuickRep::kSymptomScroll)->geometry();
    // From top to bottom the order must be word box, symptom rows, label of the alternates,
    // without overlap at either window size.
    EXPECT_GE(firstRow.top, view->Control(CQuickRep::kWordBox)->geometry().bottom());
    EXPECT_LE(lastRow.bottom, view->Control(CQuickRep::kAlternatesLabel)->geometry().top());
    // QRect::bottom() is top + height - 1, so an exact comparison would be too strict; 2 pixels
    // are allowed.
    EXPECT_LE(lastRow.bottom, symptomBar.bottom() + 2) << "rows end beside their scroll bar";
    EXPECT_LE(lastCell.right, view->width());
  }

  // A recorded query scrolls to the last rows, not past them.
  TypeAndRecord(*view, "anger, violent");
  // The ten symptoms from the loop and the one just typed.
  ASSERT_EQ(view->SymptomCount(), 11);
  const RepTableState s = view->TableState();
  // The last visible row is the last symptom: if 8 rows were visible, the first one shown would be
  // number 3, as 3 + 8 = 11.
  EXPECT_EQ(s.firstSymptom + QuickVisibleSymptomRows(s.mode), view->SymptomCount());
}

TEST_F(QuickRepTest, TypedWordsAreCompletedAndBoxWordsAdded) {
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  // The space ends the word and completes it. A word with no match, "zzq", is removed but its
  // space stays, hence two spaces; "3rd" is kept as typed.
  QTest::keyClicks(Query(*view), "ang ");
  EXPECT_EQ(Query(*view)->text(), "anger ");
  QTest::keyClicks(Query(*view), "zzq ");
  EXPECT_EQ(Query(*view)->text(), "anger  ");
  QTest::keyClicks(Query(*view), "3rd ");
  EXPECT_EQ(Query(*view)->text(), "anger  3rd ");

  auto* box = static_cast<QComboBox*>(view->Control(CQuickRep::kWordBox));
  ASSERT_GT(box->count(), 1);
  const QString second = box->itemText(1);
  Query(*view)->clear();
  QTest::keyClicks(box->lineEdit(), second.left(second.size() - 1));
  // An earlier entry may begin with the same letters, so the expected text is looked up as the
  // first match and not taken to be the second entry.
  EXPECT_EQ(box->lineEdit()->text(), box->itemText(box->findText(second.left(second.size() - 1), Qt::MatchStartsWith)));
  QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);  // deletes the selected tail; not completed again
  EXPECT_EQ(box->lineEdit()->text().size(), second.size() - 1);
  box->setCurrentIndex(1);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test emits
  // it itself.
  emit box->activated(1);
  view->OnAddWord();
  EXPECT_EQ(Query(*view)->text(), second);
  emit box->activated(1);
  view->OnAddWord();  // already there
  EXPECT_EQ(Query(*view)->text(), second);
}

TEST_F(QuickRepTest, RepertoryBoxAfterADefaultSearchEnablesOnlyThatRepertory) {
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  TypeAndRecord(*view, "anger");
  ASSERT_EQ(app->Session().Case().RecordedCount(), 1u);
  CRepSrCls& engine = *view->SearchEngine();
  std::vector<std::string> names;
  std::vector<int> ends;
  // Fills the names and, for each repertory, the file number just past its last one; two
  // repertories are needed for the choice below.
  ASSERT_GE(engine.GetRepertoryFiles(names, ends), 2);
  auto* box = static_cast<QComboBox*>(view->Control(CQuickRep::kRepertoryBox));
  // The additional entry, at index 0, stands for all repertories.
  ASSERT_EQ(box->count(), int(names.size()) + 1);
  // Index 2 is therefore names[1], whose files run from ends[0] up to but not including ends[1].
  // With ends of 3 and 7, files 3 to 6 would be enabled and the others disabled.
  view->OnRepertorySelChange(2);
  for (const auto& [file, chapter] : engine.ChapterTable())
    EXPECT_EQ(chapter.Enabled, file >= ends[0] && file < ends[1] ? 1 : 0) << file;
  // The next Record searches that repertory's chosen chapters and returns the box to all repertories.
  TypeAndRecord(*view, "anger");
  EXPECT_EQ(app->Session().Case().RecordedCount(), 2u);
  const std::string text = platform::AsciiLowerCopy(app->Session().Case().recorded[1]->text);
  // Position 0 means the text begins with the repertory's name in brackets. The text is put in
  // lower case first to match the names.
  EXPECT_EQ(text.find("[" + names[1] + " ]"), 0u) << text;
  EXPECT_EQ(box->currentIndex(), 0);
}

TEST_F(QuickRepTest, DoubleClickOnAnAlternateReplacesTheRubricJustRecorded) {
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  TypeAndRecord(*view, "anger");
  ASSERT_EQ(app->Session().Case().RecordedCount(), 1u);
  auto* alternates = static_cast<QTreeWidget*>(view->Control(CQuickRep::kAlternates));
  ASSERT_GT(alternates->topLevelItemCount(), 0);
  // Copied out before the double click, so the comparison does not depend on the list item still
  // existing afterwards.
  const std::string alternate = alternates->topLevelItem(0)->text(0).toStdString();
  view->Actions().OnAlternateDoubleClick(0);  // Replace is the choice the view starts with
  // Still one symptom: the alternate took the place of the first rubric and was not added to it.
  ASSERT_EQ(app->Session().Case().RecordedCount(), 1u);
  EXPECT_EQ(app->Session().Case().recorded[0]->text, alternate);
}

TEST_F(QuickRepTest, RepChaptersSearchesOnlyTheChaptersTheDialogChose) {
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  CRepSrCls& engine = *view->SearchEngine();
  int chosen = -1;
  runner.Queue([&chosen, &engine](QDialog& d) {
    // The cast to a reference throws if another dialog is run, so the wrong dialog cannot pass
    // unnoticed.
    auto& dialog = dynamic_cast<CListOfRepertoriesDlg&>(d);
    auto* chapters = dialog.findChild<QListWidget*>("chapterList");
    chapters->setCurrentRow(0);
    dialog.OnAdd();
    // Read while the dialog still exists; the test later compares this position with the file
    // numbers of the chapter table.
    chosen = dialog.Choice().ChosenPositions().at(0);
    dialog.accept();
    return dialog.result();
  });
  view->OnRepChapters();
  ASSERT_GE(chosen, 0);
  for (const auto& [file, chapter] : engine.ChapterTable()) EXPECT_EQ(chapter.Enabled, file == chosen ? 1 : 0) << file;
}

// Adds what the start-up run over the patient's texts needs: a configuration folder of its own,
// the path of the result file and a way to read it. Its QuickRepertory hides the one of the base
// class, so a dialog answer must be queued before each call.
class QuickRepTotalityTest : public QuickRepTest {
 protected:
  // The base fixture is set up first; the variable is in place before a test opens the view.
  void SetUp() override {
    QuickRepTest::SetUp();
    ::setenv("LUMETRA_CONFIG_DIR", config.Path().c_str(), 1);
  }
  // The quick view as the patient hand-over opens it, with its RepTotality run.
  CQuickRep* QuickRepertory() {
    app->Workspace().Targets().Execute(kQuickRepTarget, 0, QuickRepOpening{true});
    QCoreApplication::sendPostedEvents();
    return app->Workspace().Views().FindAs<CQuickRep>(kQuickRep);
  }
  std::filesystem::path ResultFile(const std::string& regno) {
    return app->m_szDataPath / "Patdata" / (regno + ".dat");
  }
  // Reads in binary mode, so line ends are compared exactly. A file that cannot be opened gives an
  // empty string.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  platform::TempDir config;
};

TEST_F(QuickRepTotalityTest, StartUpRecordsTheTickedTextsAndAppendsTheirOutcome) {
  app->Session().Patient().regno = "9001";
  // Outcomes are appended, so a file left from an earlier run would spoil the exact comparison.
  std::filesystem::remove(ResultFile("9001"));
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CRepTotalityDlg&>(d);
    // Unticks the second text, "headache morning", which is then written with 0 without being
    // searched for.
    dialog.List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    dialog.accept();
    return d.result();
  });
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(runner.Runs(), 1);
  const std::string today = app->Session().m_szToday;
  // Each line is text, date and outcome. Only "fear of dark" found a rubric; the second was
  // unticked and the third was ticked but found none, so both end in 0 and the case holds one
  // symptom.
  EXPECT_EQ(Read(ResultFile("9001")),
            "fear of dark:" + today + ":1\nheadache morning:" + today + ":0\nthirst for cold water:" + today + ":0\n");
  EXPECT_EQ(app->Session().Case().RecordedCount(), 1u);
  EXPECT_TRUE(prompter.Texts().empty());  // a text without a rubric is passed over silently
  // Afterwards Record reads the query edit again.
  TypeAndRecord(*view, "anger");
  EXPECT_EQ(app->Session().Case().RecordedCount(), 2u);
}

// A line whose rubric is refused (recorded already) is written as not found.
TEST_F(QuickRepTotalityTest, ALineRefusedAsRecordedAlreadyIsWrittenNotFound) {
  const std::filesystem::path list = app->m_szDataPath / "Patdata" / "temp.dat";
  // The list belongs to the sample data, so its content is saved before two equal lines replace
  // it.
  const std::string kept = Read(list);
  std::ofstream(list, std::ios::binary | std::ios::trunc) << "fear of dark\nfear of dark\n";
  app->Session().Patient().regno = "9003";
  std::filesystem::remove(ResultFile("9003"));
  runner.Queue([](QDialog& d) {
    static_cast<CRepTotalityDlg&>(d).accept();
    return d.result();
  });
  CQuickRep* view = QuickRepertory();
  // Put back before the assertion, which would leave the test at once on failure and skip the
  // restoring.
  std::ofstream(list, std::ios::binary | std::ios::trunc) << kept;
  ASSERT_NE(view, nullptr);
  const std::string today = app->Session().m_szToday;
  EXPECT_EQ(Read(ResultFile("9003")), "fear of dark:" + today + ":1\nfear of dark:" + today + ":0\n");
  EXPECT_EQ(app->Session().Case().RecordedCount(), 1u);
}

TEST_F(QuickRepTotalityTest, CancelRecordsNothingAndARegnoWithASeparatorWritesNothing) {
  // Joined to the Patdata folder this would lead one level up, to 9002.dat directly in the data
  // folder, which is the place checked at the end.
  app->Session().Patient().regno = "../9002";
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  ASSERT_NE(QuickRepertory(), nullptr);
  EXPECT_EQ(app->Session().Case().RecordedCount(), 0u);
  // Closed so that the next opening runs the dialog again, this time accepted.
  app->Workspace().CloseView(kQuickRep);
  runner.Queue([](QDialog& d) {
    static_cast<CRepTotalityDlg&>(d).accept();
    return d.result();
  });
  ASSERT_NE(QuickRepertory(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(app->m_szDataPath / "9002.dat"));
}

}  // namespace
}  // namespace lumetra::testing
