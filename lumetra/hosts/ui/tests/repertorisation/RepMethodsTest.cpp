// The method commands of the repertorisation view on a sample case, with the dialogs' picks scripted: each
// result is checked against the engine run directly with the same picks.
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>

#include "controls/MyScroll.h"
#include "suite/cases/CaseStore.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/ui/EliminationDlg.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/repertorisation/ui/SymptomTypeDlg.h"
#include "suite/repertorisation/ui/WeightageDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {
using namespace suite;
namespace {

using platform::ModalHandler;

// The part of an engine result that the tests compare. Equality covers name, score and count
// together.
struct Row {
  std::string name;
  int score;
  int count;
  bool operator==(const Row&) const = default;
};
// Lets a failed comparison print readable rows: a remedy X with score 7 and count 3 comes out as
// "X 7/3".
std::ostream& operator<<(std::ostream& out, const Row& r) { return out << r.name << " " << r.score << "/" << r.count; }

// Copies the results in their sorted order, so comparing two of these lists checks the order of
// the remedies as well as their scores.
std::vector<Row> Shown(const RepEngine& e) {
  std::vector<Row> rows;
  for (const RepResult* r : e.Sorted()) rows.push_back({r->name, r->score, r->count});
  return rows;
}

// Makes a handler that ticks the given rows in each column and presses OK. The row lists are
// captured by value because the handler runs later, when the dialog opens. The cast to a reference
// throws if another kind of dialog appears.
ModalHandler Eliminate(std::vector<int> first, std::vector<int> second) {
  return [first, second](QDialog& d) {
    auto& dialog = dynamic_cast<CEliminationDlg&>(d);
    for (int r : first) dialog.FirstBox(r)->click();
    for (int r : second) dialog.SecondBox(r)->click();
    // A click on a disabled button does nothing in Qt, so picks that do not enable OK leave the
    // dialog unaccepted.
    dialog.OkButton()->click();
    return d.result();
  };
}

// Has the shape of a modal handler, so it can be queued directly or called at the end of a longer
// handler.
int Cancel(QDialog& d) {
  d.reject();
  return d.result();
}

// Opens a five-symptom case in the view and can compute the same result with a separate engine. A
// test drives the view, then compares what it shows with that second calculation.
class RepMethodsTest : public RepViewFixture {
 protected:
  // Mind 0, 1; general 2; particular 3, 4. Books 4, 1 (Mervale), 4, 4, 5: none from Grisenthal.
  CRepView* Open() {
    // In each pair the grade comes first and the remedy number second. Symptoms 0 and 1 share only
    // remedy 1, while symptoms 3 and 4 share none; the cross tests depend on both facts.
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN", {{1, 3}, {3, 5}}));
    Record(MakeSymptom('F', 5, "[ERSKELL ] [Stomach] THIRST", {{2, 1}, {1, 6}}));
    return Repertorise();
  }
  // The engine on its own over the same case, with `setup` giving it the flags and picks of the command.
  std::vector<Row> Direct(const std::function<void(RepEngine&)>& setup) {
    // Only the clipboards are taken over from the view. Marks, weights and types start empty, so a
    // pick counts here only if setup enters it, and a wrong pick stored by the view shows up as a
    // difference.
    RepWorkingLists lists;
    lists.clipboards = repertorisation->Lists().clipboards;
    RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
    RepEngine e(app->Session().Case(), lists, catalog);
    e.Start();
    // Without a setup the result straight after Start is returned, which is what a refused or
    // cancelled command is compared with.
    if (!setup) return Shown(e);
    setup(e);
    // Recalculation follows only when the methods could be applied; otherwise the engine goes back
    // to the normal result.
    if (e.ApplyMethods())
      e.Recalculate();
    else
      e.MethodNormal();
    return Shown(e);
  }
  // Writes one mark for each row from 0 up, with the mark value on ticked rows only. Ticks {1, 0,
  // 1} with mark 5 give {0, 1, 5}, {1, 0, 0} and {2, 1, 5}.
  static void Marks(RepEngine& e, std::vector<int> ticks, int mark) {
    for (int i = 0; i < int(ticks.size()); ++i)
      e.Lists().symptomMarks[i] = {i, ticks[std::size_t(i)], ticks[std::size_t(i)] == 0 ? 0 : mark};
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

// One row of the command table. The commands run in order on a fresh view, the dialogs are
// answered in the order they open, and the messages must match exactly, so an empty list means
// that none may appear.
struct CommandCase {
  const char* name;
  std::vector<std::function<void(CRepView&)>> commands;
  std::vector<ModalHandler> dialogs;
  std::vector<std::string> messages;
  std::function<bool(const RepMethodFlags&)> flags;
  std::function<void(RepEngine&)> direct;  // none: the Normal result
};

// A To Z's flag outlives its order: the title names it only while the remedies stand in name order.
TEST_F(RepMethodsTest, TitleNamesAToZOnlyOverTheAlphabeticalTable) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  // Reads the control again at each call, so the same helper serves before and after every
  // command.
  auto title = [view] { return view->ControlText(CRepView::kMethodTitle).toStdString(); };
  view->OnRepMethodCommand(repmethod::kAToZ);
  EXPECT_EQ(title(), "Repertorisation: Sorted List of Remedies");

  runner.Queue([](QDialog& d) { return Cancel(d); });  // nothing re-sorted: still by name
  view->OnRepMethodCommand(repmethod::kWeightage);
  EXPECT_EQ(title(), "Repertorisation: Sorted List of Remedies");

  // Gives row 0 the weight 4 and accepts, so this time the remedies are sorted again by score.
  runner.Queue(Choose({{0, 4}}));
  view->OnRepMethodCommand(repmethod::kWeightage);
  EXPECT_TRUE(view->Engine().Flags().MethodAToZ);
  const auto& shown = view->Engine().Sorted();
  // With fewer than two remedies the order check below would pass without proving anything.
  ASSERT_GT(shown.size(), 1u);
  // Checks for falling scores. Equal neighbours are accepted, since only a higher score after a
  // lower one breaks the order.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->score > b->score; }));
  EXPECT_EQ(title(), "Repertorisation: Weightage");
  EXPECT_TRUE(prompter.Texts().empty());
}

// Over the Normal table the title stays while the weights are asked for, and Cancel leaves it as it was found.
TEST_F(RepMethodsTest, WeightageLeavesTheTitleWhileOpenAndAfterCancel) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  auto title = [view] { return view->ControlText(CRepView::kMethodTitle).toStdString(); };
  ASSERT_EQ(title(), "Repertorisation: Normal");
  std::string whileOpen;
  // The handler runs while the command is still waiting for the dialog, so this is the moment to
  // read the title. The repaint comes first so that a change made during painting would be caught
  // too.
  runner.Queue([&](QDialog& d) {
    view->repaint();
    whileOpen = title();
    return Cancel(d);
  });
  view->OnRepMethodCommand(repmethod::kWeightage);
  EXPECT_EQ(whileOpen, "Repertorisation: Normal");
  EXPECT_EQ(title(), "Repertorisation: Normal");
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
}

// Runs every table entry through the view and compares flags, messages, dialog count and remedies.
// Entries without a direct setup must end on the normal result.
TEST_F(RepMethodsTest, EachCommandGivesTheEnginesResultOrFallsBackWithItsMessage) {
  // This helper sends an id as a method command and the next one as a button of the view's form.
  // Both capture the id by value because the calls are made later, from the table.
  auto bar = [](int id) { return [id](CRepView& v) { v.OnRepMethodCommand(id); }; };
  auto button = [](int id) { return [id](CRepView& v) { v.OnFormButton(id); }; };
  using namespace repmethod;
  using V = CRepView;
  const std::vector<CommandCase> cases = {
      {"cross over rows 0 and 1",
       {button(V::kCrossButton)},
       {Tick({0, 1})},
       {},
       [](const RepMethodFlags& f) { return f.MethodCross && !f.MethodCombine && !f.NormalMode; },
       [](RepEngine& e) {
         // A cross stores mark 5 on its ticked rows, while the combine below stores mark 1. The
         // two must not be swapped, since the direct engine has to receive what the dialog would
         // have written.
         Marks(e, {1, 1, 0, 0, 0}, 5);
         e.Flags().MethodCross = true;
       }},
      {"combine over rows 0 and 2",
       {button(V::kCombineButton)},
       {Tick({0, 2})},
       {},
       [](const RepMethodFlags& f) { return f.MethodCombine && !f.MethodCross; },
       [](RepEngine& e) {
         Marks(e, {1, 0, 1, 0, 0}, 1);
         e.Flags().MethodCombine = true;
       }},
      {"cross then weightage keeps the remedies of the cross",
       {button(V::kCrossButton), bar(kWeightage)},
       {Tick({0, 1}), Choose({{0, 4}})},
       {},
       [](const RepMethodFlags& f) { return f.MethodCross && f.MethodWeightage; },
       [](RepEngine& e) {
         Marks(e, {1, 1, 0, 0, 0}, 5);
         // Only the two crossed rows have a weight: row 0 the chosen 4, and row 1 the 1 that every
         // list starts with.
         e.Lists().symptomWeights = {{0, {0, 4}}, {1, {1, 1}}};
         e.Flags().MethodCross = e.Flags().MethodWeightage = true;
       }},
      {"elimination: row 0 in the first column, row 2 in the second",
       {button(V::kEliminationButton)},
       {Eliminate({0}, {2})},
       {},
       [](const RepMethodFlags& f) { return f.MethodElimination; },
       [](RepEngine& e) {
         // Each entry holds the row, its tick state and its mark. A tick in the first column gives
         // 1 and 1, a tick in the second gives 6 and 5, and untouched rows stay at zero.
         e.Lists().symptomMarks = {{0, {0, 1, 1}}, {1, {1, 0, 0}}, {2, {2, 6, 5}}, {3, {3, 0, 0}}, {4, {4, 0, 0}}};
         e.Flags().MethodElimination = true;
       }},
      {"a cross with nothing in common falls back to normal",
       {button(V::kCrossButton)},
       {Tick({3, 4})},
       {"Selected combination does not have any drug"},
       [](const RepMethodFlags& f) { return f.NormalMode; },
       {}},
      {"cancelled combine: normal, no message",
       {button(V::kCombineButton)},
       {Cancel},
       {},
       [](const RepMethodFlags& f) { return f.NormalMode && !f.MethodCombine; },
       {}},
      {"a to z",
       {bar(kAToZ)},
       {},
       {},
       [](const RepMethodFlags& f) { return f.MethodAToZ && f.DisplayMode == ResultOrder::Name; },
       [](RepEngine& e) {
         // The flag and the order are set separately because the flag alone does not say how the
         // remedies stand at the moment.
         e.Flags().MethodAToZ = true;
         e.Flags().DisplayMode = ResultOrder::Name;
       }},
      {"rest symptoms",
       {button(V::kRestButton)},
       {},
       {},
       [](const RepMethodFlags& f) { return f.MethodRest; },
       [](RepEngine& e) {
         e.WorkingSet().ClearSnapshot();
         e.Flags().MethodRest = true;
       }},
      {"an empty clipboard refuses",
       {button(V::kClip1Button)},
       {},
       {"ClipBoard#1 does not have any Symptoms"},
       [](const RepMethodFlags& f) { return f.NormalMode; },
       {}},
      {"reset with no clipboard in use refuses",
       {button(V::kResetClipButton)},
       {},
       {"Clipboards not selected , click to select"},
       [](const RepMethodFlags& f) { return f.NormalMode; },
       {}},
      {"grade scale down needs a Grisenthal symptom",
       {bar(kGradeScaleDown)},
       {},
       {"Symptoms not recorded from Grisenthal"},
       [](const RepMethodFlags& f) { return !f.GradeScaleDown; },
       {}},
      {"grade scale up",
       {bar(kGradeScaleUp)},
       {},
       {},
       [](const RepMethodFlags& f) { return f.GradeScaleUp && !f.NormalMode; },
       [](RepEngine& e) {
         // The scores are worked out again right after the flag is set, before Direct applies the
         // methods.
         e.Flags().GradeScaleUp = true;
         e.RescoreWeighted();
       }},
      {"drug intensity orders by score times count",
       {bar(kDrugIntensity)},
       {},
       {},
       [](const RepMethodFlags& f) { return f.MethodDrugIntensity && f.DisplayMode == ResultOrder::Product; },
       [](RepEngine& e) { e.Flags().DisplayMode = ResultOrder::Product; }},
      {"drug mark set to one survives the mind method",
       {bar(kDrugMarkSetToOne), button(V::kMindButton)},
       {},
       {},
       [](const RepMethodFlags& f) { return f.DrugMarkSetToOne && f.MethodMind; },
       [](RepEngine& e) {
         // Set ahead of the mind method, in the same order as the two commands, to show that the
         // second does not undo the first.
         e.Flags().DrugMarkSetToOne = true;
         e.WorkingSet().ClearSnapshot();
         e.Flags().MethodMind = true;
       }},
      {"type analysis: types asked once, the second analysis asks for none",
       {bar(kTypeAnalysis1), bar(kTypeAnalysis2)},
       {Choose({{0, 0}, {1, 20}, {2, 3}, {3, 1}, {4, 26}})},
       {},
       [](const RepMethodFlags& f) { return f.MethodGrisenthal && !f.MethodMervalian && f.SymptomTypesConfirmed; },
       [](RepEngine& e) {
         // The same types as picked in the dialog, row by row: 0, 20, 3, 1 and 26.
         const int types[] = {0, 20, 3, 1, 26};
         for (int i = 0; i < 5; ++i) e.Lists().symptomTypes[i] = {i, types[i]};
         // The 2 matches the second analysis, which is the one in force at the end. The flags show
         // this too, with the first analysis's method no longer set.
         SetTypeWeights(e.WorkingSet(), 2);
         e.WorkingSet().UseTypeWeights();
         e.Flags().MethodGrisenthal = true;
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture for each case so that flags, marks and picks cannot leak into the next.
    // The test framework has already called SetUp once and will call TearDown at the end, so the
    // calls stay paired. Pointers from the previous round are dead after this, which is why the
    // view is opened again.
    TearDown();
    SetUp();
    CRepView* view = Open();
    ASSERT_NE(view, nullptr);
    // Fresh for each case, so the texts and the number of runs are counted from zero.
    platform::ScriptedPrompter messages;
    platform::ScriptedModalRunner dialogs;
    for (const ModalHandler& h : c.dialogs) dialogs.Queue(h);
    for (const auto& command : c.commands) command(*view);
    // Catches a dialog that never opened. For the type analysis case it also shows that two
    // commands asked for the types only once.
    EXPECT_EQ(dialogs.Runs(), int(c.dialogs.size()));
    EXPECT_EQ(messages.Texts(), c.messages);
    EXPECT_TRUE(c.flags(view->Engine().Flags()));
    // The view and the direct engine work on the same recorded case, so any difference comes from
    // how the command passed on its flags and picks.
    EXPECT_EQ(Shown(view->Engine()), Direct(c.direct));
    EXPECT_EQ(view->ControlText(CRepView::kRemedyCount), QString::number(view->RemedyCount()));
  }
}

TEST_F(RepMethodsTest, MethodsBarEntriesFollowWhatIsServed) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  // The actions take their enabled state from this update, so it comes before they are looked at
  // or executed.
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(repmethod::kAToZ)->isEnabled());
  for (int id : {repmethod::kDrugMark, repmethod::kAuthorFilter, repmethod::kPlant})
    EXPECT_FALSE(frame->Commands().Action(id)->isEnabled()) << id;
  ASSERT_TRUE(frame->ExecuteCommand(repmethod::kAToZ));
  EXPECT_TRUE(view->Engine().Flags().MethodAToZ);
  EXPECT_FALSE(view->Control(CRepView::kDrugFilterButton)->isEnabled());
  EXPECT_TRUE(view->Control(CRepView::kCrossButton)->isEnabled());

  // Graphs refuses a single remedy.
  view->OnFormButton(CRepView::kClip1Button);
  // The first press found the clipboard empty and was refused. Symptom 3, PAIN, is now dropped on
  // index 0, which the messages call Clipboard 1, and the second press leaves its two remedies, 3
  // and 5.
  view->SelectSymptom(3);
  view->DropOnClipboard(0);
  view->OnFormButton(CRepView::kClip1Button);
  EXPECT_EQ(view->RemedyCount(), 2);
  // Resetting empties the clipboard and sets its counter back to 0. It adds no message, so the
  // list below holds just the refusal and the drop.
  view->OnFormButton(CRepView::kResetClipButton);  // clipboard 1 was in use
  EXPECT_TRUE(repertorisation->Lists().clipboards[0].empty());
  EXPECT_EQ(view->ControlText(CRepView::kClip1Count), "0");
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"ClipBoard#1 does not have any Symptoms",
                                                        "[HAVERELL ] [Head] PAIN Symptom Dropped on Clipboard 1"}));
}

