// The quick repertorisation view on a sample case: F4 opens it beside the repertorisation view's kind, its
// table is the engine's result, its methods keep the alphabetical display, and a recorded symptom ends the
// method shown.
#include <QCoreApplication>
#include <QMenu>

#include "lumetra/repertorisation/RemedyTableCatalog.h"
#include "lumetra/repertorisation/ui/QuickRep.h"
#include "lumetra/repertorisation/ui/tests/RepViewTestSupport.h"
#include "platform/base/Prompt.h"

namespace lumetra::testing {
namespace {

// One remedy column reduced to what the tests compare; the defaulted equality lets whole tables be
// checked with one EXPECT_EQ.
struct Column {
  std::string name;
  int score;
  int count;
  bool operator==(const Column&) const = default;
};

class QuickRepTest : public RepViewFixture {
 protected:
  // Two symptoms of kind M, one G and one F: the counts 2, 1 and 1, four in all, which the tests
  // below expect. The last has no bracketed source in its text.
  void RecordSample() {
    Record(MakeSymptom('M', 4, "[HAVERELL ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    Record(MakeSymptom('F', 4, "HEADACHE morning", {{1, 3}, {3, 5}, {2, 6}}));
  }
  // Gives null when the command is refused, so callers assert on the result first. Posted events
  // are delivered before the lookup, so the view is searched for after queued work has run.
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
    // At most kQuickRemedyColumns columns are read, starting at the first one shown. Comparing
    // this with the full list from Direct() therefore needs a sample whose remedies fit into the
    // table unscrolled.
    for (int r = s.firstRemedy; r < std::min(s.remedies, s.firstRemedy + kQuickRemedyColumns); ++r)
      columns.push_back({s.remedyName(r), s.score(r), s.count(r)});
    return columns;
  }
  // The expected table, from a second engine run over the same case with empty working lists and
  // no method chosen. It reads the case at the time of the call, so it also serves after another
  // symptom is recorded.
  std::vector<Column> Direct() {
    RepWorkingLists lists;
    RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
    RepEngine e(app->Session().Case(), lists, catalog);
    e.Start();
    std::vector<Column> columns;
    for (const RepResult* r : e.Sorted()) columns.push_back({r->name, r->score, r->count});
    return columns;
  }

  platform::ScriptedPrompter prompter;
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
  // Rows count from 0, so this is the fourth symptom. It was recorded without a source, yet its
  // row begins with one.
  EXPECT_EQ(s.rowText(3), "[HV] HEADACHE morning");
  EXPECT_EQ(s.grade(0, 0), view->Engine().Matrix().Cell(0, 0));
  // Typing and recording are not there yet: their controls are present and disabled.
  EXPECT_FALSE(view->Control(CQuickRep::kRecordButton)->isEnabled());
}

// Both directions are tried: the quick view replaces the first view, then the first kind is opened
// again and replaces the quick view.
TEST_F(QuickRepTest, EachRepertorisationViewClosesTheOther) {
  RecordSample();
  ASSERT_NE(Repertorise(), nullptr);
  ASSERT_NE(QuickRepertory(), nullptr);
  EXPECT_EQ(app->Workspace().Views().Find(kRepView), nullptr);
  ASSERT_NE(Repertorise(), nullptr);
  // QuickRepertory() sends posted events itself; after Repertorise() the test does so before
  // looking for the closed view.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(app->Workspace().Views().Find(kQuickRep), nullptr);
}

TEST_F(QuickRepTest, CrossAfterAToZKeepsTheAlphabeticalOrder) {
  RecordSample();
  CQuickRep* view = QuickRepertory();
  ASSERT_NE(view, nullptr);
  view->OnButton(CQuickRep::kAToZButton);
  // The answer is queued before the command, because the method's dialog runs inside
  // OnMethodCommand. Runs() then shows that exactly one dialog was used.
  runner.Queue(Tick({0, 2}));
  view->OnMethodCommand(quickcmd::kCross);
  EXPECT_EQ(runner.Runs(), 1);
  const RepMethodFlags& f = view->Engine().Flags();
  EXPECT_TRUE(f.MethodCross);
  EXPECT_EQ(f.DisplayMode, ResultOrder::Name);
  const std::vector<Column> shown = Painted(*view);
  // An empty range counts as sorted, so without this check the order test could pass on an empty
  // table.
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
  // Confirms that the method was really on; otherwise the later check that it is off would prove
  // nothing.
  ASSERT_TRUE(view->Engine().Flags().MethodWeightage);
  Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN", {{2, 1}, {3, 7}}));
  // The fifth symptom takes the count from 4 to 5, and repertorising again drops the weightage, so
  // the table must equal a plain engine run over the enlarged case.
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
  // Keys are the menu texts with their ampersands, so a lookup must spell an entry exactly as the
  // menu does.
  std::map<QString, bool> enabled;
  for (QAction* a : advanced->actions()) enabled[a->text()] = a->isEnabled();
  EXPECT_FALSE(enabled["&Mineral"]);
  EXPECT_TRUE(enabled["&Weightage"]);
  // Stays 0 unless the handler runs. It is declared before the registration because the handler
  // refers to it.
  int ran = 0;
  platform::TargetRegistration plant;
  plant.Register(app->Workspace().Targets(), QuickFilterTarget(quickcmd::kPlant), [&ran](int id) { ran = id; });
  view->OnMethodCommand(quickcmd::kPlant);
  // The view is given the quick view's command number, but the handler must receive the matching
  // repmethod number.
  EXPECT_EQ(ran, repmethod::kPlant);
}

}  // namespace
}  // namespace lumetra::testing
