/*
 * Tests the rules that decide which character a mask position takes, first as a plain function and
 * then through the edit model that applies them. The model combines mask, literal, extra
 * characters, text and caret: a character that is typed either overwrites the one at the caret and
 * moves on, or is rejected with a beep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MaskRules.h"

using controls::MaskAccepts;
using controls::MaskEditModel;

namespace {

// The patient dialog's field: two two-digit parts.
MaskEditModel TwoPartField(int* beeps) {
  // The extra characters let any digit stand at any place, so "1234" fits although 34 is no month.
  // The beep hook keeps the caller's pointer, so the counter must live as long as the model.
  MaskEditModel model;
  model.SetLimit(5);
  model.SetMask("00/00", "__/__", "0123456789");
  model.SetText("00/00");
  model.SetSelection(0, 0);
  model.SetBeep([beeps] { ++*beeps; });
  return model;
}

}  // namespace

TEST(MaskRules, MaskCharacters) {
  struct Case {
    char mask;
    char c;
    bool accepted;
  };
  // "#" takes a small k or m but not K or x. A "/" in the mask takes no typed character, not even
  // "/": the separator comes from the literal.
  const std::vector<Case> cases = {
      {'#', '5', true},  {'#', ' ', true},  {'#', 'k', true}, {'#', 'm', true},  {'#', 'K', false}, {'#', 'x', false},
      {'9', '7', true},  {'9', 'x', true},  {'9', '-', true}, {'9', ' ', false}, {'?', 'q', true},  {'?', ' ', true},
      {'?', '1', false}, {'A', '1', true},  {'A', 'Z', true}, {'A', ' ', false}, {'L', 'z', true},  {'L', '\xE9', true},
      {'L', '1', false}, {'a', ' ', true},  {'a', '4', true}, {'a', '-', false}, {'&', '-', true},  {'&', ' ', true},
      {'/', '1', false}, {'/', '/', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaskAccepts(c.mask, c.c, 2, true, ""), c.accepted) << c.mask << " takes " << c.c;
}

// The second digit of a pair is judged by the first one, read from the reference text. With
// "31/12" a 1 may follow the 3 but a 2 may not, while "21/12" lets a 9 follow; hours end at 23 in
// the same way.
TEST(MaskRules, DigitRulesOfDatesAndTimes) {
  struct Case {
    bool date;
    std::size_t pos;
    const char* reference;
    char c;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {true, 0, "", '3', true},       {true, 0, "", '4', false},      {true, 1, "31/12", '1', true},
      {true, 1, "31/12", '2', false}, {true, 1, "21/12", '9', true},  {true, 3, "", '1', true},
      {true, 3, "", '2', false},      {true, 4, "01/12", '2', true},  {true, 4, "01/12", '3', false},
      {true, 4, "01/02", '9', true},  {true, 2, "", 'x', false},      {false, 0, "", '2', true},
      {false, 0, "", '3', false},     {false, 1, "23:59", '3', true}, {false, 1, "23:59", '4', false},
      {false, 1, "13:59", '9', true}, {false, 3, "", '5', true},      {false, 3, "", '6', false},
      {false, 4, "", '9', true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaskAccepts('0', c.c, c.pos, c.date, c.reference), c.accepted)
        << (c.date ? "date" : "time") << " pos " << c.pos << " ref " << c.reference << " char " << c.c;
}

TEST(MaskRules, TypingFillsTheFieldAndTypesTheSeparator) {
  int beeps = 0;
  MaskEditModel model = TwoPartField(&beeps);
  // After the 2 the model adds the "/" itself and the caret goes from 2 to 3, so four characters
  // fill five places.
  for (char c : std::string("1234")) EXPECT_TRUE(model.TypeChar(c));
  EXPECT_EQ(model.Text(), "12/34");
  EXPECT_EQ(model.Caret(), 5u);
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(model.TypeChar('5'));  // the field is full
  EXPECT_EQ(model.Text(), "12/34");
  EXPECT_EQ(beeps, 1);
}

TEST(MaskRules, RejectedCharactersBeepAndChangeNothing) {
  int beeps = 0;
  MaskEditModel model = TwoPartField(&beeps);
  EXPECT_FALSE(model.TypeChar('x'));
  EXPECT_EQ(model.Text(), "00/00");
  EXPECT_EQ(model.Caret(), 0u);
  EXPECT_EQ(beeps, 1);

  // Without the extra characters the date rules decide: no day starts with 4.
  MaskEditModel dates;
  dates.SetMask("00/00", "__/__");
  dates.SetText("00/00");
  EXPECT_FALSE(dates.TypeChar('4'));
  // The rejected 4 left the caret at 0, so the 3 lands on the first digit.
  EXPECT_TRUE(dates.TypeChar('3'));
  EXPECT_EQ(dates.Text(), "30/00");
}

TEST(MaskRules, SelectionCollapsesToItsStartAndTypingOverwrites) {
  int beeps = 0;
  MaskEditModel model = TwoPartField(&beeps);
  model.SetSelection(1, 4);
  // The 7 goes to position 1, where the selection began; the rest of the selected text stays.
  EXPECT_TRUE(model.TypeChar('7'));
  EXPECT_EQ(model.Text(), "07/00");
  EXPECT_EQ(model.Caret(), 3u);  // past the separator typed after it

  // Typing on the separator's place types the separator first.
  model.SetSelection(2, 2);
  EXPECT_TRUE(model.TypeChar('5'));
  EXPECT_EQ(model.Text(), "07/50");
}

TEST(MaskRules, EditingKeysAreSwallowedOnlyWhileTheMaskIsOn) {
  MaskEditModel model;
  EXPECT_FALSE(model.SwallowsKey(46));
  model.SetMask("00/00");
  for (int key : {8, 45, 46}) EXPECT_TRUE(model.SwallowsKey(key)) << key;
  EXPECT_FALSE(model.SwallowsKey(37));  // arrows move the caret
  EXPECT_TRUE(model.TypeChar('\b'));
  model.SetMask("");
  EXPECT_FALSE(model.MaskOn());
  EXPECT_FALSE(model.SwallowsKey(46));
}

TEST(MaskRules, ALiteralOfTheWrongLengthIsDropped) {
  MaskEditModel model;
  // Three characters against a mask of five: only the literal is dropped and the mask stays on.
  model.SetMask("00/00", "__/", "0123456789");
  EXPECT_TRUE(model.MaskOn());
  EXPECT_TRUE(model.Literal().empty());
  model.SetText("00/00");
  // With no literal to skip over, the 3 overwrites the "/" at position 2.
  for (char c : std::string("123")) EXPECT_TRUE(model.TypeChar(c));
  EXPECT_EQ(model.Text(), "12300");  // no separator typed; the extra characters go anywhere
}