TEST_F(RepMethodsTest, SortLabelsOrderTheRemedies) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SetScreenSize({840, 680});
  const ResultOrder orders[] = {ResultOrder::Name, ResultOrder::Score, ResultOrder::Count};
  // The labels are clicked as count, name, score, so each click has to change the order left by
  // the one before.
  for (int i : {2, 0, 1}) {
    // The label's position is taken from the view's current grid origin, and the click lands
    // slightly inside it.
    const RowLabel label = RowLabels(TableMode::Normal, view->GridOrigin())[std::size_t(i)];
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(label.at.x + 4, label.at.y + 6));
    EXPECT_EQ(view->Engine().Flags().DisplayMode, orders[i]) << label.text;
  }
  // The last click sorted by score, yet the flag set by the name click is still there.
  EXPECT_TRUE(view->Engine().Flags().MethodAToZ);
}

TEST_F(RepMethodsTest, RemedyPopupAndItsTextList) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  // Each line is name, score and count, with a colon after every part, the last one included:
  // "X:7:3:".
  EXPECT_EQ(BuildRemedyTextList(view->Engine().Sorted()).front(),
            view->Engine().Sorted().front()->name + ":" + std::to_string(view->Engine().Sorted().front()->score) + ":" +
                std::to_string(view->Engine().Sorted().front()->count) + ":");
  std::vector<int> withRelation, without;
  for (const RemedyMenuItem& i : RemedyMenuItems(true)) withRelation.push_back(i.id);
  for (const RemedyMenuItem& i : RemedyMenuItems(false)) without.push_back(i.id);
  using namespace remedycmd;
  EXPECT_EQ(withRelation, (std::vector<int>{kSymptomCovered, kKeynotes, 216, 217, 218, 219, kConvertToMatMed,
                                            kDrugProperties, kDrugRelation, kDrugList}));
  // Without the relation entry the menu has nine items instead of ten. Only the number is checked
  // here, not which one is gone.
  EXPECT_EQ(without.size(), withRelation.size() - 1);
}

