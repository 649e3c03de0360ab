/*
 * Runs the scoring engine over one small case whose scores can be checked by hand. A fixture
 * builds the catalog, the case and the working lists and starts the engine on them; a test then
 * sets flags, marks or weights, calls ApplyMethods and, when that succeeds, Recalculate before it
 * reads the sorted results. The table-driven test gives each method a fresh fixture and compares
 * the results and the working list. The remaining tests cover what outlasts a single run: the
 * fallback after a failure, dropped filters, and marks and weights left in lists that a later
 * engine shares.
 */
#include <gtest/gtest.h>

#include <functional>

#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/tests/RepTestData.h"
#include "suite/repertorisation/tests/TableTotals.h"

namespace suite {
namespace {

using test::FakeCatalog;
using test::MakeSymptom;
using test::Scored;

// Property bits of a remedy; the drug filter keeps the remedies that carry the bits asked for.
constexpr std::uint32_t kPlant = 1u << 19;
constexpr std::uint32_t kMineral = 1u << 20;
constexpr std::uint32_t kAnimal = 1u << 21;
// Number 7 is left out of the catalog on purpose, so it scores with an empty name and no property
// bits.
constexpr int kAcon = 1, kBell = 2, kCalc = 3, kSulph = 4, kUnknown = 7;

// Four symptoms worked by hand. Normal scores: Acon 9/3, Bell 7/3, Calc 3/2, Sulph 3/2, remedy 7 (not in the
// table) 3/1.
struct Case4 {
  // The catalog, the case and the lists must be declared before the engine: members are built in
  // declaration order and the engine is constructed from these three.
  FakeCatalog catalog;
  RecordedCase rc;
  RepWorkingLists lists;
  RepEngine engine{rc, lists, catalog};
  SymptomPtr s[4] = {
      MakeSymptom("S0", kBookMervale, 'M', {{kAcon, 3}, {kBell, 2}, {kCalc, 1}}),
      MakeSymptom("S1", kBookGrisen, 'G', {{kAcon, 5}, {kBell, 4}, {kSulph, 1}}),
      MakeSymptom("S2", 5, 'F', {{kBell, 1}, {kCalc, 2}, {kUnknown, 3}}),
      MakeSymptom("S3", kBookMervale, 'M', {{kAcon, 1}, {kSulph, 2}}),
  };

  // Start scores the case, so it comes last, once the catalog and the case are filled. The section
  // lists hold the same record objects as the recorded list, not copies.
  Case4() {
    catalog.Add(kAcon, "Acon", kPlant);
    catalog.Add(kBell, "Bell", kPlant);
    catalog.Add(kCalc, "Calc", kMineral);
    catalog.Add(kSulph, "Sulph", kMineral);
    rc.recorded = {s[0], s[1], s[2], s[3]};
    rc.mind = {s[0], s[3]};
    rc.general = {s[1]};
    rc.particular = {s[2]};
    engine.Start();
  }

  // Marks the symptoms from position 0 on, one value each. A 0 still writes an entry, which
  // differs from leaving the mark list empty.
  void Tick(std::initializer_list<int> ticks) {
    int i = 0;
    for (int t : ticks) {
      lists.symptomMarks[i] = {i, t, t == kTickPicked ? 1 : 0};
      ++i;
    }
  }

  std::vector<Scored> Shown() const {
    std::vector<Scored> out;
    for (const RepResult* r : engine.Sorted()) out.push_back({r->name, r->score, r->count});
    return out;
  }

