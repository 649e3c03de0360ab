/*
 * Checks the rules for adding a remedy to a prescription and for turning its text between the box
 * form, one entry per line, and the list form, joined by " : ". Where a rule asks or warns, a
 * ScriptedPrompter stands in for the user. It is created before the call, gives the answers queued
 * beforehand and records each message, so the tests compare the texts as well as the results.
 */
#include <gtest/gtest.h>

#include "carnelio/clinical/PrescriptionRules.h"
#include "platform/base/Prompt.h"

namespace carnelio {
namespace {

// A relation record: name, complements, follow well, inimical, antidoting.
const std::string kRecord = "0:Bell\r\n1:Calc\r\n2:Merc\r\n3:Dulc,Acet-ac.\r\n4:Camph,Op\r\n";

TEST(PrescriptionRules, RelationCheckComparesWholeItemsExactly) {
  struct Case {
    const char* prescription;
    std::optional<std::string> record;
    DrugConflict expected;
  } cases[] = {
      {"", kRecord, DrugConflict::None},
      {"  \n", kRecord, DrugConflict::None},
      {"Dulc\n", std::nullopt, DrugConflict::None},  // no record
      {"Acon\nDulc\n", kRecord, DrugConflict::Inimical},
      {"Acon\nAcet-ac\n", kRecord, DrugConflict::Inimical},  // list ending "."
      {"Op\n", kRecord, DrugConflict::Antidoting},
      {"Op\nDulc\n", kRecord, DrugConflict::Inimical},                      // inimical wins
      {"Dulc \nAcon\n", kRecord, DrugConflict::None},                       // trailing blank
      {"DULC\n", kRecord, DrugConflict::None},                              // letter case
      {"Acet\n", kRecord, DrugConflict::None},                              // part of a name
      {"Dulc\n", std::string("0:Bell\r\n1:Calc\r\n"), DrugConflict::None},  // lines missing
      {"Camph\n", std::string("0:Bell\r\n1:\r\n2:\r\n3:\r\n4: Camph.\r\n"), DrugConflict::Antidoting},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindDrugConflict(c.prescription, c.record), c.expected) << '"' << c.prescription << '"';
}

// 1 means the remedy may be added and 0 that it may not. Nux-v is in neither list, so the third
// call asks nothing and needs no queued answer; two messages remain for three calls.
TEST(PrescriptionRules, ConflictAsksAndTheAnswerDecides) {
  platform::ScriptedPrompter prompter;
  prompter.Queue(platform::PromptAnswer::No);
  EXPECT_EQ(CheckDrugRelation("Bell", "Dulc\n", kRecord), 0);
  prompter.Queue(platform::PromptAnswer::Yes);
  EXPECT_EQ(CheckDrugRelation("Bell", "Op\n", kRecord), 1);
  EXPECT_EQ(CheckDrugRelation("Bell", "Nux-v\n", kRecord), 1);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                "'Bell' is INIMICAL to one of previously prescribed remedies.\nDo you still want to prescrib it?",
                "'Bell' ANTIDOTING to one of previously prescribed remedies.\nDo you still want to prescrib it?"}));
  EXPECT_EQ(prompter.Requests()[0].buttons, platform::PromptButtons::YesNo);
}

TEST(PrescriptionRules, AddRemedyChecksDuplicateLengthAndRelation) {
  platform::ScriptedPrompter prompter;
  // The blanks after the last line break are trimmed before the new line is added, so no empty
  // entry comes between Acon and Bell.
  AddRemedyResult added = AddRemedy("Acon\n  ", "Bell", kRecord);
  EXPECT_EQ(added.outcome, AddRemedyOutcome::Added);
  EXPECT_EQ(added.prescription, "Acon\nBell\n");
  EXPECT_EQ(AddRemedy("", "Bell", kRecord).prescription, "Bell\n");

  EXPECT_EQ(AddRemedy("Acon\nBell\n", "Bell", kRecord).outcome, AddRemedyOutcome::AlreadyPrescribed);
  // "Bell-p" is another remedy: the duplicate check compares whole lines, not beginnings.
  EXPECT_EQ(AddRemedy("Acon\nBell-p\n", "Bell", std::nullopt).outcome, AddRemedyOutcome::Added);
  // With a line break after each entry, 250 characters and Bell would make 256; 249 and Bell make
  // 255, which is accepted.
  EXPECT_EQ(AddRemedy(std::string(250, 'x'), "Bell", std::nullopt).outcome, AddRemedyOutcome::TooLong);
  EXPECT_EQ(AddRemedy(std::string(249, 'x'), "Bell", std::nullopt).outcome, AddRemedyOutcome::Added);
  prompter.Queue(platform::PromptAnswer::No);
  EXPECT_EQ(AddRemedy("Dulc\n", "Bell", kRecord).outcome, AddRemedyOutcome::Refused);
  // One message comes from the duplicate and one from the conflict; the result TooLong brings no
  // message of its own.
  ASSERT_EQ(prompter.Texts().size(), 2u);
  EXPECT_EQ(prompter.Texts()[0], "'Bell' is already prescribed.");
}

// Line breaks at the end are dropped and those between lines become " : ", so an empty line shows
// as " :  : ". Going back splits at a colon with blanks on both sides, which spares "Time: 10 am".
// A closing " :" is dropped, so "Thirst :" comes back as "Thirst".
TEST(PrescriptionRules, ListAndEditFormsRoundTrip) {
  struct Case {
    const char* box;
    const char* list;
    const char* boxAgain;
  } cases[] = {
      {"", "", ""},
      {" \n\n", "", ""},
      {"Headache\nWorse at night\n", "Headache : Worse at night", "Headache\nWorse at night"},
      {"Time: 10 am\nBetter", "Time: 10 am : Better", "Time: 10 am\nBetter"},  // a ":" inside a line stays
      {"Acon\r\n\r\nBell", "Acon :  : Bell", "Acon\n\nBell"},                  // an empty line
      {"Thirst :", "Thirst :", "Thirst"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToListForm(c.box), c.list) << c.box;
    EXPECT_EQ(ToEditForm(c.list), c.boxAgain) << c.list;
  }
}

TEST(PrescriptionRules, OverLongListFormIsRefusedWithAMessage) {
  platform::ScriptedPrompter prompter;
  std::string lines;
  // 60 entries of 3 characters and 59 separators of 3 make 180 + 177 = 357. The length is
  // therefore judged in list form, not as typed.
  for (int i = 0; i < 60; ++i) lines += "abc\n";  // 240 characters typed, 357 stored
  EXPECT_FALSE(FitsFollowColumn(lines, "Potency"));
  // 255 characters still fit, and no message is added for them.
  EXPECT_TRUE(FitsFollowColumn(std::string(255, 'a'), "Potency"));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"'Potency' is too long to be saved. Please shorten it."});
}

// An empty previous prescription gives no result and one message. A filled one is copied as it
// stands, still in list form, without a prompt.
TEST(PrescriptionRules, CopyPreviousNeedsAPrescription) {
  platform::ScriptedPrompter prompter;
  EXPECT_FALSE(CopyPreviousPrescription({"", "30", "TDS"}));
  auto copied = CopyPreviousPrescription({"Acon : Bell", "30", "TDS"});
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->prescription, "Acon : Bell");
  EXPECT_EQ(copied->repetition, "TDS");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"You havn't prescribed in previous follow-up."});
}

}  // namespace
}  // namespace carnelio
