// The engine against a tally written with plain loops, on generated cases: remedies the table does not know,
// remedies listed twice in a rubric, both grade scales, weights, drug marks, cross and combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/tests/RepTestData.h"

namespace suite {
namespace {

using test::FakeCatalog;
using test::MakeSymptom;
using test::Scored;

constexpr int kKnownRemedies = 250;
constexpr int kRemedyRange = 300;  // numbers 250..299 are missing from the table

struct Generated {
  FakeCatalog catalog;
  RecordedCase rc;
  RepWorkingLists lists;
  std::map<int, std::string> names;
};

// Fills a case from the seed alone, so a failing seed can be run again with the same standard
// library. Remedies are drawn with repetition, which is how one comes to stand twice in a rubric.
void Generate(Generated& g, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < kKnownRemedies; ++n) {
    // 37 and 500 share no factor, so the 250 numbers are all different and no two known remedies
    // tie on name. The mixed "r" and "R" make a case-sensitive sort show up as a wrong order.
    std::string name = (n % 3 == 0 ? "r" : "R") + std::to_string(1000 + (n * 37) % 500);
    g.catalog.Add(n, name);
    g.names[n] = name;
  }
  const int symptoms = pick(3, 25);
  // Two of the four books are the ones a grade scale remaps; the other two must come through with
  // raw grades.
  const int books[] = {kBookMervale, 2, kBookGrisen, 5};
  for (int i = 0; i < symptoms; ++i) {
    std::vector<std::pair<int, int>> remedies;
    const int entries = pick(1, 60);
    for (int e = 0; e < entries; ++e) remedies.push_back({pick(0, kRemedyRange - 1), pick(1, 5)});
    g.rc.recorded.push_back(MakeSymptom("sym" + std::to_string(i), books[pick(0, 3)], 'F', remedies));
  }
}

// The grade table, written out again.
int Weigh(int grade, int book, bool up, bool down) {
  // Indexed by grade. The up table ends at 3, hence the guard on the grade: 3 becomes 5, while 4
  // and 5 stay as they are. With both scales on, neither applies.
  static const int kUp[] = {0, 2, 3, 5};
  static const int kDown[] = {0, 1, 2, 2, 3, 3};
  if (up && !down && book == kBookMervale && grade <= 3) return kUp[grade];
  if (down && !up && book == kBookGrisen) return kDown[grade];
  return grade;
}

struct Tally {
  std::map<int, Scored> byRemedy;
  // Counts entries, not symptoms: a remedy listed twice in one rubric gets both grades and a count
  // of 2.
  void Add(int remedy, const std::string& name, int points) {
    Scored& s = byRemedy[remedy];
    s.name = name;
    s.score += points;
    s.count += 1;
  }
  std::vector<Scored> InDisplayOrder() const {
    std::vector<Scored> out;
    for (const auto& [n, s] : byRemedy) out.push_back(s);
    // The cast to unsigned char is required, since tolower is undefined for negative values other
    // than EOF.
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    std::sort(out.begin(), out.end(), [&](const Scored& a, const Scored& b) {
      // Score leads and count breaks near ties: 3 points from two entries give 182, ahead of 3
      // points from one with 181. Equal keys fall back to the name without regard to case.
      const long ka = 60L * a.score + a.count, kb = 60L * b.score + b.count;
      if (ka != kb) return ka > kb;
      return lower(a.name) < lower(b.name);
    });
    return out;
  }
};

std::vector<Scored> Shown(const RepEngine& e) {
  std::vector<Scored> out;
  for (const RepResult* r : e.Sorted()) out.push_back({r->name, r->score, r->count});
  return out;
}

// Numbers 250 to 299 get an empty name, as the engine is expected to show them.
std::string NameOf(const Generated& g, int n) {
  const auto it = g.names.find(n);
  return it == g.names.end() ? "" : it->second;
}

// The parameter seeds the generator and also picks each test's settings.
class IndependentTally : public ::testing::TestWithParam<unsigned> {};

TEST_P(IndependentTally, WeightedScoresUnderEitherGradeScale) {
  Generated g;
  Generate(g, GetParam());
  RepEngine e(g.rc, g.lists, g.catalog);
  e.Start();
  // Seeds 6 and 12 turn on both scales, 2, 4, 8 and 10 just up, 3 and 9 just down, the rest none.
  const bool up = GetParam() % 2 == 0, down = GetParam() % 3 == 0;
  const int n = static_cast<int>(g.rc.recorded.size());
  std::vector<int> weight(n, 1);
  for (int i = 0; i < n; i += 3) {
    // Every third symptom gets a weight of 1 to 4; with seed 1, symptom 0 gets 2 and symptom 3
    // gets 3. The weights go in after Start, which leaves the weight list empty.
    weight[i] = 1 + (i * 7 + static_cast<int>(GetParam())) % 4;
    g.lists.symptomWeights[i] = {i, weight[i]};
  }
  e.Flags().MethodWeightage = true;
  e.Flags().GradeScaleUp = up;
  e.Flags().GradeScaleDown = down;
  ASSERT_TRUE(e.ApplyMethods());
  e.Recalculate();

  Tally t;
  for (int i = 0; i < n; ++i) {
    const RecordedSymptom& s = *g.rc.recorded[i];
    for (const RemedyEntry& r : s.Remedies())
      t.Add(r.remedy, NameOf(g, r.remedy), Weigh(r.grade, s.book, up, down) * weight[i]);
  }
  EXPECT_EQ(Shown(e), t.InDisplayOrder());
}

TEST_P(IndependentTally, DrugMarkKeepsOnlyTheChosenGrades) {
  Generated g;
  Generate(g, GetParam());
  // Seeds 1 to 12 give masks 2 to 13, so at least one grade is chosen. Bit 0 stands for grade 1:
  // seed 4 gives mask 5, which is grades 1 and 3.
  const unsigned mask = 1 + GetParam() % 31;
  g.lists.drugMarkGradeMask = mask;
  RepEngine e(g.rc, g.lists, g.catalog);
  e.Start();
  e.Flags().DrugMarkMode = true;
  const bool any = e.ApplyMethods();
  e.Recalculate();

  Tally t;
  for (const auto& s : g.rc.recorded)
    for (const RemedyEntry& r : s->Remedies())
      if (mask & (1u << (r.grade - 1))) t.Add(r.remedy, NameOf(g, r.remedy), r.grade);
  // ApplyMethods reports whether a remedy is left, so its result must agree with the tally even
  // when that is empty.
  EXPECT_EQ(any, !t.byRemedy.empty());
  EXPECT_EQ(Shown(e), t.InDisplayOrder());
}

TEST_P(IndependentTally, CrossAndCombineOverPickedSymptoms) {
  for (const bool cross : {false, true}) {
    SCOPED_TRACE(cross ? "cross" : "combine");
    Generated g;
    Generate(g, GetParam());
    RepEngine e(g.rc, g.lists, g.catalog);
    e.Start();
    const int n = static_cast<int>(g.rc.recorded.size());
    std::vector<int> picked;
    for (int i = 0; i < n; ++i) {
      // Leaves out one symptom in three, shifted by the seed. With at least three symptoms in a
      // case, two or more are picked.
      const bool on = (i + GetParam()) % 3 != 0;
      g.lists.symptomMarks[i] = {i, on ? kTickPicked : kTickNone, 0};
      if (on) picked.push_back(i);
    }
    e.Flags().MethodCross = cross;
    e.Flags().MethodCombine = !cross;
    const bool any = e.ApplyMethods();
    e.Recalculate();

    Tally t;
    for (int i : picked)
      for (const RemedyEntry& r : g.rc.recorded[i]->Remedies()) t.Add(r.remedy, NameOf(g, r.remedy), r.grade);
    if (cross) {
      const int need = static_cast<int>(picked.size());
      // Compares the number of entries with the number of picks. With three picks, a remedy listed
      // twice in one and once in another reaches 3 and stays.
      std::erase_if(t.byRemedy, [need](const auto& kv) { return kv.second.count != need; });
    }
    EXPECT_EQ(any, !t.byRemedy.empty());
    EXPECT_EQ(Shown(e), t.InDisplayOrder());
    // Cross and combine both shrink the working list to the picks.
    EXPECT_EQ(e.WorkingSet().Size(), static_cast<int>(picked.size()));
  }
}

// The end of the range is exclusive: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(TwelveCases, IndependentTally, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace suite
