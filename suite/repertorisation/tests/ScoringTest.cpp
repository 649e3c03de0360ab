/*
 * Covers scoring from the single grade up to the displayed matrix: how switches turn a grade into
 * a weight, how symptom weight and intensity combine, how these add up per remedy, and how results
 * are ordered. The fixture wires recorded symptoms and working lists into a working set, which has
 * to be started after the symptoms are recorded and before scoring. Ordering and matrix tests skip
 * that path and build their result rows by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "suite/repertorisation/GradeMatrix.h"
#include "suite/repertorisation/RepScorer.h"
#include "suite/repertorisation/ResultOrder.h"
#include "suite/repertorisation/tests/RepTestData.h"

namespace suite {
namespace {

using test::FakeCatalog;
using test::MakeSymptom;
using test::Scored;

TEST(RepScorer, CombineWeight) {
  struct Case {
    // The two values add up only when both are above 1: 3 and 4 give 7, not 12. With a 1 on either
    // side the other value stands, so 1 and 1 give 1 and not 2.
    int weight, intensity, expected;
  } cases[] = {{1, 1, 1}, {1, 4, 4}, {3, 1, 3}, {3, 4, 7}, {0, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CombineWeight(c.weight, c.intensity), c.expected) << c.weight << "," << c.intensity;
}

TEST(RepScorer, GradeWeightByRemapAndDrugMark) {
  ScoringSwitches none, up, down, one, upAndOne, both, mark23, markWithUp, markAndOne;
  up.gradeScaleUp = true;
  down.gradeScaleDown = true;
  one.drugMarkSetToOne = true;
  upAndOne.gradeScaleUp = upAndOne.drugMarkSetToOne = true;
  both.gradeScaleUp = both.gradeScaleDown = true;
  mark23.drugMarkMode = true;
  // Bit g - 1 stands for grade g, so 0b110 admits grades 2 and 3.
  mark23.gradeMask = 0b110;  // grades 2 and 3
  markWithUp = mark23;
  markWithUp.gradeScaleUp = true;
  markAndOne = mark23;
  markAndOne.drugMarkSetToOne = true;
  // A skipped entry differs from one that counts with weight 0, so the marker must be a value that
  // no expected weight uses.
  constexpr int kSkip = -1;

  // The table shows which switch wins. Drug mark mode overrides the remap, and set-to-one
  // overrides drug mark mode. Up together with down, or up together with set-to-one, cancel out
  // and leave the raw grade. The upward remap applies to book 1 and is not monotonic: grade 3
  // becomes 5 while grade 4 stays 4. The downward one applies to book 3.
  struct Case {
    const char* what;
    const ScoringSwitches& switches;
    int book;
    int expected[6];  // t for grades 0..5, kSkip when the entry does not count
  } cases[] = {
      {"no switch", none, kBookMervale, {0, 1, 2, 3, 4, 5}},
      {"up, book 1", up, kBookMervale, {0, 2, 3, 5, 4, 5}},
      {"up, book 3 keeps grades", up, kBookGrisen, {0, 1, 2, 3, 4, 5}},
      {"down, book 3", down, kBookGrisen, {0, 1, 2, 2, 3, 3}},
      {"down, book 1 keeps grades", down, kBookMervale, {0, 1, 2, 3, 4, 5}},
      {"set to one", one, 7, {1, 1, 1, 1, 1, 1}},
      {"set to one with up: raw", upAndOne, kBookMervale, {0, 1, 2, 3, 4, 5}},
      {"up and down: raw", both, kBookMervale, {0, 1, 2, 3, 4, 5}},
      {"drug mark 2,3", mark23, kBookMervale, {kSkip, kSkip, 2, 3, kSkip, kSkip}},
      {"drug mark ignores the remap", markWithUp, kBookMervale, {kSkip, kSkip, 2, 3, kSkip, kSkip}},
      {"set to one overrides drug mark", markAndOne, 7, {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases)
    for (int g = 0; g <= 5; ++g)
      EXPECT_EQ(GradeWeight(g, c.book, c.switches).value_or(kSkip), c.expected[g]) << c.what << ", grade " << g;

  // Grades no mask bit can name never count, and never shift out of range.
  for (int g : {-3, 33, 100}) EXPECT_FALSE(GradeWeight(g, 1, mark23)) << g;
}

// Converting a negative, too large or NaN double to an unsigned integer is undefined in C++, so
// such input has to be caught before the cast. It gives an empty mask, which admits no grade.
TEST(RepScorer, GradeMaskIsTheTruncatedWholeNumber) {
  EXPECT_EQ(GradeMaskFromDouble(6.0), 6u);
  EXPECT_EQ(GradeMaskFromDouble(6.9), 6u);
  EXPECT_EQ(GradeMaskFromDouble(-1.0), 0u);
  EXPECT_EQ(GradeMaskFromDouble(NAN), 0u);
  EXPECT_EQ(GradeMaskFromDouble(1e12), 0u);
}

// The declaration order matters: ws is constructed from rc and lists, so both must come before it.
// Tests fill rc.recorded first and then call ws.Start().
class ScoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog.Add(10, "Sulph");
    catalog.Add(11, "acon");
  }
  // Scores into the same result list each time, so a test can score again with other switches.
  void Score(const ScoringSwitches& switches = {}) { RescoreWeighted(results, ws, switches, catalog); }
  FakeCatalog catalog;
  RecordedCase rc;
  RepWorkingLists lists;
  RepWorkingSet ws{rc, lists};
  RepResultList results;
};

TEST_F(ScoreFixture, TwoSymptomsNamingOneRemedy) {
  // Both symptoms name remedy 10, with grades 3 and 2. They have to merge into one result with
  // score 5 and count 2, which keeps one hit per symptom in list order.
  rc.recorded = {MakeSymptom("a", kBookMervale, 'M', {{10, 3}}), MakeSymptom("b", kBookMervale, 'G', {{10, 2}})};
  ws.Start();
  Score();
  const RepResult* r = results.Find(10);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((Scored{r->name, r->score, r->count}), (Scored{"Sulph", 5, 2}));
  ASSERT_EQ(r->hits.size(), 2u);
  EXPECT_EQ(r->hits[0].position, 0);
  EXPECT_EQ(r->hits[0].weight, 3);
  EXPECT_EQ(r->hits[1].position, 1);
  EXPECT_EQ(r->hits[1].weight, 2);

  ScoringSwitches up;
  up.gradeScaleUp = true;
  // Scoring again replaces the earlier totals. If they were kept, the score would be 5 + 8 = 13
  // instead of 8.
  Score(up);
  EXPECT_EQ(results.Find(10)->score, 8);  // 3 -> 5, 2 -> 3
  EXPECT_EQ(results.Find(10)->hits[0].weight, 5);
}

TEST_F(ScoreFixture, WeightsIntensityDuplicatesAndUnknownRemedies) {
  rc.recorded = {MakeSymptom("a", 2, 'M', {{10, 3}, {10, 2}, {999, 1}}), MakeSymptom("b", 2, 'G', {{11, 2}}),
                 MakeSymptom("c", 2, 'G', {{11, 1}, {10, 1}})};
  ws.Start();
  // Each entry pairs a symptom index with its weight. Symptom 2 gets no valid entry and so keeps
  // weight 1. The lists are changed after Start() and still take effect at scoring.
  lists.symptomWeights[0] = {0, 2};
  lists.symptomWeights[1] = {1, 3};
  lists.symptomWeights[2] = {7, 5};  // an index outside the list is ignored
  ws.SetIntensity(1, 4);
  ws.SetIntensity(2, 6);
  Score();
  // A remedy listed twice in one rubric counts twice.
  EXPECT_EQ((Scored{results.Find(10)->name, results.Find(10)->score, results.Find(10)->count}),
            (Scored{"Sulph", 3 * 2 + 2 * 2 + 1 * 6, 3}));
  // Weight 3 with intensity 4 combine to 7; weight 1 with intensity 6 gives 6.
  EXPECT_EQ(results.Find(11)->score, 2 * 7 + 1 * 6);
  // A number the remedy table does not know still scores, with an empty name.
  ASSERT_NE(results.Find(999), nullptr);
  EXPECT_EQ(results.Find(999)->name, "");
  EXPECT_EQ(results.Count(), 3);
}

TEST_F(ScoreFixture, EntriesDecodedFromRecordedBytes) {
  // Grade digit, then b1, b2 with number = |222*b1 + b2 - 7360|: remedy 10, remedy 5000 (not in the table),
  // remedy 32778 (whose key would wrap onto remedy 10's in a 16-bit key of ten times the number), remedy 11.
  const unsigned char bytes[] = {'3', 33, 44, '2', 55, 150, '4', 180, 178, '1', 33, 45};
  auto s = std::make_shared<RecordedSymptom>();
  s->text = "decoded";
  // Each entry takes three bytes, so the 12 bytes hold four remedies. The first one is 222 * 33 +
  // 44 - 7360 = 10 with grade 3. The length is passed explicitly because these bytes have no
  // terminator.
  s->SetRemedyBytes(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  rc.recorded = {s};
  ws.Start();
  Score();
  // Four results mean that no two numbers were merged. Ten times 32778 is 327780, which is 100 in
  // 16 bits, the same as ten times 10.
  ASSERT_EQ(results.Count(), 4);
  EXPECT_EQ((Scored{results.Find(10)->name, results.Find(10)->score, results.Find(10)->count}),
            (Scored{"Sulph", 3, 1}));
  EXPECT_EQ((Scored{results.Find(5000)->name, results.Find(5000)->score, results.Find(5000)->count}),
            (Scored{"", 2, 1}));
  EXPECT_EQ(results.Find(32778)->score, 4);
  EXPECT_EQ(results.Find(11)->name, "acon");
}

TEST_F(ScoreFixture, DrugMarkModeLeavesOutRemediesOfOtherGrades) {
  rc.recorded = {MakeSymptom("a", 2, 'M', {{10, 1}, {11, 2}, {12, 4}}), MakeSymptom("b", 2, 'M', {{10, 5}, {11, 3}})};
  ws.Start();
  ScoringSwitches mark;
  mark.drugMarkMode = true;
  mark.gradeMask = GradeMaskFromDouble(6.0);
  Score(mark);
  // Remedies 10 (grades 1 and 5) and 12 (grade 4) get no row at all, not even one with score 0.
  // Remedy 11 keeps both of its grades, 2 + 3 = 5.
  EXPECT_EQ(results.Count(), 1);
  EXPECT_EQ(results.Find(11)->score, 5);
  EXPECT_EQ(results.Find(11)->count, 2);
}

// With no symptoms recorded the call reports failure through its return value and leaves the
// results empty.
TEST_F(ScoreFixture, UnweightedScoringOfAnEmptyListFails) {
  ws.Start();
  EXPECT_FALSE(ScoreUnweighted(results, ws, {}, catalog));
  EXPECT_TRUE(results.Empty());
}

// Builds a row without hits, which is enough for the comparators; the matrix test adds hits
// itself.
RepResult Result(std::string name, int score, int count) {
  RepResult r;
  r.name = std::move(name);
  r.score = score;
  r.count = count;
  return r;
}

// Score and count are weighed together, not compared one after the other. One point of score
// outweighs 38 more counts (10/2 before 9/40) but not 69 more (9/70 before 10/1). In the count
// order a score lead of 45 does not make up for one count, while a lead of 65 does. Equal keys
// fall back to the name without regard to case.
TEST(ResultOrder, CompositeKeysAndTies) {
  struct Case {
    const char* what;
    int (*compare)(const RepResult&, const RepResult&);
    RepResult a, b;
    int expectedSign;  // < 0: a first
  } cases[] = {
      {"score 10/2 before 9/40", CompareByScore, Result("x", 10, 2), Result("y", 9, 40), -1},
      {"score 9/70 before 10/1", CompareByScore, Result("x", 10, 1), Result("y", 9, 70), 1},
      {"score tie: name, no case", CompareByScore, Result("aco", 5, 2), Result("Bry", 5, 2), -1},
      {"count 3 before 2 for small score gaps", CompareByCount, Result("x", 5, 3), Result("y", 50, 2), -1},
      {"count: 65 more score outweighs one count", CompareByCount, Result("x", 5, 3), Result("y", 70, 2), 1},
      {"count tie: name", CompareByCount, Result("Calc", 4, 2), Result("bell", 4, 2), 1},
      {"product 7x3 before 10x2", CompareByProduct, Result("x", 10, 2), Result("y", 7, 3), 1},
      {"product tie: name", CompareByProduct, Result("apis", 6, 2), Result("Bell", 4, 3), -1},
      {"name without case", CompareByName, Result("apis", 1, 1), Result("Bell", 9, 9), -1},
      {"equal", CompareByScore, Result("Nux-v", 3, 3), Result("nux-v", 3, 3), 0},
  };
  for (const auto& c : cases) {
    const int got = c.compare(c.a, c.b);
    // Only the sign of a comparison is part of its contract, so the result is reduced to -1, 0 or
    // 1.
    EXPECT_EQ((got > 0) - (got < 0), c.expectedSign) << c.what;
  }
}

TEST(ResultOrder, SortsTheListByEachDisplayMode) {
  RepResultList list;
  const Scored rows[] = {{"calc", 6, 2}, {"Acon", 6, 3}, {"bell", 9, 1}, {"Sulph", 2, 6}};
  for (int i = 0; i < 4; ++i) {
    // The reference is used only until the next Add, so growth of the list cannot leave it
    // dangling.
    RepResult& r = list.At(list.Add(i, rows[i].name));
    r.score = rows[i].score;
    r.count = rows[i].count;
  }
  auto names = [&](ResultOrder order) {
    std::vector<std::string> out;
    for (const RepResult* r : SortResults(list, order)) out.push_back(r->name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(ResultOrder::Score), (V{"bell", "Acon", "calc", "Sulph"}));
  EXPECT_EQ(names(ResultOrder::Count), (V{"Sulph", "Acon", "calc", "bell"}));
  EXPECT_EQ(names(ResultOrder::Name), (V{"Acon", "bell", "calc", "Sulph"}));
  // The products are 18, 12, 12 and 9; calc and Sulph tie at 12 and are ordered by name.
  EXPECT_EQ(names(ResultOrder::Product), (V{"Acon", "calc", "Sulph", "bell"}));
}

TEST(ResultOrder, SortedListAgreesWithTheComparatorsAroundTheKeyBoundaries) {
  // Score/count pairs whose order turns on the factor of the composite key, plus long names that share a prefix.
  const Scored rows[] = {{"x", 10, 1},
                         {"y", 9, 55},
                         {"z", 9, 61},
                         {"w", 10, 2},
                         {"v", 9, 40},
                         {"u", 9, 70},
                         {"t", 8, 121},
                         {"Nat-mur-longa", 4, 4},
                         {"nat-mur-longb", 4, 4},
                         {"nat-mur", 4, 4},
                         {"Apis", 16, 1},
                         {"bell", 2, 8}};
  // The three "nat-mur" rows have equal scores and counts, so the name decides in every mode. Two
  // of them differ only in their last letter, which a comparison limited to a short prefix would
  // miss.
  RepResultList list;
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
    RepResult& r = list.At(list.Add(i, rows[i].name));
    r.score = rows[i].score;
    r.count = rows[i].count;
  }
  struct Mode {
    ResultOrder order;
    int (*compare)(const RepResult&, const RepResult&);
  } modes[] = {{ResultOrder::Score, CompareByScore},
               {ResultOrder::Count, CompareByCount},
               {ResultOrder::Name, CompareByName},
               {ResultOrder::Product, CompareByProduct}};
  // The comparators serve as the reference: a stable sort with each one must give the same
  // sequence as SortResults. Pointers are compared, so the very same rows have to appear, and the
  // list must not change while they are held.
  for (const auto& m : modes) {
    std::vector<const RepResult*> expected;
    for (const auto& r : list.Items()) expected.push_back(&r);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const RepResult* a, const RepResult* b) { return m.compare(*a, *b) < 0; });
    EXPECT_EQ(SortResults(list, m.order), expected) << static_cast<int>(m.order);
  }
}

TEST(GradeMatrix, CellsHoldTheWeightEachSymptomGaveEachSortedRemedy) {
  RepResult a = Result("a", 0, 0), b = Result("b", 0, 0);
  // A hit is a symptom position followed by its weight, so these two fill columns 0 and 2 of a's
  // row and leave column 1 at 0.
  a.hits = {{0, 3}, {2, 1}};
  b.hits = {{1, 5}, {7, 2}};  // a position outside the list is not written
  GradeMatrix m;
  // Rows follow the order of the pointers passed in, not names or scores, so b is row 0 and a is
  // row 1.
  m.Build({&b, &a}, 3);
  EXPECT_EQ(m.SymptomCount(), 3);
  EXPECT_EQ(m.ResultCount(), 2);
  const int expected[2][3] = {{0, 5, 0}, {3, 0, 1}};
  for (int i = 0; i < 2; ++i)
    for (int s = 0; s < 3; ++s) EXPECT_EQ(m.Cell(i, s), expected[i][s]) << i << "," << s;
  // Reading a row past the end or a negative column gives 0, the same value as a symptom that does
  // not name the remedy.
  EXPECT_EQ(m.Cell(2, 0), 0);
  EXPECT_EQ(m.Cell(0, -1), 0);
}

}  // namespace
}  // namespace suite