// ---- The dialogs

class RepDialogsTest : public RepMethodsTest {
 protected:
  std::vector<std::string> Texts(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back("S" + std::to_string(i));
    return texts;
  }
  // Shared by all dialogs of a test, so what one dialog stores on accept is what the next one
  // starts from.
  RepWorkingLists lists;
  SymptomRowLook look;
};

// Covers the selection dialog with few and many symptoms, then reopens it to see which picks are
// kept for each method.
TEST_F(RepDialogsTest, SelectSymptomRowsScrollPresetAndNeedTwoTicks) {
  {
    CSelectSymptomDlg few(PickMethod::Cross, lists, Texts(5), look);
    EXPECT_TRUE(few.ScrollBar().isHidden());
    // There are five texts, so the sixth row has nothing to show and must be hidden.
    EXPECT_TRUE(few.Box(5)->isHidden());
    EXPECT_FALSE(few.OkButton()->isEnabled());
    few.Box(0)->click();
    few.Box(1)->click();
    EXPECT_TRUE(few.OkButton()->isEnabled());
    // Taking one of the two ticks away must disable OK again, not just leave it as it was.
    few.Box(1)->click();
    EXPECT_FALSE(few.OkButton()->isEnabled());
  }
  CSelectSymptomDlg cross(PickMethod::Cross, lists, Texts(12), look);
  // Twelve symptoms with a last scroll position of 5 means seven rows are visible at once.
  EXPECT_EQ(cross.ScrollBar().maximum(), 5);
  cross.ScrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(cross.First(), 5);
  EXPECT_EQ(cross.RowText(0), "S5");
  // The rows are scrolled by five, so boxes 2 and 4 belong to symptoms 7 and 9. The marks must be
  // stored under those numbers, not under the row numbers.
  cross.Box(2)->click();
  cross.Box(4)->click();
  cross.accept();
  EXPECT_EQ(lists.symptomMarks.at(7).Ticked, 1);
  EXPECT_EQ(lists.symptomMarks.at(7).Mark, 5);
  EXPECT_EQ(lists.symptomMarks.at(0).Mark, 0);

  CSelectSymptomDlg again(PickMethod::Cross, lists, Texts(12), look);
  EXPECT_TRUE(again.OkButton()->isEnabled());
  EXPECT_EQ(again.Ticks()[7], 1);
  again.Box(0)->click();  // Cancel leaves the marks and the picks as they were
  again.reject();
  // The pick lists are indexed by the method's value minus one. Symptom 0 is still unticked in the
  // stored list although its box was clicked before the cancel.
  EXPECT_EQ(lists.pickLists[std::size_t(PickMethod::Cross) - 1][0], 0);
  CSelectSymptomDlg combine(PickMethod::Combine, lists, Texts(12), look);
  // The two picks of the cross must not preset the combine: each method keeps its own list.
  EXPECT_FALSE(combine.OkButton()->isEnabled());
  combine.Box(0)->click();
  combine.Box(1)->click();
  combine.accept();
  EXPECT_EQ(lists.symptomMarks.at(1).Mark, 1);
  CSelectSymptomDlg selected(PickMethod::SelectedSymptom, lists, Texts(3), look);
  selected.Box(0)->click();
  selected.Box(2)->click();
  selected.accept();
  EXPECT_EQ(lists.symptomMarks.at(2).Ticked, 1);
  // A selected symptom is ticked but carries mark 0, unlike the 5 of a cross and the 1 of a
  // combine.
  EXPECT_EQ(lists.symptomMarks.at(2).Mark, 0);
}