  // Shows a null slot as "(gap)", so an emptied position can be told from a shortened list.
  std::vector<std::string> Working() const {
    std::vector<std::string> out;
    const auto& ws = engine.WorkingSet();
    for (int i = 0; i < ws.Size(); ++i) out.push_back(ws.Symptom(i) ? ws.Symptom(i)->text : "(gap)");
    return out;
  }
};

using V = std::vector<Scored>;
using W = std::vector<std::string>;
const W kAll = {"S0", "S1", "S2", "S3"};

TEST(RepEngine, StartScoresTheCaseInTheNormalMethod) {
  Case4 c;
  EXPECT_TRUE(c.engine.Flags().NormalMode);
  // Four remedies tie for neither first nor second place, but three share 3 points: two hits go
  // before one, and Calc goes before Sulph by name.
  EXPECT_EQ(c.Shown(), (V{{"Acon", 9, 3}, {"Bell", 7, 3}, {"Calc", 3, 2}, {"Sulph", 3, 2}, {"", 3, 1}}));
  EXPECT_EQ(c.Working(), kAll);
  EXPECT_EQ(c.engine.Matrix().SymptomCount(), 4);
  // Rows follow the display order and columns the working positions; 0 means the symptom does not
  // name the remedy.
  EXPECT_EQ(c.engine.Matrix().Cell(0, 1), 5);  // Acon in S1
  EXPECT_EQ(c.engine.Matrix().Cell(4, 2), 3);  // remedy 7 in S2
  EXPECT_EQ(c.engine.Matrix().Cell(2, 1), 0);  // Calc is not in S1
}

struct MethodCase {
  const char* what;
  std::function<void(Case4&)> setup;
  // The expected result of ApplyMethods. When false, the results are not compared, but the working
  // list still is.
  bool ok;
  V shown;  // in display order, when ok
  W working;
};

TEST(RepEngine, EachMethodOfThePipeline) {
  const MethodCase cases[] = {
      {"combine over S0 and S2",
       [](Case4& c) {
         // Bell gets 2+1 and Calc 1+2. The two single hits of 3 tie, and the empty name sorts
         // before "Acon".
         c.Tick({1, 0, 1, 0});
         c.engine.Flags().MethodCombine = true;
       },
       true, V{{"Bell", 3, 2}, {"Calc", 3, 2}, {"", 3, 1}, {"Acon", 3, 1}}, W{"S0", "S2"}},
      {"cross over S0, S1, S3 with weight 2 on S1",
       [](Case4& c) {
         // Acon alone is in all three picks. The weight doubles its 5 in S1 although the weightage
         // flag is off, which makes 14.
         c.Tick({1, 1, 0, 1});
         c.lists.symptomWeights[1] = {1, 2};
         c.engine.Flags().MethodCross = true;
       },
       true, V{{"Acon", 3 + 5 * 2 + 1, 3}}, W{"S0", "S1", "S3"}},
      {"selected symptom S1",
       [](Case4& c) {
         c.Tick({0, 1, 0, 0});
         c.engine.Flags().MethodSelectedSymptom = true;
       },
       true, V{{"Acon", 5, 1}, {"Bell", 4, 1}, {"Sulph", 1, 1}}, W{"S1"}},
      {"advance combine over S2 shows full-case scores",
       [](Case4& c) {
         // The picks decide which remedies stay, not what they score: Bell keeps 7 from the whole
         // case instead of the 1 it has in S2, and the working list stays whole.
         c.Tick({0, 0, 1, 0});
         c.engine.Flags().MethodAdvanceCombine = true;
       },
       true, V{{"Bell", 7, 3}, {"Calc", 3, 2}, {"", 3, 1}}, kAll},
      {"advance cross over S0 and S1",
       [](Case4& c) {
         c.Tick({1, 1, 0, 0});
         c.engine.Flags().MethodAdvanceCross = true;
       },
       true, V{{"Acon", 9, 3}, {"Bell", 7, 3}}, kAll},
      {"elimination, two first-column symptoms",
       [](Case4& c) {
         // With marks in the first column alone, elimination keeps every remedy of the picks, the
         // same result as combine over S0 and S2.
         c.Tick({1, 0, 1, 0});
         c.engine.Flags().MethodElimination = true;
       },
       true, V{{"Bell", 3, 2}, {"Calc", 3, 2}, {"", 3, 1}, {"Acon", 3, 1}}, W{"S0", "S2"}},
      {"elimination, S0 first column and S3 second: only a remedy named by both stays",
       [](Case4& c) {
         // Mark 6 is the second column. Bell and Calc are missing from S3 and Sulph from S0, which
         // leaves Acon with 3+1.
         c.Tick({1, 0, 0, 6});
         c.engine.Flags().MethodElimination = true;
       },
       true, V{{"Acon", 4, 2}}, W{"S0", "S3"}},
      {"elimination then a to z keeps the eliminated remedies out",
       [](Case4& c) {
         c.Tick({1, 0, 0, 6});
         c.engine.Flags().MethodElimination = c.engine.Flags().MethodAToZ = true;
         c.engine.Flags().DisplayMode = ResultOrder::Name;
       },
       true, V{{"Acon", 4, 2}}, W{"S0", "S3"}},
      {"elimination, second column only: named by all",
       [](Case4& c) {
         // Without a first-column mark the second column still demands every pick: Acon has 3+5
         // and Bell 2+4, while Calc and Sulph are each in one of the two.
         c.Tick({6, 6, 0, 0});
         c.engine.Flags().MethodElimination = true;
       },
       true, V{{"Acon", 8, 2}, {"Bell", 6, 2}}, W{"S0", "S1"}},
      {"clipboard 2 with mind: only the clipboard, equal texts once",
       [](Case4& c) {
         // The copies are separate objects, so the second S2 is recognised by its text and not by
         // its pointer. Counted once, it gives Calc 2+4, remedy 7 3+1 and Bell 1.
         c.lists.clipboards[1] = {std::make_shared<RecordedSymptom>(*c.s[2]),
                                  MakeSymptom("X", 2, 'F', {{kCalc, 4}, {kUnknown, 1}}),
                                  std::make_shared<RecordedSymptom>(*c.s[2])};
         // The snapshot taken for the whole case is cleared before a clipboard or section method
         // derives its list; the section setups below do the same.
         c.engine.WorkingSet().ClearSnapshot();
         c.engine.Flags().MethodClipboard2 = true;
         c.engine.Flags().MethodMind = true;
       },
       true, V{{"Calc", 6, 2}, {"", 4, 2}, {"Bell", 1, 1}}, W{"S2", "X"}},
      {"mind",
       [](Case4& c) {
         c.engine.WorkingSet().ClearSnapshot();
         c.engine.Flags().MethodMind = true;
       },
       true, V{{"Acon", 4, 2}, {"Bell", 2, 1}, {"Sulph", 2, 1}, {"Calc", 1, 1}}, W{"S0", "S3"}},
      {"mind and rest",
       [](Case4& c) {
         // The rest comes after the Mind symptoms, so S2 follows S3. S1 belongs to the general
         // section and stays out, which is why Acon has 4 and not 9.
         c.engine.WorkingSet().ClearSnapshot();
         c.engine.Flags().MethodMind = c.engine.Flags().MethodRest = true;
       },
       true, V{{"Acon", 4, 2}, {"Bell", 3, 2}, {"Calc", 3, 2}, {"", 3, 1}, {"Sulph", 2, 1}}, W{"S0", "S3", "S2"}},
      {"general",
       [](Case4& c) {
         c.engine.WorkingSet().ClearSnapshot();
         c.engine.Flags().MethodGeneral = true;
       },
       true, V{{"Acon", 5, 1}, {"Bell", 4, 1}, {"Sulph", 1, 1}}, W{"S1"}},
      {"weightage 3 on S0, 2 on S2",
       [](Case4& c) {
         // Acon has 3*3+5+1 = 15, Bell 2*3+4+1*2 = 12, Calc 1*3+2*2 = 7 and remedy 7 has 3*2 = 6.
         c.lists.symptomWeights[0] = {0, 3};
         c.lists.symptomWeights[2] = {2, 2};
         c.engine.Flags().MethodWeightage = true;
       },
       true, V{{"Acon", 15, 3}, {"Bell", 12, 3}, {"Calc", 7, 2}, {"", 6, 1}, {"Sulph", 3, 2}}, kAll},
      {"type analysis: intensities from type weights, reordered, weightage dropped",
       [](Case4& c) {
         // Must have no effect: the type weights replace it, so Acon has 3*1+5*10+1*8 = 61, where
         // a weight of 3 on S0 would add 6.
         c.lists.symptomWeights[0] = {0, 3};
         auto& ws = c.engine.WorkingSet();
         // The list is reordered from the highest type weight down: S1 with 10, S3 with 8, then S0
         // and S2, equal at 1 and still in case order.
         const int typeWeight[] = {1, 10, 1, 8};
         for (int i = 0; i < 4; ++i) ws.SetTypeWeight(i, typeWeight[i]);
         ws.UseTypeWeights();
         c.engine.Flags().MethodMervalian = true;
       },
       true, V{{"Acon", 61, 3}, {"Bell", 43, 3}, {"Sulph", 26, 2}, {"Calc", 3, 2}, {"", 3, 1}},
       W{"S1", "S3", "S0", "S2"}},
      {"drug mark, grade 3 only",
       [](Case4& c) {
         // The value 4 is bit 2, which is grade 3. That leaves Acon's entry in S0 and remedy 7's
         // in S2; Acon's 5 in S1 is out.
         c.lists.drugMarkGradeMask = 4.0;
         c.engine.Flags().DrugMarkMode = true;
       },
       true, V{{"", 3, 1}, {"Acon", 3, 1}}, kAll},
      {"drug mark set to one",
       [](Case4& c) {
         // Each entry counts one point whatever its grade, so score and count are equal for every
         // remedy.
         c.engine.Flags().DrugMarkSetToOne = true;
         c.engine.ResetMethods();
       },
       true, V{{"Acon", 3, 3}, {"Bell", 3, 3}, {"Calc", 2, 2}, {"Sulph", 2, 2}, {"", 1, 1}}, kAll},
      {"grade scale up remaps book 1 only",
       [](Case4& c) {
         // S0 and S3 are from book 1, where grades 1, 2 and 3 become 2, 3 and 5. Acon's 5 in S1
         // comes from another book and stays.
         c.engine.Flags().GradeScaleUp = true;
         c.engine.RescoreWeighted();
       },
       true, V{{"Acon", 5 + 5 + 2, 3}, {"Bell", 3 + 4 + 1, 3}, {"Calc", 2 + 2, 2}, {"Sulph", 1 + 3, 2}, {"", 3, 1}},
       kAll},
      {"grade scale down remaps book 3 only",
       [](Case4& c) {
         // S1 alone is from book 3: its grades 5 and 4 both become 3, and its 1 stays 1.
         c.engine.Flags().GradeScaleDown = true;
         c.engine.RescoreWeighted();
       },
       true, V{{"Acon", 3 + 3 + 1, 3}, {"Bell", 2 + 3 + 1, 3}, {"Calc", 3, 2}, {"Sulph", 3, 2}, {"", 3, 1}}, kAll},
      {"a to z",
       [](Case4& c) {
         // The name decides the order and the scores stay as they were; the empty name comes
         // first.
         c.engine.Flags().DisplayMode = ResultOrder::Name;
         c.engine.Flags().MethodAToZ = true;
       },
       true, V{{"", 3, 1}, {"Acon", 9, 3}, {"Bell", 7, 3}, {"Calc", 3, 2}, {"Sulph", 3, 2}}, kAll},
      {"drug filter: plants; an unknown remedy has no properties",
       [](Case4& c) {
         c.lists.requiredRemedyBits = kPlant;
         c.engine.Flags().MethodDrugFilter = true;
       },
       true, V{{"Acon", 9, 3}, {"Bell", 7, 3}}, kAll},
      {"drug filter: no bits required keeps everything",
       [](Case4& c) {
         c.lists.requiredRemedyBits = 0;
         c.engine.Flags().MethodDrugFilter = true;
       },
       true, V{{"Acon", 9, 3}, {"Bell", 7, 3}, {"Calc", 3, 2}, {"Sulph", 3, 2}, {"", 3, 1}}, kAll},
      {"author filter, books 3, 2, 1",
       [](Case4& c) {
         // The order of the books sets the order of the list: S1 from book 3, then S0 and S3 from
         // book 1. Book 2 has no symptom here and is passed over. S2, from book 5, drops out and
         // takes a point from Bell.
         c.engine.AuthorBooks() = {3, 2, 1};
         c.engine.Flags().MethodAuthorFilter = true;
       },
       true, V{{"Acon", 9, 3}, {"Bell", 6, 2}, {"Sulph", 3, 2}, {"Calc", 1, 1}}, W{"S1", "S0", "S3"}},
      {"combine keeps raw grades under scale up",
       [](Case4& c) {
         c.Tick({1, 0, 0, 0});
         c.engine.Flags().GradeScaleUp = c.engine.Flags().MethodCombine = true;
       },
       true, V{{"Acon", 3, 1}, {"Bell", 2, 1}, {"Calc", 1, 1}}, W{"S0"}},
      {"combine under scale up with weightage rescored with the remap",
       [](Case4& c) {
         // Rescoring for weightage brings in the scale that plain combine leaves out: Acon's 3 in
         // S0 counts 5.
         c.Tick({1, 0, 0, 0});
         c.engine.Flags().GradeScaleUp = c.engine.Flags().MethodCombine = c.engine.Flags().MethodWeightage = true;
       },
       true, V{{"Acon", 5, 1}, {"Bell", 3, 1}, {"Calc", 2, 1}}, W{"S0"}},
      {"cross with weightage keeps the remedies of the cross",
       [](Case4& c) {
         // Rescoring S0 and S1 must not bring back Calc and Sulph, which the cross removed.
         c.Tick({1, 1, 0, 0});
         c.lists.symptomWeights[1] = {1, 2};
         c.engine.Flags().MethodCross = c.engine.Flags().MethodWeightage = true;
       },
       true, V{{"Acon", 3 + 5 * 2, 2}, {"Bell", 2 + 4 * 2, 2}}, W{"S0", "S1"}},
      {"advance cross then a type analysis keeps the remedies of the cross",
       [](Case4& c) {
         c.Tick({1, 1, 0, 0});
         c.engine.Flags().MethodAdvanceCross = c.engine.Flags().MethodMervalian = true;
       },
       true, V{{"Acon", 9, 3}, {"Bell", 7, 3}}, kAll},
      {"combine with nothing picked empties the list and fails",
       [](Case4& c) {
         // The slots are emptied in place, so the list keeps its length of four and shows gaps.
         c.Tick({0, 0, 0, 0});
         c.engine.Flags().MethodCombine = true;
       },
       false, {}, W{"(gap)", "(gap)", "(gap)", "(gap)"}},
      {"cross with no remedy common to the picks fails",
       [](Case4& c) {
         // S2 and S3 share no remedy. The method fails, yet the list has already shrunk to the two
         // picks.
         c.Tick({0, 0, 1, 1});
         c.engine.Flags().MethodCross = true;
       },
       false, {}, W{"S2", "S3"}},
      {"advance combine with no marks fails", [](Case4& c) { c.engine.Flags().MethodAdvanceCombine = true; }, false,
       {}, kAll},
      {"elimination with nothing picked fails",
       [](Case4& c) {
         // Mark 5 does not count as picked. Unlike combine, the failure leaves an empty list and
         // no gaps.
         c.Tick({0, 5, 0, 5});
         c.engine.Flags().MethodElimination = true;
       },
       false, {}, W{}},
      {"mind without mind symptoms fails",
       [](Case4& c) {
         // The method fails without touching the working list, although the snapshot was cleared.
         c.rc.mind.clear();
         c.engine.WorkingSet().ClearSnapshot();
         c.engine.Flags().MethodMind = true;
       },
       false, {}, kAll},
      {"drug filter nobody passes fails",
       [](Case4& c) {
         c.lists.requiredRemedyBits = kAnimal;
         c.engine.Flags().MethodDrugFilter = true;
       },
       false, {}, kAll},
      {"author filter with a book without symptoms fails",
       [](Case4& c) {
         c.engine.AuthorBooks() = {2};
         c.engine.Flags().MethodAuthorFilter = true;
       },
       false, {}, kAll},
  };
  for (const auto& mc : cases) {
    SCOPED_TRACE(mc.what);
    // A new fixture per row, so no mark, weight or flag reaches the next case.
    Case4 c;
    mc.setup(c);
    EXPECT_EQ(c.engine.ApplyMethods(), mc.ok);
    if (mc.ok) {
      // A method drops the sorted order; without this call there would be nothing to compare.
      c.engine.Recalculate();
      EXPECT_EQ(c.Shown(), mc.shown);
    }
    EXPECT_EQ(c.Working(), mc.working);
    // The case is never changed by a method.
    EXPECT_EQ(c.rc.recorded.size(), 4u);
    // Compares pointers: the case must still hold the same record object, not an equal copy.
    EXPECT_EQ(c.rc.recorded[0], c.s[0]);
  }
}

// Hits and matrix columns must use the positions of the shortened list: S3 was at 3 and is now at
// 1.
TEST(RepEngine, PickedResultsAreRebasedOnThePickedPositions) {
  Case4 c;
  c.Tick({1, 0, 0, 6});
  c.engine.Flags().MethodElimination = true;
  ASSERT_TRUE(c.engine.ApplyMethods());
  c.engine.Recalculate();
  // Acon's grades come from S0 and S3, now at working positions 0 and 1; no trace of the full-case scoring
  // (its grade 5 in S1) is left.
  ASSERT_EQ(c.engine.ResultCount(), 1);
  const RepResult* acon = c.engine.Results().Find(kAcon);
  ASSERT_NE(acon, nullptr);
  ASSERT_EQ(acon->hits.size(), 2u);
  EXPECT_EQ(acon->hits[0].position, 0);
  EXPECT_EQ(acon->hits[0].weight, 3);
  EXPECT_EQ(acon->hits[1].position, 1);
  EXPECT_EQ(acon->hits[1].weight, 1);
  EXPECT_EQ(c.engine.Matrix().SymptomCount(), 2);
}

TEST(RepEngine, FailedMethodFallsBackToNormal) {
  Case4 c;
  c.Tick({0, 0, 0, 0});
  c.engine.Flags().MethodCombine = true;
  c.engine.Flags().MethodWeightage = true;
  // A weight that would be noticed if it survived: Acon would score 3*9+5+1 = 33 instead of 9.
  c.lists.symptomWeights[0] = {0, 9};
  ASSERT_FALSE(c.engine.ApplyMethods());
  // Falling back is the caller's step after a failed run. It clears the method flags, marks and
  // weights and brings back the whole case.
  c.engine.MethodNormal();
  EXPECT_TRUE(c.engine.Flags().NormalMode);
  EXPECT_FALSE(c.engine.Flags().MethodCombine);
  EXPECT_FALSE(c.engine.Flags().MethodWeightage);
  EXPECT_TRUE(c.lists.symptomMarks.empty());
  EXPECT_TRUE(c.lists.symptomWeights.empty());
  EXPECT_EQ(c.Working(), kAll);
  EXPECT_EQ(c.Shown(), (V{{"Acon", 9, 3}, {"Bell", 7, 3}, {"Calc", 3, 2}, {"Sulph", 3, 2}, {"", 3, 1}}));
}

TEST(RepEngine, FailedClipboardClearsItsFlag) {
  Case4 c;
  c.engine.WorkingSet().ClearSnapshot();
  // The first clipboard is empty in the fixture, so the method has nothing to list.
  c.engine.Flags().MethodClipboard1 = true;
  EXPECT_FALSE(c.engine.ApplyMethods());
  EXPECT_FALSE(c.engine.Flags().MethodClipboard1);
}

TEST(RepEngine, KingdomFilterStampsItsRemediesAndIsDroppedByTheNextRun) {
  Case4 c;
  // What a kingdom command does: filter once and leave the flags on show.
  auto& f = c.engine.Flags();
  c.lists.requiredRemedyBits = kMineral;
  // The code set here is the one the remaining results must carry as their kingdom mark.
  f.KingdomCode = kKingdomMineral;
  f.MethodDrugFilter = true;
  c.engine.DrugFilterText() = "Mineral";
  ASSERT_TRUE(c.engine.FilterByRemedyBits());
  f.KingdomFilterPending = true;
  c.engine.Recalculate();
  EXPECT_EQ(c.Shown(), (V{{"Calc", 3, 2}, {"Sulph", 3, 2}}));
  for (const RepResult* r : c.engine.Sorted()) EXPECT_EQ(r->kingdomMark, kKingdomMineral);

  f.MethodWeightage = true;  // a step that rescores
  // The pending filter ends with this run: its code, flag and text are cleared and all five
  // remedies are back.
  ASSERT_TRUE(c.engine.ApplyMethods());
  EXPECT_EQ(f.KingdomCode, 0);
  EXPECT_FALSE(f.MethodDrugFilter);
  EXPECT_FALSE(f.KingdomFilterPending);
  EXPECT_EQ(c.engine.DrugFilterText(), "");
  EXPECT_EQ(c.engine.ResultCount(), 5);
}

TEST(RepEngine, AuthorTextNamesTheChosenBooksInOrder) {
  Case4 c;
  c.engine.AuthorBooks() = {3, 2, 1};
  c.engine.Flags().MethodAuthorFilter = true;
  ASSERT_TRUE(c.engine.ApplyMethods());
  // The names follow the chosen order, and book 2, which has no symptom in the case, is not among
  // them. The blanks are part of the expected text.
  EXPECT_EQ(c.engine.AuthorText(), "Grisen  ,  Mervale  ");
  EXPECT_TRUE(c.engine.Flags().MethodAuthorFilter);
}

TEST(RepEngine, ClearMethodFlagsKeepsOnlyDrugMarkSetToOne) {
  RepMethodFlags f;
  f.MethodCross = f.GradeScaleUp = f.DrugMarkSetToOne = f.NormalMode = f.KingdomFilterPending = true;
  f.DisplayMode = ResultOrder::Product;
  f.TypeAnalysisCode = 2;
  f.KingdomCode = 3;
  f.ClearMethodFlags();
  // A default object with one flag set is the whole expectation, so the display mode and the two
  // codes must return to their defaults as well.
  RepMethodFlags expected;
  expected.DrugMarkSetToOne = true;
  EXPECT_TRUE(f == expected);
}

TEST(RepEngine, SortedOrderIsDroppedWhenTheResultsChange) {
  Case4 c;
  ASSERT_EQ(c.engine.Sorted().size(), 5u);
  // Rescoring changes the scores, so the old order no longer holds; the list reads as empty until
  // Recalculate sorts again.
  c.engine.RescoreWeighted();
  EXPECT_TRUE(c.engine.Sorted().empty());
  c.engine.Recalculate();
  EXPECT_EQ(c.engine.Sorted().size(), 5u);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// A table starts as a fresh scoring of its case, whatever an earlier table over the same lists left: weights,
// marks and drug filter picks, each of a method that ran and whose table then closed.
TEST(RepEngine, ATableStartsWithoutWhatAClosedTableLeft) {
  Case4 c;
  // The reference comes from a fixture that has run no method.
  const std::vector<testing::TableTotal> fresh = testing::FreshTotals(c.engine);
  const std::function<void(Case4&)> earlier[] = {
      [](Case4& k) {  // Weightage: 9 on the last symptom
        k.lists.symptomWeights[3] = {3, 9};
        k.engine.Flags().MethodWeightage = true;
      },
      [](Case4& k) {  // Combine of S0 and S2
        k.Tick({1, 0, 1, 0});
        k.engine.Flags().MethodCombine = true;
      },
      [](Case4& k) {  // Cross of S0, S1 and S3
        k.Tick({1, 1, 0, 1});
        k.engine.Flags().MethodCross = true;
      },
      [](Case4& k) {  // the drug filter's picks
        k.lists.drugFilterSelections = {19, 20};
        k.lists.requiredRemedyBits = kPlant;
        k.engine.Flags().MethodDrugFilter = true;
      }};
  for (std::size_t m = 0; m < std::size(earlier); ++m) {
    SCOPED_TRACE(m);
    Case4 k;
    earlier[m](k);
    ASSERT_TRUE(k.engine.ApplyMethods());
    k.engine.Recalculate();
    // The next table over the same lists.
    RepEngine next(k.rc, k.lists, k.catalog);
    // Runs on the lists the earlier engine just used. Start has to empty the weights, marks and
    // filter picks before it scores, or they would change these totals.
    next.Start();
    EXPECT_EQ(testing::TableTotals(next), fresh);
    EXPECT_TRUE(next.Flags().NormalMode);
    EXPECT_TRUE(k.lists.symptomWeights.empty());
    EXPECT_TRUE(k.lists.symptomMarks.empty());
    EXPECT_TRUE(k.lists.drugFilterSelections.empty());
  }
}

// A mark or a weight belongs to the symptom it was given to: when a method derives another working list, it
// stands beside that symptom or nowhere, never beside whatever symptom took its position.
TEST(RepEngine, MarksAndWeightsFollowTheirSymptomsIntoAnotherWorkingList) {
  Case4 c;
  c.Tick({1, 0, 1, 0});  // Combine picks S0 and S2: marks "C" beside them
  c.engine.Flags().MethodCombine = true;
  ASSERT_TRUE(c.engine.ApplyMethods());
  ASSERT_EQ(c.Working(), (W{"S0", "S2"}));
  // S2 was at position 2 in the case and is at 1 in the combined list; weights are keyed by the
  // working position.
  c.lists.symptomWeights[1] = {1, 4};  // given to S2, at its compacted position
  // The Mind symptoms, S0 and S3, become the working list.
  c.engine.ClearMethodFlags();
  c.engine.Flags().MethodMind = true;
  c.engine.WorkingSet().ClearSnapshot();
  ASSERT_TRUE(c.engine.ApplyMethods());
  ASSERT_EQ(c.Working(), (W{"S0", "S3"}));
  // S3 now stands at position 1, where S2 was, and must not take over the mark or the weight of 4.
  ASSERT_EQ(c.lists.symptomMarks.size(), 1u);
  EXPECT_EQ(c.lists.symptomMarks.at(0).Mark, 1);   // S0 keeps its mark
  EXPECT_TRUE(c.lists.symptomWeights.empty());     // S2 is not listed: its weight goes with it
  // Back to the whole case: S0's mark at its place, S2 came back without a weight (it went with the list).
  c.engine.WorkingSet().TakeCaseSnapshot();
  c.engine.WorkingSet().BuildWorkingList();
  ASSERT_EQ(c.Working(), kAll);
  ASSERT_EQ(c.lists.symptomMarks.size(), 1u);
  EXPECT_EQ(c.lists.symptomMarks.at(0).Index, 0);
}

}  // namespace
}  // namespace suite
