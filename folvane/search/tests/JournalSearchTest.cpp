/*
 * Checks how a typed query line becomes a search request: its words, operators and expansions, the
 * books and grade it carries, and the rules for paging and typing in the word list. No book is
 * searched. The query tests share one small index, built once, and a stub set of word sources, so
 * each expected expansion can be worked out from the tables here. Most tests run a table of cases
 * through a loop and put the case in the failure message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "folvane/search/JournalSearch.h"
#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

using suite::MmWordClasses;

// A word index of the given words, written as the kinds' indexes are.
suite::WordList IndexOf(std::vector<std::string> words) {
  // Callers may list their words in any order; the writer gets them sorted.
  std::sort(words.begin(), words.end());
  suite::WordListWriter writer(33);
  // Every word gets the same single offset, since these tests look only at words and never follow
  // an offset to a text.
  const std::uint32_t offsets[] = {0};
  for (const std::string& w : words) writer.Add(w, offsets);
  // The folder lives only for this call. Both index files are read into memory by the return
  // expression, before the folder is destroyed.
  platform::TempDir dir;
  writer.Write(dir.Path());
  return suite::WordList(platform::ReadFileBytes(dir.Path() / "comb.sdx"),
                           platform::ReadFileBytes(dir.Path() / "comb.cdx"), 33,
                           suite::LetterRangeEnd::WToZAtFileEnd);
}

const suite::WordList& Index() {
  // Built on the first call and then shared, so the returned reference stays valid for every test.
  static const suite::WordList index =
      IndexOf({"death", "fear", "fears", "fever", "heart", "knife", "knives", "leaf", "leaves", "pain", "tremor"});
  return index;
}

// The forms the one widener tries, reduced to what these cases need: plural and f/ves in both directions.
suite::MmWordSources Sources() {
  suite::MmWordSources sources;
  sources.wordForms = [](const std::string& w) {
    // These are candidates only, and it is the index that decides: "death" also offers "deaths",
    // yet the cases below expect {"death"} alone. Likewise "knives" offers "knivess" and "knife",
    // and only "knife" is kept.
    std::vector<std::string> forms{w + "s"};
    if (w.ends_with("f")) forms.push_back(w.substr(0, w.size() - 1) + "ves");
    if (w.ends_with("fe")) forms.push_back(w.substr(0, w.size() - 2) + "ves");
    if (w.ends_with("ves")) forms.push_back(w.substr(0, w.size() - 3) + "fe");
    return forms;
  };
  sources.relatedLines = [](const std::string& w) -> std::optional<std::vector<std::string>> {
    if (w != "fear") return std::nullopt;
    // One line for each rule: "!" marks a vital word, "~" an essential one, and a bare line
    // belongs to the rest. The tagged line is cut through its last ">", so it yields "terror" and
    // never "dread"; the "**" line yields nothing.
    return std::vector<std::string>{"!anxiety", "~anguish", "<MIND> !dread >terror", "pan ic**", "worry"};
  };
  return sources;
}

// The lists in expansions run parallel to words. An empty list means that the word stands for
// itself, as in the exact case.
struct Case {
  const char* name;
  JournalQuery query;
  std::vector<std::string> words, operators;
  std::vector<std::vector<std::string>> expansions;
  std::string queryLine;
};

// Every widening mode gives its words, operators and expansions; the line the user wrote is kept apart.
TEST(JournalSearch, PreparesEachWideningMode) {
  // The flags are positional. The last three pick classes of related words, and several may be set
  // together, as essentialRest does.
  const MmWordClasses normal{}, exact{false, true}, vital{false, false, true},
      essentialRest{false, false, false, true, true};
  // A widened word is lowercased and gets a "*", and its expansion begins with the word itself;
  // exact mode keeps words and operators as typed. Related words need not be in the index:
  // "anxiety" is not, yet it is expected. With the vital class "fears" is missing, so word forms
  // are not added there, and "pain", which has no entry, stands alone.
  const Case cases[] = {
      {"forms, blanks collapsed",
       {"fear  or   death "},
       {"fear*", "death*"},
       {"or"},
       {{"fear", "fears"}, {"death"}},
       "fear or death"},
      {"forms f to ves and back",
       {"Leaf Ln knives", {}, normal},
       {"leaf*", "knives*"},
       {"ln"},
       {{"leaf", "leaves"}, {"knives", "knife"}},
       "Leaf Ln knives"},
      {"exact keeps the tokens", {"Fear Or Death", {}, exact}, {"Fear", "Death"}, {"Or"}, {{}, {}}, "Fear Or Death"},
      {"vital related words",
       {"fear wd2 pain", {}, vital},
       {"fear*", "pain*"},
       {"wd2"},
       {{"fear", "anxiety", "terror"}, {"pain"}},
       "fear wd2 pain"},
      {"essential and rest", {"Fear", {}, essentialRest}, {"fear*"}, {}, {{"fear", "anguish", "worry"}}, "Fear"},
      {"art is an operator",
       {"heart art fever"},
       {"heart*", "fever*"},
       {"art"},
       {{"heart"}, {"fever"}},
       "heart art fever"},
      {"a partial word takes its picks",
       {"fea* adj heart", {}, exact, {{"fear", "fears"}}},
       {"fea*", "heart"},
       {"adj"},
       {{"fear", "fears"}, {}},
       "fea* adj heart"},
      {"more options: marked text, typed line kept",
       {"tremor* or fever*", "tremor or fever", exact, {{"tremor", "shaking"}, {"fever", "heat"}}},
       {"tremor*", "fever*"},
       {"or"},
       {{"tremor", "shaking"}, {"fever", "heat"}},
       "tremor or fever"},
  };
  for (const Case& c : cases) {
    const suite::MmPrepareResult result = PrepareJournalSearch(c.query, Index(), Sources());
    // ASSERT rather than EXPECT, because the lines below dereference the query.
    ASSERT_TRUE(result.query) << c.name << ": " << result.message;
    EXPECT_EQ(result.query->words, c.words) << c.name;
    EXPECT_EQ(result.query->operators, c.operators) << c.name;
    EXPECT_EQ(result.query->expansions, c.expansions) << c.name;
    EXPECT_EQ(result.query->queryLine, c.queryLine) << c.name;
  }
}

// Refusals: no word twice, an operator between every two words (whatever the grade), nothing empty.
TEST(JournalSearch, RefusesUnbalancedOrRepeatedQueries) {
  // Repeats are found without regard to case, even in exact mode, which otherwise keeps the typed
  // spelling. A line ending in an operator counts as a missing word, and a line of blanks as no
  // query at all.
  const std::pair<const char*, const char*> cases[] = {
      {"fear or fear", suite::kMmSameWord},  {"Fear Ln FEAR", suite::kMmSameWord},
      {"fear death", suite::kMmWordMissing}, {"fear or", suite::kMmWordMissing},
      {"   ", suite::kMmSelectQuery},
  };
  for (const auto& [line, message] : cases)
    for (const MmWordClasses& classes : {MmWordClasses{}, MmWordClasses{false, true}}) {
      const suite::MmPrepareResult result = PrepareJournalSearch({line, {}, classes}, Index(), Sources());
      EXPECT_FALSE(result.query) << line;
      EXPECT_EQ(result.message, message) << line;
    }
}

// At most seven words are taken from a longer line; the line is read to its 499th character.
TEST(JournalSearch, TakesSevenWordsAndReadsTheFirst499Characters) {
  // The eighth word goes together with the operator before it, which leaves six operators between
  // seven words. None of these words is in the index, and that alone does not refuse a query.
  const auto eight = PrepareJournalSearch({"aa or bb or cc or dd or ee or ff or gg or hh"}, Index(), Sources());
  ASSERT_TRUE(eight.query);
  EXPECT_EQ(eight.query->words.size(), 7u);
  EXPECT_EQ(eight.query->words.back(), "gg*");
  EXPECT_EQ(eight.query->operators.size(), 6u);

  // Position 498 is the blank and 499 the "y", so the cut falls inside "yz" and the rest of the
  // line is lost.
  const std::string head = "fear or " + std::string(489, 'x');  // 497 characters
  const std::string line = ReadQueryLine(head + " yz or tail");
  EXPECT_EQ(line.size(), 499u);
  EXPECT_EQ(line.substr(497), " y");
  EXPECT_EQ(ReadQueryLine("  fear \t  or death  "), "fear or death");
}

// The request carries the books (posting files of at most 20 characters), the listing mode and the grade word.
TEST(JournalSearch, HandsOverBooksModeAndGrade) {
  const auto prepared = PrepareJournalSearch({"fear ln death"}, Index(), Sources());
  ASSERT_TRUE(prepared.query);
  const suite::MmBookListResult books{false, {"Orgwise", "Averyveryverylongbookname"}, {0, 1}};
  const suite::MmSearchRequest request = MakeJournalRequest(*prepared.query, books, false, GradeWord(2));
  // The limit of 20 applies to the name before ".idx" is added: the 25-letter name keeps
  // "Averyveryverylongboo".
  EXPECT_EQ(request.bookFiles, (std::vector<std::string>{"Orgwise.idx", "Averyveryverylongboo.idx"}));
  EXPECT_EQ(request.bookNumbers, (std::vector<int>{0, 1}));
  EXPECT_EQ(request.filterMode, 0);
  EXPECT_FALSE(request.quick);
  EXPECT_EQ(request.grade, "Twomark");
  EXPECT_EQ(request.query, "fear ln death");
  // An index of 0 and one of -1 give the same empty word, so making no choice works like choosing
  // All.
  EXPECT_EQ(GradeWord(0), "");   // All
  EXPECT_EQ(GradeWord(-1), "");  // nothing chosen
  EXPECT_EQ(GradeWord(7), "Obsvinsick");
}

// The word page moves by lines and pages within the index; keys move it only from the list's edges.
TEST(JournalSearch, PagesTheWordListWithinTheIndex) {
  struct Move {
    WordPageMove move;
    int first, records, expected;
  };
  // A line move is 15 words and a page 45. The last start is records minus 45, so with 500 records
  // 450 + 15 = 465 is held at 455. With 30 records, fewer than a page, the start stays at 0.
  const Move moves[] = {
      {WordPageMove::LineBack, 10, 500, 0},       {WordPageMove::LineBack, 100, 500, 85},
      {WordPageMove::PageBack, 30, 500, 0},       {WordPageMove::PageBack, 100, 500, 55},
      {WordPageMove::LineForward, 0, 500, 15},    {WordPageMove::LineForward, 450, 500, 455},
      {WordPageMove::PageForward, 440, 500, 455}, {WordPageMove::PageForward, 455, 500, 455},
      {WordPageMove::End, 0, 500, 455},           {WordPageMove::End, 0, 30, 0},
      {WordPageMove::Home, 300, 500, 0},          {WordPageMove::PageForward, 0, 30, 0},
  };
  for (const Move& m : moves)
    EXPECT_EQ(MoveWordPage(m.move, m.first, m.records), m.expected) << int(m.move) << " from " << m.first;

  // Each edge is tried on both sides: Left moves the page up to entry 16, Right from 30, Down from
  // 44, the last entry of a 45-word page. An empty result means that the page stays where it is.
  EXPECT_EQ(KeyPageMove(WordListKey::Up, 0), WordPageMove::LineBack);
  EXPECT_EQ(KeyPageMove(WordListKey::Up, 5), std::nullopt);
  EXPECT_EQ(KeyPageMove(WordListKey::Left, 16), WordPageMove::LineBack);
  EXPECT_EQ(KeyPageMove(WordListKey::Left, 17), std::nullopt);
  EXPECT_EQ(KeyPageMove(WordListKey::Right, 29), std::nullopt);
  EXPECT_EQ(KeyPageMove(WordListKey::Right, 30), WordPageMove::LineForward);
  EXPECT_EQ(KeyPageMove(WordListKey::Down, 43), std::nullopt);
  EXPECT_EQ(KeyPageMove(WordListKey::Down, 44), WordPageMove::LineForward);
  EXPECT_EQ(KeyPageMove(WordListKey::PageDown, 35), std::nullopt);
  EXPECT_EQ(KeyPageMove(WordListKey::PageDown, -1), WordPageMove::PageForward);
}

TEST(JournalSearch, OnlyLettersBeginIndexWords) {
  for (const char* typed : {"fea", "Fea", "z"}) EXPECT_TRUE(BeginsWithIndexLetter(typed)) << typed;
  // The byte E9 is refused too, so only unaccented letters count. It is negative where char is
  // signed, so it must not go to the standard character tests without a cast to unsigned char.
  for (const char* typed : {"", "0fea", "-x", "\xe9t"}) EXPECT_FALSE(BeginsWithIndexLetter(typed)) << typed;
}

}  // namespace
}  // namespace folvane