// A symptom may stand in one column only, so ticking it in one hides its box in the other until
// the tick is removed. Unlike the selection dialog, a single tick is enough for OK.
TEST_F(RepDialogsTest, EliminationColumnsExcludeEachOther) {
  CEliminationDlg dialog(lists, Texts(12), look);
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  dialog.FirstBox(0)->click();
  EXPECT_TRUE(dialog.SecondBox(0)->isHidden());
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  dialog.FirstBox(0)->click();
  EXPECT_FALSE(dialog.SecondBox(0)->isHidden());
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  dialog.SecondBox(1)->click();
  EXPECT_TRUE(dialog.FirstBox(1)->isHidden());
  // Ticked and then unticked in the second column. The state ends at 5 and not 0, so unticking
  // there differs from unticking in the first column, where symptom 0 went back to 0.
  dialog.SecondBox(2)->click();
  dialog.SecondBox(2)->click();
  EXPECT_EQ(dialog.States()[0], 0);
  EXPECT_EQ(dialog.States()[2], 5);
  dialog.ScrollBar().triggerAction(QAbstractSlider::SliderSingleStepAdd);  // row 0 shows symptom 1 now
  // Symptom 1 is ticked in the second column, so its first box stays hidden after it moves up a
  // row. Symptom 2, now in row 1, has no tick left and offers its box again.
  EXPECT_TRUE(dialog.FirstBox(0)->isHidden());
  EXPECT_FALSE(dialog.FirstBox(1)->isHidden());
  dialog.accept();
  EXPECT_EQ(lists.symptomMarks.at(1).Mark, 5);
  EXPECT_EQ(lists.symptomMarks.at(2).Ticked, 5);
  // The unticked symptom keeps state 5 but has no mark, so code that asks whether it was picked
  // must look at the mark.
  EXPECT_EQ(lists.symptomMarks.at(2).Mark, 0);
  CEliminationDlg again(lists, Texts(4), look);
  // The stored tick of symptom 1 is restored on opening, which is enough to enable OK even with a
  // shorter list.
  EXPECT_TRUE(again.OkButton()->isEnabled());
  EXPECT_TRUE(again.FirstBox(1)->isHidden());
  EXPECT_TRUE(again.FirstBox(4)->isHidden() && again.SecondBox(4)->isHidden());
  EXPECT_TRUE(again.ScrollBar().isHidden());
}

