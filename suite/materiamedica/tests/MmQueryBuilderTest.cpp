/*
 * Checks how a typed query becomes a search: building the line word by word and operator by
 * operator, widening each word by its forms and related words, naming a word the index lacks, and
 * the small rules of the query dialog. IndexOf writes a real word index to a temporary folder and
 * reads it back, and the tests that need words share the one Index() returns. PrepareMmSearch
 * turns a line into a message or a query, and MmWordNotInIndex then looks at that query, so it can
 * run only after a successful preparation. Changing the words in Index() changes the results
 * expected in several tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "suite/materiamedica/MmQueryBuilder.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// A word index of the given words (sorted, lower case).
WordList IndexOf(std::vector<std::string> words) {
  // Index() lists "happiness" after "leaves" and "a1" last, so the order is made here, before the
  // words reach the writer.
  std::sort(words.begin(), words.end());
  // The same 33 is given to the writer and to the WordList that reads the bytes back; change both
  // together.
  WordListWriter writer(33);
  // Every word gets the single offset 0, since these tests look at words and never at positions.
  const std::uint32_t offsets[] = {0};
  for (const std::string& w : words) writer.Add(w, offsets);
  // Both files are read into memory in the return statement, while the folder object is still in
  // scope.
  platform::TempDir dir;
  writer.Write(dir.Path());
  return WordList(platform::ReadFileBytes(dir.Path() / "comb.sdx"), platform::ReadFileBytes(dir.Path() / "comb.cdx"),
                  33, LetterRangeEnd::WToZAtFileEnd);
}

const WordList& Index() {
  // Built on the first call and then shared; it is const, so no test can alter what another sees.
  static const WordList index =
      IndexOf({"chill", "fear",  "fever", "feverish", "head",      "headache", "heal",   "heart",
               "heat",  "heavy", "leaf",  "leaves",   "happiness", "night",    "thirst", "a1",
               "a2",    "a3",    "a4",    "a5",       "a6",        "a7",       "a8"});
  return index;
}

// Word forms as the query language gives them: the plural, and "ves" made "f".
std::vector<std::string> Forms(const std::string& word) {
  std::string f = word;
  // "leaves" has six letters: the first three, "lea", plus "f" give "leaf". Words of four letters
  // or fewer take the other branch.
  if (f.size() > 4 && f.ends_with("ves")) return {f.substr(0, f.size() - 3) + "f"};
  // "leaf" gives "leafs" and "leaves", "heat" gives "heats" and "heaves"; forms the index lacks
  // are expected to drop out later.
  return {word + "s", word.substr(0, word.size() - 1) + "ves"};
}

TEST(MmQueryLine, WordsAndOperatorButtons) {
  MmQueryLine line;
  ASSERT_TRUE(line.FindPrefix(Index(), "fev"));
  EXPECT_EQ(line.Text(), "fever");
  // No word begins with what was typed: the line keeps the typed word, not the word found before; with no word
  // at all for its first letter, the typed word goes too.
  EXPECT_EQ(line.FindPrefix(Index(), "fevz"), std::nullopt);
  EXPECT_EQ(line.Text(), "fevz");
  EXPECT_EQ(line.FindPrefix(Index(), "zq"), std::nullopt);
  EXPECT_EQ(line.Text(), "");
  EXPECT_EQ(line.FindPrefix(Index(), "9"), std::nullopt);
  EXPECT_EQ(line.Text(), "");
  ASSERT_TRUE(line.FindPrefix(Index(), "fev"));
  EXPECT_EQ(line.ChooseWord("feverish"), "");  // replaces the word being built
  EXPECT_EQ(line.Text(), "feverish");
  EXPECT_EQ(line.AddOperator("Ln"), "");
  EXPECT_EQ(line.AddOperator("Or"), "");  // replaces the operator written
  EXPECT_EQ(line.Text(), "feverish Or ");
  EXPECT_EQ(line.ChooseWord("FEVERISH"), kMmSameWord);
  EXPECT_EQ(line.Text(), "feverish Or ");
  EXPECT_EQ(line.ChooseWord("chill"), "");
  EXPECT_EQ(line.Text(), "feverish Or chill");

  // Seven words by the buttons; the eighth operator is refused.
  MmQueryLine seven;
  // On the seventh pass the word is accepted but the operator after it is refused, so the text
  // ends in "a7" with nothing trailing.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(seven.ChooseWord("a" + std::to_string(i)), "");
    EXPECT_EQ(seven.AddOperator("Wd2"), i < 7 ? "" : kMmNotAllowed) << i;
  }
  EXPECT_EQ(seven.Text(), "a1 Wd2 a2 Wd2 a3 Wd2 a4 Wd2 a5 Wd2 a6 Wd2 a7");
}

TEST(MmQuerySearch, WideningByClass) {
  // The marks "!" and "~" sort an entry into the vital and essential classes; an unmarked one such
  // as "chill" belongs to the rest, and "**nothing" turns up in neither result. For "! temperature
  // > febrile" only the part after ">" counts. "!~both" is taken once for each mark, with just
  // that mark removed, giving "~both" and "!both". Unlike word forms, these entries need not be
  // indexed: "pyrexia" is kept.
  const std::map<std::string, std::vector<std::string>> symwords = {
      {"fever", {"!pyrexia", "~ heat", "chill", "**nothing", "! temperature > febrile", "!~both"}}};
  const MmWordSources sources{Forms, [&symwords](const std::string& w) -> std::optional<std::vector<std::string>> {
                                auto found = symwords.find(w);
                                if (found == symwords.end()) return std::nullopt;
                                return found->second;
                              }};
  MmWordClasses normal;
  // The flags stand in the order normal, exact, vital, essential, rest.
  MmWordClasses vitalEssential{false, false, true, true, false};
  MmWordClasses rest{false, false, false, false, true};
  struct Case {
    const char* line;
    MmWordClasses classes;
    const char* message;
    const char* searchText;
    std::vector<std::vector<std::string>> expansions;
  };
  const Case cases[] = {
      {"  ", normal, kMmSelectQuery, "", {}},
      {"Fever Ln", normal, kMmWordMissing, "", {}},
      {"fever or Fever", normal, kMmSameWord, "", {}},
      {"Fever  Ln Chill", normal, "", "fever* ln chill*", {{"fever"}, {"chill"}}},
      {"leaf", normal, "", "leaf*", {{"leaf", "leaves"}}},
      {"leaves", normal, "", "leaves*", {{"leaves", "leaf"}}},
      {"heat", normal, "", "heat*", {{"heat"}}},  // "heats" and "heaves" are not indexed
      {"happiness", normal, "", "happiness*", {{"happiness"}}},
      {"fever", vitalEssential, "", "fever*", {{"fever", "pyrexia", "heat", "febrile", "~both", "!both"}}},
      {"thirst Ln fever", rest, "", "thirst* ln fever*", {{"thirst"}, {"fever", "chill"}}},
      {"head* Adj night", MmWordClasses{false, true}, "", "head* Adj night", {{"headache", "heal"}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The picks go to every row, but only "head*" takes them; words typed without "*" are widened
    // from the sources instead.
    const MmPrepareResult r = PrepareMmSearch(c.line, c.classes, Index(), sources, {{"headache", "heal"}});
    EXPECT_EQ(r.message, c.message);
    // A refused line carries no query, so its last two columns are not compared.
    if (!r.query) continue;
    EXPECT_EQ(r.query->searchText, c.searchText);
    EXPECT_EQ(r.query->expansions, c.expansions);
  }

  // "happi" joins happiness once the index holds it; the expansions stop at fifty.
  const WordList withHappi = IndexOf({"happi", "happiness"});
  // Forms yields only "happinesss" and "happinesves" here, so "happi" must come from
  // PrepareMmSearch itself.
  EXPECT_EQ(PrepareMmSearch("happiness", normal, withHappi, sources).query->expansions[0],
            (std::vector<std::string>{"happiness", "happi"}));
  // Eighty equal entries still fill the list to fifty, which shows that repeats are kept and that
  // the limit counts them.
  const MmWordSources many{{}, [](const std::string&) { return std::vector<std::string>(80, "!w"); }};
  EXPECT_EQ(PrepareMmSearch("x", vitalEssential, Index(), many).query->expansions[0].size(), 50u);
}

// Search names the first word that nothing of the index stands for, rather than searching the other words alone.
TEST(MmQuerySearch, AWordTheIndexLacksIsNamed) {
  // Dropping the first letter makes "fever" from "xfever", while "appetite" gives "appetites" and
  // "ppetite", neither of them indexed.
  const MmWordSources sources{[](const std::string& w) { return std::vector<std::string>{w + "s", w.substr(1)}; },
                              {}};
  const MmWordClasses normal, exact{false, true};
  const struct Case {
    const char* line;
    MmWordClasses classes;
    std::string message;
  } cases[] = {
      {"fever Ln appetite", normal, "The word \"appetite\" is not in the index."},
      {"appetite Or fever", exact, "The word \"appetite\" is not in the index."},
      {"Fever Wd2 Chill", exact, ""},
      {"xfever", normal, ""},           // its form "fever" is indexed
      {"head* Adj night", exact, ""},   // the partial word's picks
      {"zzz* Adj night", exact, ""},    // a partial word without picks is left to the search
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Only the "head*" row receives picks, which leaves "zzz*" as the partial word without them.
    const std::vector<std::vector<std::string>> picks =
        std::string_view(c.line).starts_with("head") ? std::vector<std::vector<std::string>>{{"headache"}}
                                                     : std::vector<std::vector<std::string>>{};
    const MmPrepareResult r = PrepareMmSearch(c.line, c.classes, Index(), sources, picks);
    // Stops the test here if there is no query, because the next line dereferences it.
    ASSERT_TRUE(r.query) << r.message;
    EXPECT_EQ(MmWordNotInIndex(*r.query, Index()), c.message);
  }
}

TEST(MmQueryPartial, FormsOfAWordAndTheirLimit) {
  EXPECT_EQ(MmPartialPattern("HEA"), "hea");
  // The pattern is lower case and at most four letters long, so "headache" is looked up as "head"
  // and leaves out "heal".
  EXPECT_EQ(MmPartialPattern("headache"), "head");
  EXPECT_EQ(MmPartialForms(Index(), "hea"),
            (std::vector<std::string>{"head", "headache", "heal", "heart", "heat", "heavy"}));
  EXPECT_EQ(MmPartialForms(Index(), MmPartialPattern("headache")), (std::vector<std::string>{"head", "headache"}));
  EXPECT_TRUE(MmPartialForms(Index(), "zz").empty());
  EXPECT_EQ(CheckPartialPick(10), "");
  EXPECT_EQ(CheckPartialPick(11), kMmTenForms);
}

TEST(MmQueryDialog, WordClassClicksPagingAndMoreOptionsText) {
  const MmWordClasses normal, exact{false, true};
  const MmWordClasses vital{false, false, true}, vitalRest{false, false, true, false, true};
  struct Case {
    MmWordClasses before;
    MmClassBox click;
    MmWordClasses after;
  };
  // Normal and Exact each stand alone, while Vital and Rest can be combined. Clearing the last
  // class falls back to Normal.
  const Case cases[] = {
      {normal, MmClassBox::Vital, vital},      {vital, MmClassBox::Rest, vitalRest},
      {vital, MmClassBox::Vital, normal},      {normal, MmClassBox::Normal, normal},  // cannot be unchecked alone
      {vitalRest, MmClassBox::Normal, normal}, {vital, MmClassBox::Exact, exact},
      {exact, MmClassBox::Exact, exact},       {exact, MmClassBox::Vital, vital},
  };
  for (const Case& c : cases) EXPECT_EQ(ClickWordClass(c.before, c.click), c.after) << int(c.click);

  EXPECT_EQ(MovePage(0, -15, 100), 0);
  EXPECT_EQ(MovePage(0, 45, 100), 45);
  // The last page of 100 starts at 55. Moving from 45 by 15 would reach 60, so the move is refused
  // outright and not shortened to 55.
  EXPECT_EQ(MovePage(45, 15, 100), 45);  // past the last page
  EXPECT_EQ(LastPage(100), 55);
  EXPECT_EQ(LastPage(20), 0);

  EXPECT_EQ(MoreOptionsSearchText("fever"), "fever*");
  // A word that already ends in "*" gets no second one, operators become lower case and double
  // spaces shrink to one.
  EXPECT_EQ(MoreOptionsSearchText("Fever Ln Chill  OR heat*"), "fever* ln chill* or heat*");
}

TEST(MmQueryRemedies, FilterMenuAndAddedDrugs) {
  EXPECT_EQ(MmFilterMenuEnabled(0), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(MmFilterMenuEnabled(1), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(MmFilterMenuEnabled(3), (std::vector<bool>{false, false, true, true}));
  const std::vector<std::string> two = {"Aconitum", "Belladonna"};
  EXPECT_EQ(MmSearchRemedyNames(true, two), two);
  // With the flag false the names passed in are ignored and the result is empty.
  EXPECT_TRUE(MmSearchRemedyNames(false, two).empty());
}

}  // namespace
}  // namespace suite
