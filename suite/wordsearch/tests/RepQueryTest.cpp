// The repertory query language: tokens, words and operators, the widening of each word, and the word rows.
#include <gtest/gtest.h>

#include <set>

#include "suite/wordsearch/RepQuery.h"
#include "suite/wordsearch/WordWidener.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;
using Words = std::vector<std::string>;

// The word set is captured by value because the returned widener outlives the parameter. The
// default root names no dictionary set, which is enough while no related words are looked up.
WordWidener SmallIndex(std::set<std::string> words, std::vector<AmericanWordPair> pairs = {},
                       std::filesystem::path root = {}) {
  return WordWidener([words](std::string_view w) { return words.count(std::string(w)) > 0; }, std::move(pairs),
                     std::move(root));
}

// Accepted queries have one operator fewer than words, and its place does not decide: "and fever
// chill" passes like "fever and chill". Single letters are no words, so x-ray counts as ray and "a
// b c" has none. The star on a word marks that it was widened.
TEST(RepQuery, ParsesWordsAndOperators) {
  const WordWidener widener = SmallIndex({"fever", "fevers", "chill", "chills", "ray"});
  // The second set asks for exact and vital together. Exact wins: the forms stay at the bare word,
  // and the lack of a related-word set does not refuse the query.
  const QueryOptions normal, exact{.exact = true, .vital = true};
  struct Case {
    const char* typed;
    QueryOptions options;
    Words words, ops;
    std::vector<Words> forms;
    const char* refusal;
  } cases[] = {
      {"Fever  and   Chill", normal, {"fever*", "chill*"}, {"AND"}, {{"fever", "fevers"}, {"chill", "chills"}}, ""},
      {"Fever and Chill", exact, {"fever", "chill"}, {"AND"}, {{"fever"}, {"chill"}}, ""},
      {"and fever chill", normal, {"fever*", "chill*"}, {"AND"}, {{"fever", "fevers"}, {"chill", "chills"}}, ""},
      // An item that gives another token than itself keeps the forms of its own token.
      {"x-ray or fever", normal, {"ray*", "fever*"}, {"OR"}, {{"ray"}, {"fever", "fevers"}}, ""},
      {"fever chill", normal, {}, {}, {}, kOperatorsText},
      {"fever and", normal, {}, {}, {}, kOperatorsText},
      {"a b c", normal, {}, {}, {}, kOperatorsText},
      {"   ", normal, {}, {}, {}, kEmptyQueryText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ParseOutcome out = ParseRepQuery(c.typed, c.options, widener);
    EXPECT_EQ(out.message, c.refusal);
    EXPECT_EQ(out.ok, std::string(c.refusal).empty());
    if (!out.ok) continue;
    EXPECT_EQ(out.query.strWord, c.words);
    EXPECT_EQ(out.query.Opr, c.ops);
    EXPECT_EQ(out.query.strParWords, c.forms);
  }
}

// The s of "Head's" is too short to count, and the eleventh pair is dropped. Thirty letters are
// cut to 24, and the remaining six do not start another token.
TEST(RepQuery, TokensAreLetterRunsOfTwoOrMoreAtMostTen) {
  EXPECT_EQ(SplitQueryWords("Head's pain-1 a B cc"), (Words{"head", "pain", "cc"}));
  EXPECT_EQ(SplitQueryWords("aa bb cc dd ee ff gg hh ii jj kk").size(), 10u);
  EXPECT_EQ(SplitQueryWords(std::string(30, 'x')), Words{std::string(24, 'x')});
}

TEST(RepQuery, WordFormsAreKeptOnlyWhenIndexed) {
  const std::vector<AmericanWordPair> pairs = {{"Colour", "Color"}, {"Odour", "Odor"}};
  // The typed word comes first even when the index lacks it; a form built from it must be indexed.
  // For boxes, both the cut of s (boxe) and the cut of es (box) are tried. A spelling pair works
  // in both directions and without regard to case, and odour stays alone because odor is not
  // indexed.
  struct Case {
    std::set<std::string> index;
    const char* word;
    Words forms;
  } cases[] = {
      {{"leaves"}, "leaf", {"leaf", "leaves"}},
      {{}, "leaf", {"leaf"}},
      {{"boxe", "box"}, "boxes", {"boxes", "boxe"}},
      {{"box"}, "boxes", {"boxes", "box"}},
      {{"knife"}, "knives", {"knives", "knife"}},
      {{"cries", "cry"}, "cry", {"cry", "cries"}},
      {{"children", "childs"}, "child", {"child", "childs", "children"}},
      {{"feet", "foots"}, "foot", {"foot", "foots", "feet"}},
      {{"color"}, "colour", {"colour", "color"}},
      {{"colour"}, "color", {"color", "colour"}},
      {{}, "odour", {"odour"}},
      {{"sadness", "sads"}, "sad", {"sad", "sads", "sadness"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(SmallIndex(c.index, pairs).WordForms(c.word), c.forms);
  }
}

TEST(RepQuery, RelatedWordsByClass) {
  platform::TempDir tmp;
  suite::testing::WriteFixtureSet(
      tmp.Path(), "symwords",
      {{"Colic", "Colic\r\n ! Colic pain\r\n Cramp\r\n Spasm**\r\n ~ Gripe\r\n Twist*\r\n !Belly>Ache\r\n"}});
  const WordWidener widener = SmallIndex({}, {}, tmp.Path());
  // In the entry, ! marks a vital word and ~ an essential one; an unmarked line belongs to the
  // rest. Blanks inside a word go, one closing star is cut off, a line with two stars is left out,
  // and of "Belly>Ache" the part after > is taken. The results follow the entry's order, not the
  // class: Ache comes after Twist. The index is empty here, so related words are kept without
  // being indexed.
  struct Case {
    QueryOptions options;
    Words forms;
  } cases[] = {
      {{.normal = false, .vital = true}, {"colic", "Colicpain", "Ache"}},
      {{.normal = false, .essential = true}, {"colic", "Gripe"}},
      {{.normal = false, .rest = true}, {"colic", "Cramp", "Twist"}},
      {{.normal = false, .vital = true, .rest = true}, {"colic", "Colicpain", "Cramp", "Twist", "Ache"}},
      {{.exact = true, .normal = false, .vital = true}, {"colic"}},
  };
  for (const Case& c : cases) {
    ParseOutcome out = ParseRepQuery("colic", c.options, widener);
    // The checks below take front(), which needs a query that holds at least one word.
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(out.query.strParWords.front(), c.forms);
    EXPECT_EQ(out.query.strWord.front(), c.options.exact ? "colic" : "colic*");
  }
  // Without the set the query is refused with the reader's message.
  ParseOutcome missing = ParseRepQuery("colic", {.normal = false, .vital = true}, SmallIndex({}, {}, tmp / "none"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.message, "Error opening File");
}

// The words of a row come from the form lists, so bb* contributes bb and bbs. An OR in either case
// merges its neighbours; another operator ends the row and is stored as its closing, which leaves
// the last row's closing empty.
TEST(RepQuery, OrJoinsWordsIntoOneRow) {
  ParsedQuery q;
  q.strWord = {"aa", "bb*", "cc", "dd"};
  q.Opr = {"or", "AND", "NOT"};
  q.strParWords = {{"aa"}, {"bb", "bbs"}, {"cc"}, {"dd"}};
  const std::vector<WordRowSpec> rows = GroupRows(q);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].words, (Words{"aa", "bb", "bbs"}));
  EXPECT_EQ(rows[0].closing, "AND");
  EXPECT_EQ(rows[1].words, Words{"cc"});
  EXPECT_EQ(rows[1].closing, "NOT");
  EXPECT_EQ(rows[2].words, Words{"dd"});
  EXPECT_EQ(rows[2].closing, "");
  EXPECT_EQ(QueryTitle("fever* and chill* or hand*"), "fever AND chill OR hand");
}

}  // namespace
