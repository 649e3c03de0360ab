/*
 * Checks the table that lays the case record's entries out as boxes in sections, and the helpers
 * around it. The tests walk the whole table for gaps and repeats, pin a few positions, and cover
 * scaling to a screen size and the line ends of box and file text.
 */
#include <gtest/gtest.h>

#include <set>

#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/CaseRecordSections.h"

namespace carnelio {
using namespace suite;
namespace {

TEST(CaseRecordSections, EveryEntryBelongsToExactlyOneBoxOfItsSection) {
  // A multiset, so that an entry placed in two boxes counts 2 and fails below just as a forgotten
  // one with 0 does.
  std::multiset<int> entries;
  for (const CaseSection& section : CaseSections()) {
    std::set<int> boxes;
    for (const CaseSectionField& field : section.fields) {
      entries.insert(field.entry);
      EXPECT_TRUE(boxes.insert(field.box).second) << section.name << " box " << field.box;
      EXPECT_STREQ(CaseEntryTable()[field.entry].section, section.name) << field.entry;
    }
  }
  // These entries are counted without a box; a field that also claimed one would raise its count
  // to 2.
  for (std::size_t i = kFirstCaseFlag; i < kCaseRecordEntries; ++i) entries.insert(int(i));  // the scale
  for (int i = 0; i < int(kCaseRecordEntries); ++i) EXPECT_EQ(entries.count(i), 1u) << i;
  EXPECT_EQ(CaseSections().size(), 14u);
  EXPECT_EQ(FindCaseSection("NOSUCH"), nullptr);
}

TEST(CaseRecordSections, MentalStateEndsWithConflictInTheLeftColumn) {
  const CaseSection& mental = *FindCaseSection("MENTALSTATE");
  ASSERT_EQ(mental.fields.size(), 11u);
  const CaseSectionField& depression = mental.fields[8];
  const CaseSectionField& conflict = mental.fields[10];
  EXPECT_STREQ(depression.label, "Anxiety Depression");
  EXPECT_STREQ(conflict.label, "Conflict");
  EXPECT_EQ(conflict.rect.x, depression.rect.x);
  EXPECT_GT(conflict.rect.y, depression.rect.y);
  EXPECT_EQ(conflict.labelY, 120 + 55 * 5);
}

TEST(CaseRecordSections, GeometryScalesWithTheScreen) {
  const DesignRect frame = FindCaseSection("COMPLAINTS")->frames.front().rect;
  struct Case {
    int width, height;
    DesignRect expected;
  } cases[] = {
      {800, 600, {5, 90, 565, 375}},
      {1024, 768, {6, 115, 723, 480}},
      {640, 480, {4, 72, 452, 300}},
  };
  // The frame is 800 x 600 based: at 1024 the factor is 1.28, so x = 5 gives 6.4 and is expected
  // as 6, and the width 565 gives 723.2, expected as 723.
  for (const Case& c : cases) EXPECT_EQ(ScaleToScreen(frame, c.width, c.height), c.expected) << c.width;
  // MIND shows its boxes A, C, B from the top.
  const CaseSection& mind = *FindCaseSection("MIND");
  EXPECT_LT(mind.fields[0].rect.y, mind.fields[2].rect.y);
  EXPECT_LT(mind.fields[2].rect.y, mind.fields[1].rect.y);
  EXPECT_STREQ(mind.fields[2].label, "Subconscious");
}

TEST(CaseRecordSections, BoxesShowLineFeedsAndTheFileKeepsCrLf) {
  EXPECT_EQ(EntryToBoxText("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(BoxTextToEntry("a\nb"), "a\r\nb");
  EXPECT_EQ(BoxTextToEntry("a\r\nb"), "a\r\nb");
}

}  // namespace
}  // namespace carnelio