// Long symptom texts and a long heading are shown whole: the dialogs open wide enough (their height stays) and
// can be widened further, the rows following the width.
TEST_F(RepDialogsTest, MethodDialogsShowTheirHeadingAndEveryTextWhole) {
  const std::vector<std::string> texts = {"[HAVERELL ] [Mind] ANXIETY night, waking him, with fear of death",
                                          "[MERVALE ] [Generalities] COLD agg. air, draft of, uncovering",
                                          "[GRISEN ] A"};
  look.header = "Select Atleast Two Symptoms For:";
  look.method = "Combine Repertorisation Of The Selected Symptoms";
  // The same check serves all four dialogs through their common base class. The name passed in
  // tells which one failed.
  const auto expectWhole = [&](CSymptomRowDlg& dialog, const char* which) {
    // The dialog has to be shown first, since the label widths are only settled once the layout
    // has run.
    dialog.show();
    const QFontMetrics header(dialog.HeaderLabel().font());
    EXPECT_GE(dialog.HeaderLabel().width(), header.horizontalAdvance(look.header + " " + look.method)) << which;
    for (int row = 0; row < int(texts.size()); ++row) {
      const QLabel& label = dialog.RowLabel(row);
      EXPECT_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text())) << which << " " << row;
      EXPECT_EQ(label.toolTip(), label.text()) << which << " " << row;
    }
    const int before = dialog.RowLabel(0).width();
    const int height = dialog.height();
    dialog.resize(dialog.width() + 200, height);
    QCoreApplication::processEvents();
    // All of the extra 200 pixels must go to the text label, not to the boxes or lists beside it.
    EXPECT_EQ(dialog.RowLabel(0).width(), before + 200) << which;
    EXPECT_EQ(dialog.height(), height) << which;
  };
  CSelectSymptomDlg select(PickMethod::Combine, lists, texts, look);
  expectWhole(select, "select");
  CEliminationDlg elimination(lists, texts, look);
  expectWhole(elimination, "elimination");
  CWeightageDlg weightage(lists, texts, look);
  expectWhole(weightage, "weightage");
  CSymptomTypeDlg types(1, lists, texts, {0, 1, 2}, {"Mental", "Physical", "Modality"}, look, [](int, int) {});
  expectWhole(types, "symptom types");
}

