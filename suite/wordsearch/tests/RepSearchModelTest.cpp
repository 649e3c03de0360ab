// The Repertory Search dialog's query model: slots and checks, the prefix look-up and partial list, the
// marking and widening of a composed query, and the query as a materia medica search.
#include <gtest/gtest.h>

#include <set>

#include "suite/wordsearch/RepSearchModel.h"
#include "suite/wordsearch/WordWidener.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;
using Words = std::vector<std::string>;

// Items are read in turn as word and operator. In "Pain Head" the second item therefore lands
// among the operators, and the check reports a missing word. Pain beside pain is refused in spite
// of the capital, while the a that returns as sixth word passes.
TEST(RepSearchModel, SplitsAndChecksComposedQueries) {
  struct Case {
    const char* query;
    Words words, operators;
    const char* check;
  } cases[] = {
      {"Abdomen And Pain", {"Abdomen", "Pain"}, {"And"}, ""},
      {"  Abdomen   Or  Pain  Not Night", {"Abdomen", "Pain", "Night"}, {"Or", "Not"}, ""},
      {"Pain And pain", {"Pain", "pain"}, {"And"}, kSameWordText},
      {"Pain And", {"Pain"}, {"And"}, kWordMissingText},
      {"Pain Head", {"Pain"}, {"Head"}, kWordMissingText},
      {"", {}, {}, kWordMissingText},
      {"a Or b Or c Or d Or e Or a", {"a", "b", "c", "d", "e", "a"}, {"Or", "Or", "Or", "Or", "Or"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const QuerySlots slots = SplitQuerySlots(c.query);
    EXPECT_EQ(slots.words, c.words);
    EXPECT_EQ(slots.operators, c.operators);
    EXPECT_EQ(CheckQuerySlots(slots), c.check);
  }
  std::string many;
  // The text is 410 characters long, ten items of 6 and fifty of 7, so it is the limit of fifty
  // words that cuts it and not the limit on characters read.
  for (int i = 0; i < 60; ++i) many += "w" + std::to_string(i) + " Or ";
  EXPECT_EQ(SplitQuerySlots(many).words.size(), 50u);
  EXPECT_EQ(SplitQuerySlots(std::string(497, 'a') + " Or Pain").words.size(), 1u);  // 498 characters read
}

// The look-up ignores case and gives the first index position that has the whole prefix, so ABDOMI
// skips Abdomen and finds abdominal at 1. The partial list is looser: abdominal shares just
// "abdom" with abdomen and is listed, but Abscess, with "ab", is not.
TEST(RepSearchModel, FindsPrefixesAndPartialWords) {
  const Words index = {"Abdomen", "abdominal", "Abdomination", "Abscess", "Back", "Xiphoid", "Zest"};
  struct Case {
    const char* prefix;
    std::optional<std::size_t> found;
  } cases[] = {{"abd", 0}, {"ABDOMI", 1}, {"abs", 3},  {"b", 4},  {"xi", 5}, {"zest", 6},
               {"c", {}},  {"zz", {}},    {"1ab", {}}, {"-", {}}, {"", {}}};
  for (const Case& c : cases) EXPECT_EQ(FindPrefix(index, c.prefix), c.found) << c.prefix;
  EXPECT_EQ(PartialWords(index, "abdomen"), (Words{"Abdomen", "abdominal", "Abdomination"}));
  EXPECT_EQ(PartialWords(index, "Back"), Words{"Back"});
  EXPECT_TRUE(PartialWords(index, "qu").empty());
}

// Operators are recognised as whole words, so the "and" in Hand and the "not" in Knot stay part of
// the word. A query of a single word keeps its capital, while longer ones are put in small
// letters.
TEST(RepSearchModel, MarksAndWidensEachWord) {
  EXPECT_EQ(MarkQueryWords("Abdomen And Pain"), "abdomen* and pain*");
  EXPECT_EQ(MarkQueryWords("Hand or Knot"), "hand* or knot*");
  EXPECT_EQ(MarkQueryWords("Abdomen"), "Abdomen*");

  platform::TempDir tmp;
  suite::testing::WriteFixtureSet(tmp.Path(), "symwords",
                                    {{"Colic", "Colic\r\n ! Colic pain\r\n Cramp\r\n Spasm**\r\n ~ Gripe\r\n"}});
  const std::set<std::string> index = {"pains", "colour", "knife"};
  // The look-up holds index by reference, so index has to be declared before the widener and live
  // as long as it does.
  const WordWidener widener([&](std::string_view w) { return index.count(std::string(w)) > 0; }, {{"Colour", "Color"}},
                            tmp.Path());
  struct Case {
    const char* query;
    QueryOptions options;
    Words words;
    std::vector<Words> forms;
  } cases[] = {
      {"Pain And Colic", {}, {"pain*", "colic*"}, {{"pain", "pains"}, {"colic"}}},
      {"Pain And Colic", {.exact = true, .normal = false}, {"pain", "colic"}, {{"pain"}, {"colic"}}},
      {"Colic", {.normal = false, .vital = true, .rest = true}, {"colic*"}, {{"colic", "Colicpain", "Cramp"}}},
      {"Colic", {.normal = false, .essential = true}, {"colic*"}, {{"colic", "Gripe"}}},
      {"Color Or Knives", {}, {"color*", "knives*"}, {{"color", "colour"}, {"knives", "knife"}}},
      {"Abdo* And Pain", {.exact = true, .normal = false}, {"abdo*", "pain"}, {{"abdomen", "abdominal"}, {"pain"}}},
  };
  // Passed to every case but used where the query itself has a starred word: Abdo* takes this list
  // as its forms, even with exact set. The other cases show that unstarred words ignore it.
  const std::vector<Words> picks = {{"abdomen", "abdominal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const ParsedQuery q = ComposedQuery(c.query, c.options, widener, picks);
    EXPECT_EQ(q.strWord, c.words);
    EXPECT_EQ(q.strParWords, c.forms);
  }
  EXPECT_EQ(ComposedQuery("Pain Or Colic", {}, widener).Opr, Words{"OR"});
}

// And becomes Ln, Or stays, and Not goes together with the word after it, so Night vanishes and Or
// joins Burning to Heat. A word that already ends in a star gets no second one, and a query made
// of Not alone leaves nothing.
TEST(RepSearchModel, MatmedQueryJoinsByLineAndDropsNot) {
  EXPECT_EQ(MatmedQuery("Pain And Burning Not Night Or Heat"), "Pain* Ln Burning* Or Heat*");
  EXPECT_EQ(MatmedQuery("pain* AND burning"), "pain* Ln burning*");
  EXPECT_EQ(MatmedQuery("Not Night"), "");
}

}  // namespace

namespace {

// Clearing the last widening brings Normal back, so unchecking Normal itself changes nothing.
// Checking a widening clears Exact. Checking Exact clears Normal but leaves Vital set, so both
// flags can be on together.
TEST(RepSearchModel, ModeBoxesKeepOneWideningChecked) {
  using O = suite::QueryOption;
  const suite::QueryOptions normal{}, vital{.normal = false, .vital = true};
  struct Case {
    suite::QueryOptions before;
    O clicked;
    bool checked;
    suite::QueryOptions after;
  } cases[] = {
      {normal, O::Normal, false, normal},
      {normal, O::Vital, true, vital},
      {{.exact = true, .normal = false}, O::Vital, true, vital},
      {vital, O::Vital, false, normal},
      {normal, O::Exact, true, {.exact = true, .normal = false}},
      {vital, O::Exact, true, {.exact = true, .normal = false, .vital = true}},
      {{.exact = true, .normal = false}, O::Normal, true, normal},
  };
  for (const Case& c : cases) {
    // All five flags are compared at once, so a click that also changed an unrelated box would
    // fail the case.
    const suite::QueryOptions o = suite::ClickSearchOption(c.before, c.clicked, c.checked);
    EXPECT_EQ(std::tie(o.exact, o.normal, o.vital, o.essential, o.rest),
              std::tie(c.after.exact, c.after.normal, c.after.vital, c.after.essential, c.after.rest))
        << int(c.clicked) << " " << c.checked;
  }
}

}  // namespace
