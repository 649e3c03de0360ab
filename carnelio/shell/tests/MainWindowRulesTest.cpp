// The main window's arithmetic and lists: the tree pane's width, the previous patients' entries and the patient
// handed over to the main program for quick repertorisation.
#include <gtest/gtest.h>

#include "carnelio/shell/CPreviousPatients.h"
#include "carnelio/shell/MainFrameLayout.h"
#include "suite/dataroot/PatientHandOver.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"

namespace carnelio {
namespace {

// Fills in just the number and the name parts; everything else in the context keeps its initial
// value.
CarnelioContext Patient(const char* regNo, const char* title, const char* first, const char* middle, const char* last) {
  CarnelioContext c;
  c.m_strPatRegNo = regNo;
  c.m_strPatTitle = title;
  c.m_strPatFirstName = first;
  c.m_strPatMiddleName = middle;
  c.m_strPatLastName = last;
  return c;
}

TEST(MainFrameLayout, TheTreePaneTakesAShareOfTheClientWidthAfterTheScreen) {
  struct Case {
    // Client and screen widths both count. On an 800 screen, 200 more pixels of client width add
    // 50 to the pane (265 to 315), yet a 640 screen expects a wider pane than an 800 one, 278
    // against 265.
    int client, screen, width;
  } cases[] = {{800, 800, 265}, {1024, 1024, 269}, {640, 640, 278}, {1000, 800, 315}, {300, 100, 365}};
  for (const Case& c : cases) EXPECT_EQ(LeftPaneWidth(c.client, c.screen), c.width) << c.client << " " << c.screen;
}

TEST(PreviousPatients, EntriesFollowTheTitleRuleAndHoldEachPatientOnce) {
  struct Case {
    const char* title;
    const char* middle;
    const char* text;
  } texts[] = {
      {"Dr", "", "12 : Dr. A B"},        {"Mr.", "", "12 : Mr. A B"}, {"Miss", "J ", "12 : Miss. A J B"},
      {"Master", "", "12 : Master A B"}, {"", "", "12 : A B"},
  };
  // "Dr" gains a dot, "Mr." keeps its single one and "Master" gets none. The names carry trailing
  // spaces to show that they are trimmed, and an empty title or middle name leaves no double
  // space.
  for (const Case& c : texts) EXPECT_EQ(PreviousPatientText(Patient("12", c.title, "A  ", c.middle, "B ")), c.text);

  CPreviousPatients list;
  auto first = list.Record(Patient("12", "Mr.", "A", "", "B"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->commandId, 400);
  EXPECT_TRUE(first->added);
  // The same patient again, renamed: the entry's text changes, no entry is added.
  auto again = list.Record(Patient("12", "Mr.", "Al", "", "B"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->commandId, 400);
  EXPECT_FALSE(again->added);
  EXPECT_EQ(again->text, "12 : Mr. Al B");
  // Patients 13 to 21 join patient 12 and fill the ten places; the last one gets command 400 + 21
  // - 12 = 409.
  for (int regNo = 13; regNo <= 21; ++regNo) {
    auto entry = list.Record(Patient(std::to_string(regNo).c_str(), "", "P", "", "Q"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->commandId, 400 + regNo - 12);
  }
  EXPECT_FALSE(list.Record(Patient("22", "", "P", "", "Q"))) << "an eleventh patient is not recorded";
  // A full list still accepts a patient it already holds, because only the text of his entry
  // changes.
  EXPECT_TRUE(list.Record(Patient("21", "", "P", "", "R"))) << "a listed one still is";
  EXPECT_EQ(list.RegNo(0), "12");
  EXPECT_EQ(list.RegNo(9), "21");
  // An index past the last entry gives empty text.
  EXPECT_EQ(list.RegNo(10), "");
  list.Clear();
  // Patient 22, refused while the list was full, is taken after Clear, and the command numbers
  // start at 400 again.
  EXPECT_EQ(list.Record(Patient("22", "", "P", "", "Q"))->commandId, 400);
}

TEST(QuickRepHandOver, WhatCarnelioWritesTheMainProgramReadsBack) {
  platform::TempDir dir;
  platform::ProfileFile ini(dir / "LumetraD.ini");
  const suite::HandOverName names[] = {{"Mr.", "A", "B", "C"}, {"Dr", "A", "", "B"}, {"", "Lena", "", "Fairholm"}};
  // The passes share one ini file, so each must overwrite the name left by the pass before,
  // including parts that are now empty.
  for (const suite::HandOverName& name : names) {
    SCOPED_TRACE(suite::HandOverNameText(name));
    suite::GiveHandOver(ini, "12", name);
    EXPECT_EQ(ini.GetString("Current Pat", "QuickRep"), "TRUE");
    ASSERT_TRUE(suite::HandOverRequested(ini));
    suite::PatientHandOver taken = suite::TakeHandOver(ini);
    EXPECT_EQ(taken.regno, "12");
    ASSERT_TRUE(taken.name);
    EXPECT_EQ(taken.name->title, name.title);
    EXPECT_EQ(taken.name->firstName, name.firstName);
    EXPECT_EQ(taken.name->middleName, name.middleName);
    EXPECT_EQ(taken.name->lastName, name.lastName);
    // Taking the hand-over switches the request off, so the same patient is not handed over a
    // second time.
    EXPECT_EQ(ini.GetString("Current Pat", "QuickRep"), "FALSE");
  }
  // The empty middle name keeps its comma; without it the last name B would sit in the middle
  // name's place when the text is split.
  EXPECT_EQ(suite::HandOverNameText(names[1]), "Dr,A,,B");
}

}  // namespace
}  // namespace carnelio