TEST_F(RepDialogsTest, WeightsStartAtOneAndReopenWithTheLastChoice) {
  {
    CWeightageDlg first(lists, Texts(3), look);
    EXPECT_EQ(first.List(0)->currentText(), "1");
    EXPECT_TRUE(first.List(3)->isHidden());
    // Setting the index from code does not emit activated in Qt, so the signal is sent by hand to
    // act as the user's choice.
    first.List(1)->setCurrentIndex(0);
    emit first.List(1)->activated(0);
    first.reject();
    // A cancelled dialog must store nothing, not even the default weights.
    EXPECT_TRUE(lists.symptomWeights.empty());
  }
  CWeightageDlg dialog(lists, Texts(3), look);
  dialog.List(1)->setCurrentIndex(0);
  emit dialog.List(1)->activated(0);
  dialog.accept();
  EXPECT_EQ(lists.symptomWeights.at(1).Weight, 0);
  CWeightageDlg more(lists, Texts(4), look);
  // The list has grown from three to four symptoms: row 1 comes back with its stored 0, and the
  // new row 3 starts at 1.
  EXPECT_EQ(more.List(1)->currentText(), "0");
  EXPECT_EQ(more.List(3)->currentText(), "1");
}

// Rows, the working order and the case's own numbering all differ here, so a type stored under the
// wrong index would land on another symptom.
TEST_F(RepDialogsTest, TypeChosenAfterAReorderIsStoredOnTheSymptomShownAndSaved) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  RecordedCase& rc = app->Session().Case();
  // Gives the case a file of its own in the test's data folder, so that the save can be checked at
  // the end.
  app->Session().OpenPatient(app->Session().Patient(), data->Path() / "typed.rsy");
  // A first analysis reorders the working list (row 0 becomes FEAR, type 0 weighs most).
  runner.Queue(Choose({{1, 0}}));
  view->OnRepMethodCommand(repmethod::kTypeAnalysis1);
  ASSERT_EQ(view->Engine().WorkingSet().Symptom(0)->text, "[MERVALE ] [Mind] FEAR");
  // With the rest symptoms repertorised the rows are PAIN and THIRST, the case's symptoms 3 and 4.
  view->OnFormButton(CRepView::kRestButton);
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CSymptomTypeDlg&>(d);
    EXPECT_EQ(dialog.List(0)->count(), 27);
    EXPECT_EQ(dialog.RowText(1), "[ERSKELL ] [Stomach] THIRST");
    // The first dialog changed only FEAR, so THIRST still shows type 26, the last of the 27
    // entries.
    EXPECT_EQ(dialog.List(1)->currentIndex(), 26);
    EXPECT_TRUE(dialog.List(2)->isHidden());
    dialog.List(1)->setCurrentIndex(13);
    emit dialog.List(1)->activated(13);
    // The choice is stored when the list is activated, so cancelling the dialog afterwards does
    // not take it back.
    return Cancel(d);
  });
  view->OnRepMethodCommand(repmethod::kSymptomType);
  EXPECT_EQ(rc.recorded[4]->text, "[ERSKELL ] [Stomach] THIRST");
  EXPECT_EQ(rc.recorded[4]->symptomType, 13);
  // Row 1 of the dialog was THIRST, the case's symptom 4. Had the row number been used as the
  // index, FEAR at 1 would now have type 13 instead of 0.
  EXPECT_EQ(rc.recorded[1]->symptomType, 0);
  // The particular list must hold the very same object as the recorded list, otherwise the two
  // would disagree about the new type.
  EXPECT_EQ(rc.particular[1], rc.recorded[4]);
  EXPECT_TRUE(std::filesystem::exists(rc.CasePath()));
}

}  // namespace
}  // namespace lumetra::testing
