// The extraction dialogs' rules: grade masks, modes, Group With, remedy limits, chapters, search and filters.
#include <gtest/gtest.h>

#include "suite/extraction/ExtractChoice.h"

namespace suite {
namespace {

// Passes box states, counts and text straight to the rules behind the extraction dialogs, so no
// window is needed. The rules are free functions that keep nothing between calls: what a later
// step needs comes back in the result or is written into the arguments. StoreMarkMask,
// MarkClicked, RemoveExtractChapter and AppendFilterPart change what they are given, so their
// tests look at the arguments after the call. Most rules with several outcomes run from a table of
// cases, and a refusal is compared by its full message text.
TEST(ExtractChoice, MarkMasks) {
  struct Case {
    std::array<bool, 5> grades;
    bool all;
    // Grade g sets bit g - 1, so grades 1 and 3 give 1 + 4 = 5 and grade 5 alone gives 16. All
    // gives 127, seven bits, although there are five boxes.
    std::uint32_t mask;
    bool allAfter;
  };
  const Case cases[] = {
      {{true, false, true, false, false}, false, 5, false},     // grades 1 and 3
      {{false, false, false, false, false}, false, 127, true},  // nothing: All is checked
      {{false, false, false, false, false}, true, 127, true},
      {{false, false, false, false, true}, false, 16, false},
  };
  for (const Case& c : cases) {
    // StoreMarkMask may check All in the boxes it gets, so each case works on its own copy.
    MarkBoxes boxes{c.grades, c.all};
    EXPECT_EQ(StoreMarkMask(boxes), c.mask);
    EXPECT_EQ(boxes.all, c.allAfter);
  }
  MarkBoxes boxes;
  boxes.grades[4] = true;
  MarkClicked(boxes);  // checking "5" unchecks All
  EXPECT_FALSE(boxes.all);
  boxes.grades[4] = false;
  MarkClicked(boxes);  // unchecking the last checks All
  EXPECT_TRUE(boxes.all);
}

TEST(ExtractChoice, ModesInBoxOrderWithTheChosenRemedy) {
  struct Case {
    OptionBoxes boxes;
    // The number of selected remedies and the highlighted row among them, with -1 for no
    // highlighted row.
    int count, row;
    // On a refusal this holds the modes collected before the failing check: with one remedy,
    // Complete (2) is already in the list when Compare is refused.
    std::vector<int> modes;
    // The value 9 is what the call passes in for both, so a 9 here means that CollectModes handed
    // the old value back unchanged.
    int chosen, single;
    std::string refusal;
  };
  OptionBoxes completeCompare;
  completeCompare.complete = completeCompare.compare = true;
  OptionBoxes withCreate = completeCompare;
  withCreate.create = true;
  OptionBoxes pqrs;
  pqrs.pqrs = true;
  // Three one-remedy modes together come out as 4, 6, 5, and the last of them, 5, becomes the
  // single mode.
  OptionBoxes allSingle;
  allSingle.pqrs = allSingle.oneRemedy = allSingle.create = true;
  OptionBoxes differentiate;
  differentiate.differentiate = true;
  const Case cases[] = {
      {completeCompare, 3, -1, {2, 1}, 9, 9, ""},
      {withCreate, 3, 1, {2, 1, 5}, 1, 5, ""},
      {pqrs, 1, -1, {4}, 0, 4, ""},
      {allSingle, 2, 0, {4, 6, 5}, 0, 5, ""},
      {pqrs, 3, -1, {4}, 9, 4, "Please choose one remedy from Selected Remedy"},
      {pqrs, 0, -1, {4}, 9, 4, "Please choose one remedy from Selected Remedy"},
      {differentiate, 1, -1, {}, 9, 9, "Please select minimum two remedies for Differentiate Materia Medica"},
      {completeCompare, 1, -1, {2}, 9, 9, "Please select minimum two remedies for Compare Materia Medica"},
      {OptionBoxes{}, 2, -1, {}, 9, 9, "Please select options for Materia Medica"},
      {OptionBoxes{true}, 0, -1, {2}, 9, 9, "Please select remedy from Remedy List"},
  };
  for (const Case& c : cases) {
    const CollectedModes got = CollectModes(c.boxes, c.count, c.row, 9, 9);
    EXPECT_EQ(got.refusal, c.refusal);
    EXPECT_EQ(got.modes, c.modes) << c.refusal;
    EXPECT_EQ(got.chosenRemedy, c.chosen);
    EXPECT_EQ(got.singleMode, c.single);
  }
}

TEST(ExtractChoice, GroupWithAndRemedyLimits) {
  const std::string three = "In Group With option minimum 1 and maximum 3 Remedies can be selected";
  struct Case {
    const char* text;
    int minimum;
    // An empty optional means that the minimum is accepted.
    std::optional<std::string> refusal;
  };
  // Text that is not a plain short number reads as 0, which is then refused like a typed 0. The
  // ten-character text reads as 0 too, although its digits spell 2.
  const Case cases[] = {{"2", 2, std::nullopt}, {"3", 3, std::nullopt}, {"4", 4, three},         {"0", 0, three},
                        {"", 0, three},         {"x2", 0, three},       {"0000000002", 0, three}};
  for (const Case& c : cases) {
    EXPECT_EQ(GroupMinimumOf(c.text), c.minimum) << c.text;
    EXPECT_EQ(GroupMinimumRefusal(GroupMinimumOf(c.text), 3), c.refusal) << c.text;
  }
  EXPECT_TRUE(GroupAddAllowed(249));
  EXPECT_FALSE(GroupAddAllowed(250));
  // The two counts are simply added: 60 + 200 = 260 is over the limit of 250, while 50 + 200
  // reaches it exactly and passes.
  EXPECT_FALSE(GroupAddAllAllowed(60, 200));  // refused even when most of the 60 are selected already
  EXPECT_TRUE(GroupAddAllAllowed(50, 200));
}

TEST(ExtractChoice, DeletingAChapterMovesTheLaterOnesUp) {
  std::vector<std::string> paths{"Haverell\\hvmind.new", "Haverell\\hvhead.new", "Haverell\\hvsleep.new"};
  std::vector<std::string> titles{"Haverell->Mind", "Haverell->Head", "Haverell->Sleep"};
  // Paths and titles are parallel lists, so the same zero-based index has to leave both, or later
  // titles would name the wrong files.
  RemoveExtractChapter(paths, titles, 1);
  EXPECT_EQ(paths, (std::vector<std::string>{"Haverell\\hvmind.new", "Haverell\\hvsleep.new"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Haverell->Mind", "Haverell->Sleep"}));
  RemoveExtractChapter(paths, titles, 5);  // no such chapter
  EXPECT_EQ(paths.size(), 2u);
  // A title is dropped when it repeats a listed one and also when it is just the beginning of one,
  // as "Haverell->Min" is.
  EXPECT_EQ(ChapterListEntries({"Haverell->Mind", "Haverell->Mind", "Haverell->Min", "Grisen->Mind"}),
            (std::vector<std::string>{"Haverell->Mind", "Grisen->Mind"}));
}

TEST(ExtractChoice, RemedySearch) {
  const std::vector<std::string> names{"Acon", "Calc", "Calc-p", "Caust", "Nux-v"};
  EXPECT_EQ(FindRemedyPrefix(names, "c"), 1);
  // "Calc" is shorter than the typed text and does not match, so the search goes on to "Calc-p".
  EXPECT_EQ(FindRemedyPrefix(names, "CALC-"), 2);
  EXPECT_EQ(FindRemedyPrefix(names, "a"), 0);
  EXPECT_EQ(FindRemedyPrefix(names, "zz"), -1);
  EXPECT_EQ(FindRemedyPrefix(names, ""), -1);
  EXPECT_EQ(FindRemedyPrefix({"Abcdefghij"}, "abcdefghiX"), 0) << "only nine characters count";
  EXPECT_EQ(FindRemedyName(names, "nux-V"), 4);
  EXPECT_EQ(FindRemedyName(names, "Nux"), -1);
  // In plain byte order "C" comes before "a", so this holds only if case is ignored.
  EXPECT_TRUE(RemedyNameLess("acon", "Calc"));
}

TEST(ExtractChoice, FilterNamesLineAndDrugFilter) {
  // A name counts once a comma ends it, so "tail" is left out. Spaces before the comma are cut,
  // but a leading space stays.
  EXPECT_EQ(FilterNames("Acid,Nervine , Polychrest,tail"),
            (std::vector<std::string>{"Acid", "Nervine", " Polychrest"}));
  EXPECT_EQ(FilterNames(""), std::vector<std::string>{});
  std::string line;
  AppendFilterPart(line, "Rosaceae");
  AppendFilterPart(line, "Rosaceae");
  AppendFilterPart(line, "Tree, ");
  EXPECT_EQ(line, "Rosaceae    Tree,   ");
  std::string minerals = "Mineral  ";
  // The given separator goes in after the two spaces that already end the first part.
  AppendFilterPart(minerals, "Halogens", ", ");
  EXPECT_EQ(minerals, "Mineral  , Halogens  ");

  EXPECT_TRUE(DrugFilterMatches("Plant,Mineral,", {"Acid"}, "Plant", "Acid Nervine"));
  EXPECT_FALSE(DrugFilterMatches("Plant,", {}, "Animal", ""));
  // Every chosen property must occur in the drug's text, and "Nervine" does not.
  EXPECT_FALSE(DrugFilterMatches("", {"Acid", "Nervine"}, "Plant", "Acid"));
  EXPECT_FALSE(DrugFilterMatches("", {}, "Plant", "Acid")) << "neither kingdom nor property";
  EXPECT_FALSE(DrugFilterMatches("", {"acid"}, "Plant", "Acid")) << "containment is case-sensitive";
}

}  // namespace
}  // namespace suite
