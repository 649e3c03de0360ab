/*
 * Checks that deleting a recorded symptom keeps the parallel lists of the case in step. The
 * symptom leaves the recorded, text, type and class lists, the positions after it move down by
 * one, and the symptom itself goes to the deleted lists. One clipboard entry with its text goes as
 * well. A position that holds no symptom must leave everything as it was.
 */
#include <gtest/gtest.h>

#include "suite/repertorisation/SymptomDeletion.h"

namespace suite {
namespace {

RecordedSymptom Symptom(char kind, const char* text, int type) {
  RecordedSymptom s;
  s.kind = kind;
  s.book = 4;
  s.text = text;
  s.symptomType = type;
  s.SetRemedies({{2, 7}, {1, 9}});
  return s;
}

TEST(SymptomDeletion, MovesTheSymptomToTheDeletedListsAndClosesTheGap) {
  RecordedCase rc;
  rc.StoreSymptom(0, Symptom(kClassMind, "a", 3));
  const SymptomPtr b = rc.StoreSymptom(1, Symptom(kClassGeneral, "b", 4));
  rc.StoreSymptom(2, Symptom(kClassMind, "c", 5));
  rc.symptomCount = 3;
  rc.sourceCaptions = {{1, "book b"}, {2, "book c"}};
  RepWorkingLists lists;
  // A separate object with equal content, so the clipboard entry has to be found by its content
  // and not by its pointer.
  const auto copyOfB = std::make_shared<const RecordedSymptom>(*b);
  lists.clipboards[0] = {copyOfB, copyOfB};
  lists.clipboards[2] = {std::make_shared<const RecordedSymptom>(Symptom(kClassMind, "a", 0))};

  EXPECT_EQ(CasePositionOf(rc, b.get()), 1);
  ASSERT_TRUE(DeleteRecordedSymptom(rc, lists, 1));

  ASSERT_EQ(rc.recorded.size(), 2u);
  EXPECT_EQ(rc.recorded[1]->text, "c");
  EXPECT_EQ(rc.repSymptoms.size(), 2u);
  EXPECT_EQ(rc.symptomTexts, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(rc.symptomTypes.size(), 2u);
  // The type entry of "c" must be renumbered from 2 to 1 as well as moved, and its caption takes
  // the freed key 1 in the same way.
  EXPECT_EQ(rc.symptomTypes[1].position, 1);
  EXPECT_EQ(rc.symptomTypes[1].type, 5);
  EXPECT_EQ(rc.sourceCaptions, (std::map<int, std::string>{{1, "book c"}}));
  EXPECT_TRUE(rc.general.empty());
  EXPECT_EQ(rc.mind.size(), 2u);
  EXPECT_EQ(rc.symptomCount, 2);
  EXPECT_TRUE(rc.todayChanged);
  ASSERT_EQ(rc.deleted.size(), 1u);
  // Compares pointers: the deleted list holds the very object that was recorded, not a copy.
  EXPECT_EQ(rc.deleted[0], b);
  EXPECT_EQ(rc.deletedTexts, (std::vector<std::string>{"b"}));
  EXPECT_EQ(rc.deletedRemedyCounts, (std::vector<std::string>{"2"}));
  EXPECT_EQ(lists.clipboards[0].size(), 1u);  // only the first entry of that text goes
  EXPECT_EQ(lists.clipboards[2].size(), 1u);
  EXPECT_EQ(CasePositionOf(rc, b.get()), -1);
}

TEST(SymptomDeletion, APositionWithoutASymptomChangesNothing) {
  RecordedCase rc;
  rc.StoreSymptom(1, Symptom(kClassMind, "a", 0));  // position 0 is empty
  RepWorkingLists lists;
  // Covers a negative position, a gap inside the list and the position just past the end.
  for (int position : {-1, 0, 2}) EXPECT_FALSE(DeleteRecordedSymptom(rc, lists, position)) << position;
  EXPECT_EQ(rc.recorded.size(), 2u);
  EXPECT_TRUE(rc.deleted.empty());
  EXPECT_FALSE(rc.todayChanged);
}

}  // namespace
}  // namespace suite
