// The chosen chapters of a limited word search: entries and their positions, repertory ranges, prefix search.
#include <gtest/gtest.h>

#include "suite/repertory/ChosenChapters.h"

using namespace suite;

// AddChapter and AddAllChapters return the row of the entry, old or new. The chosen positions are
// the union over the entries, in the order first added and without repeats.
TEST(ChosenChapters, EntriesHoldTheirPositionsOnceAndRemoveExactlyTheirOwn) {
  ChosenChapters choice;
  EXPECT_EQ(choice.AddChapter("Haverell", "Mind", {0}), 0);
  EXPECT_EQ(choice.AddChapter("Haverell", "Mind", {0}), 0);  // the same chapter again: the existing entry
  EXPECT_EQ(choice.AddChapter("Haverell", "Head", {2}), 1);
  EXPECT_EQ(choice.Entries().size(), 2u);
  EXPECT_EQ(choice.ChosenPositions(), (std::vector<int>{0, 2}));

  EXPECT_EQ(choice.AddAllChapters("Haverell", {0, 1, 2, 3}), 2);
  // The repertory matches without regard to case, and the entry keeps the spelling it was first
  // added with.
  EXPECT_EQ(choice.AddAllChapters("HAVERELL", {0, 1, 2, 3}), 2);
  EXPECT_EQ(choice.Entries()[2].text, "Haverell->All Chapters");
  EXPECT_EQ(choice.FindAllChapters("haverell"), 2);
  EXPECT_EQ(choice.ChosenPositions(), (std::vector<int>{0, 2, 1, 3}));

  // Removing "All Chapters" leaves the single chapters chosen before; removing one of those only its own.
  choice.Remove(2);
  // Positions 0 and 2 belonged to both the single entries and the removed one, so they stay; 1 and
  // 3 go with it.
  EXPECT_EQ(choice.ChosenPositions(), (std::vector<int>{0, 2}));
  choice.Remove(0);
  EXPECT_EQ(choice.ChosenPositions(), (std::vector<int>{2}));
  EXPECT_EQ(choice.FindAllChapters("Haverell"), -1);
  choice.Remove(5);  // no such entry
  EXPECT_EQ(choice.Entries().size(), 1u);
}

TEST(ChosenChapters, RangesFollowTheRangeEndsAndKeepOnlyHeldChapters) {
  // Each range starts where the one before ended, and its end is exclusive: 0 to 5, then 6 to 8.
  const auto ranges = RepertoryChapterRanges({"haverell", "mervale"}, {6, 9});
  ASSERT_EQ(ranges.size(), 2u);
  const RepertoryChapters* mervale = FindRepertory(ranges, "MERVALE");
  ASSERT_NE(mervale, nullptr);
  EXPECT_EQ(mervale->first, 6);
  EXPECT_EQ(mervale->end, 9);
  EXPECT_EQ(FindRepertory(ranges, "Grisen"), nullptr);

  std::map<int, ChapterEntry> table;
  // The gaps at 1, 3, 4 and 7 must be skipped, and 12 lies past both ranges.
  for (int position : {0, 2, 5, 6, 8, 12}) table[position] = ChapterEntry{};
  EXPECT_EQ(HeldPositions(table, ranges[0]), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(HeldPositions(table, *mervale), (std::vector<int>{6, 8}));
}

TEST(ChosenChapters, PrefixSearchUsesTheFirstSevenCharactersWithoutCase) {
  const std::vector<std::string> items = {"Mind", "Vertigo", "Generalities", "Generalised"};
  struct Case {
    const char* typed;
    int row;
  } cases[] = {{"Mi", 0}, {"mI", 0}, {"v", 1}, {"General", 2}, {"Generalx", 2}, {"Xy", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindByPrefix(items, c.typed), c.row) << c.typed;
}
