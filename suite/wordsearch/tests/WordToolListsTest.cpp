// The lists of the word tools view on a byte-built set.
#include <gtest/gtest.h>

#include "suite/wordsearch/WordToolLists.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

using namespace suite;

TEST(WordToolLists, HeadwordsKeepTheirSlotsAndEntriesAreCleanedAndSorted) {
  platform::TempDir tmp;
  suite::testing::WriteFixtureSet(tmp.Path(), "themes",
                                    {{"Abandoned", "Abandoned\r\n gamma*\r\n !alpha\r\n ~beta\r\n  Delta\r\n"},
                                     {"Blank", "\r\n x\r\n"},
                                     {"Fear", "Fear, all kinds\r\n dread**\r\n"}});
  DictionarySet set(tmp.Path(), "themes");
  std::vector<std::size_t> reported;
  auto words = ListHeadwords(set, 2, [&](std::size_t i) { reported.push_back(i); });
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].text, "Fear, all kinds");
  EXPECT_EQ(words[1].slot, 2u);  // the empty headword does not shift the slots behind it
  EXPECT_EQ(reported, (std::vector<std::size_t>{0, 2}));

  EXPECT_EQ(EntryListLines(set, 0), (std::vector<std::string>{"alpha", "beta", "Delta", "gamma"}));
  EXPECT_EQ(EntryListLines(set, 2), std::vector<std::string>{"dread"});  // the last slot reads to the end

  const std::vector<std::string> lines = {"Anger", "Anxiety", "Fear"};
  EXPECT_EQ(FindFirstWithPrefix(lines, "anx"), 1);
  EXPECT_EQ(FindFirstWithPrefix(lines, "AN"), 0);
  EXPECT_EQ(FindFirstWithPrefix(lines, "grief"), -1);
}

TEST(WordToolLists, EachDialogCleansItsResultLines) {
  const struct {
    int mode;
    const char* stored;
    const char* listed;
  } cases[] = {
      {kSimilarWordsTool, "  !~*ache", "ache"},
      {kSimilarWordsTool, " ~!ache", "!ache"},  // "!" goes before "~", so one behind a tilde stays
      {kSimilarWordsTool, " *hurt*", "hurt*"},
      {kSynonymsTool, " *Sore*ness**", " Soreness"},
      {kThemesTool, " <MIND> ~Pain*", " <MIND> ~Pain*"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanResultLine(c.mode, c.stored), c.listed) << c.mode << c.stored;
}

TEST(WordToolLists, SynonymsListAWordOnlyOnce) {
  const WordMap entries = {{0, 1, "Painful"}, {1, 2, "Pain"}, {2, 3, "Anger"}, {3, 4, "PAINFUL, very"}};
  EXPECT_EQ(WordsBoxRecords(kSynonymsTool, entries), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(WordsBoxRecords(kThemesTool, entries), (std::vector<std::size_t>{0, 1, 2, 3}));
}
