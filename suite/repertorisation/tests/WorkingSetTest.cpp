/*
 * Checks the list of symptoms a repertorisation works on. Start derives it from the case; a method
 * may refill the snapshot and derive the list again with BuildWorkingList. Weights and marks live
 * in the shared RepWorkingLists and intensities in the working set, all keyed by position, so
 * removing or reordering symptoms must move them along. The case itself stays as it was recorded.
 */
#include <gtest/gtest.h>

#include "suite/repertorisation/RepWorkingSet.h"
#include "suite/repertorisation/tests/RepTestData.h"

namespace suite {
namespace {

using test::MakeSymptom;

std::vector<std::string> WorkingTexts(const RepWorkingSet& ws) {
  std::vector<std::string> texts;
  // A removed symptom leaves a null entry until the list is compacted, which shows here as
  // "(gap)".
  for (int i = 0; i < ws.Size(); ++i) texts.push_back(ws.Symptom(i) ? ws.Symptom(i)->text : "(gap)");
  return texts;
}

RecordedCase CaseOf(int n, int book = 5) {
  RecordedCase rc;
  for (int i = 0; i < n; ++i) rc.recorded.push_back(MakeSymptom("s" + std::to_string(i), book, 'F', {}));
  return rc;
}

TEST(RepWorkingSet, BookFlagsAreSetByDerivationAndClearedOnlyAtStart) {
  RecordedCase rc = CaseOf(2);
  RepWorkingLists lists;
  // Added before Start, because the flags are set while the list is derived.
  rc.recorded.push_back(MakeSymptom("mervale", kBookMervale, 'M', {}));
  RepWorkingSet ws(rc, lists);
  ws.Start();
  EXPECT_TRUE(ws.HasMervaleSymptoms());
  EXPECT_FALSE(ws.HasGrisenthalSymptoms());

  // A symptom-choosing method derives a list without book 1: the flag stays.
  ws.ClearSnapshot();
  ws.AddToSnapshot(MakeSymptom("grisen", kBookGrisen, 'G', {}));
  ws.BuildWorkingList();
  EXPECT_TRUE(ws.HasMervaleSymptoms());
  EXPECT_TRUE(ws.HasGrisenthalSymptoms());

  RecordedCase neither = CaseOf(3);
  RepWorkingLists neitherLists;
  RepWorkingSet other(neither, neitherLists);
  other.Start();
  EXPECT_FALSE(other.HasMervaleSymptoms());
  EXPECT_FALSE(other.HasGrisenthalSymptoms());
}

TEST(RepWorkingSet, SnapshotRefusesOnlyAnExactlyEqualText) {
  RecordedCase rc = CaseOf(2);
  RepWorkingLists lists;
  RepWorkingSet ws(rc, lists);
  ws.Start();
  // "s1" is refused although its book differs from that of the recorded one: the text alone
  // decides. The snapshot already holds the two symptoms of the case, so one accepted text makes
  // three.
  EXPECT_FALSE(ws.AddToSnapshot(MakeSymptom("s1", 3, 'F', {})));
  EXPECT_TRUE(ws.AddToSnapshot(MakeSymptom("S1", 3, 'F', {})));  // the comparison keeps case
  EXPECT_EQ(ws.Snapshot().size(), 3u);
  // The case itself is untouched.
  EXPECT_EQ(rc.recorded.size(), 2u);
}

TEST(RepWorkingSet, CompactionKeepsOrderAndCarriesWeightsMarksAndIntensity) {
  RecordedCase rc = CaseOf(20);
  RepWorkingLists lists;
  RepWorkingSet ws(rc, lists);
  ws.Start();
  // Values derived from the old position let each symptom be traced after the move.
  for (int i = 0; i < 20; ++i) {
    lists.symptomWeights[i] = {i, 100 + i};
    lists.symptomMarks[i] = {i, kTickPicked, i % 2};
    ws.SetIntensity(i, 200 + i);
  }
  // Removes the first, a middle and the last symptom. Removal leaves gaps, so 7 and 19 still mean
  // the original positions.
  for (int removed : {0, 7, 19}) ws.RemoveWorking(removed);
  EXPECT_EQ(ws.WorkingCount(), 17);
  ws.CompactWorkingList();

  ASSERT_EQ(ws.Size(), 17);
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i)
    if (i != 0 && i != 7 && i != 19) expected.push_back(i);
  // q is the new position and p the old one. For q = 6, p is 8: the text is "s8", the weight 108,
  // the mark 0 and the intensity 208, while the stored Index must be 6.
  for (int q = 0; q < 17; ++q) {
    const int p = expected[q];
    EXPECT_EQ(ws.Symptom(q)->text, "s" + std::to_string(p));
    // Has to come before the lookups below, since operator[] would insert a missing entry and hide
    // the loss.
    ASSERT_TRUE(lists.symptomWeights.contains(q));
    EXPECT_EQ(lists.symptomWeights[q].Index, q);
    EXPECT_EQ(lists.symptomWeights[q].Weight, 100 + p);
    EXPECT_EQ(lists.symptomMarks[q].Index, q);
    EXPECT_EQ(lists.symptomMarks[q].Mark, p % 2);
    EXPECT_EQ(ws.Intensity(q), 200 + p);
  }
  // The weights and marks of the removed symptoms are gone.
  EXPECT_EQ(lists.symptomWeights.size(), 17u);
  EXPECT_EQ(lists.symptomMarks.size(), 17u);
}

TEST(RepWorkingSet, TypeWeightReorderIsStableAndLeavesTheTypeWeightsInPlace) {
  RecordedCase rc = CaseOf(5);
  RepWorkingLists lists;
  RepWorkingSet ws(rc, lists);
  ws.Start();
  // Sorted from the largest down with ties in their old order, these give s1, s4, s0, s2, s3; each
  // weight then becomes the intensity of its symptom.
  const int typeWeight[] = {3, 10, 3, 1, 10};
  for (int i = 0; i < 5; ++i) {
    ws.SetTypeWeight(i, typeWeight[i]);
    lists.symptomMarks[i] = {i, kTickPicked, i};
  }
  // An earlier weightage entry, there to show that the type analysis discards it.
  lists.symptomWeights[2] = {2, 7};
  ws.UseTypeWeights();

  EXPECT_EQ(WorkingTexts(ws), (std::vector<std::string>{"s1", "s4", "s0", "s2", "s3"}));
  const int intensity[] = {10, 10, 3, 3, 1};
  for (int q = 0; q < 5; ++q) EXPECT_EQ(ws.Intensity(q), intensity[q]) << q;
  EXPECT_EQ(lists.symptomMarks[3].Mark, 2);   // s2's mark moved with it
  EXPECT_TRUE(lists.symptomWeights.empty());  // a type analysis replaces the weightage

  // The type weights stay with the order they were filled in, which the next derivation restores: a later
  // analysis that gives some type no value finds the entry of the same symptom.
  ws.BuildWorkingList();
  EXPECT_EQ(WorkingTexts(ws), (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ws.TypeWeight(i), typeWeight[i]) << i;

  // All symptoms of one weight: the order stays.
  RecordedCase same = CaseOf(4);
  RepWorkingLists sameLists;
  RepWorkingSet flat(same, sameLists);
  flat.Start();
  for (int i = 0; i < 4; ++i) flat.SetTypeWeight(i, 6);
  flat.ReorderByTypeWeight();
  EXPECT_EQ(WorkingTexts(flat), (std::vector<std::string>{"s0", "s1", "s2", "s3"}));
}

// The case has one symptom but the derived list 300, so arrays sized by the case would be too
// short. A position not yet set reads intensity 1, and both arrays must accept writes at the last
// position.
TEST(RepWorkingSet, ArraysGrowWhenADerivedListIsLongerThanTheCase) {
  RecordedCase rc = CaseOf(1);
  RepWorkingLists lists;
  RepWorkingSet ws(rc, lists);
  ws.Start();
  ws.ClearSnapshot();
  for (int i = 0; i < 300; ++i) ws.AddToSnapshot(MakeSymptom("c" + std::to_string(i), 2, 'F', {}));
  ws.BuildWorkingList();
  EXPECT_EQ(ws.Size(), 300);
  EXPECT_EQ(ws.Intensity(299), 1);
  ws.SetIntensity(299, 4);
  ws.SetTypeWeight(299, 9);
  EXPECT_EQ(ws.Intensity(299), 4);
  EXPECT_EQ(ws.TypeWeight(299), 9);
}

}  // namespace
}  // namespace suite
