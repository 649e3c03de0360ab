// The masks, codes and texts the remedy filters give the repertorisation.
#include <gtest/gtest.h>

#include <functional>

#include "suite/remedies/FilterChoices.h"
#include "suite/remedies/RemedyProperties.h"

namespace suite {
namespace {

// Grade g counts as bit g - 1: grades 1 to 6 give 1 + 2 + 4 + 8 + 16 + 32 = 63, grades 1 and 4
// give 1 + 8 = 9. Clicking grade 3 after "all" leaves 4, grade 3 alone, rather than 63 with one
// grade removed.
TEST(FilterChoices, DrugMarkMasks) {
  struct Case {
    const char* name;
    std::function<void(DrugMarkChoice&)> clicks;
    double mask;
  };
  const Case cases[] = {
      {"nothing", [](DrugMarkChoice&) {}, 0},
      {"all is grades 1 to 6", [](DrugMarkChoice& c) { c.ClickAll(true); }, 63},
      {"one and four", [](DrugMarkChoice& c) { c.ClickGrade(1, true), c.ClickGrade(4, true); }, 9},
      {"one and four, then all",
       [](DrugMarkChoice& c) { c.ClickGrade(1, true), c.ClickGrade(4, true), c.ClickAll(true); }, 63},
      {"all, then three unticks all", [](DrugMarkChoice& c) { c.ClickAll(true), c.ClickGrade(3, true); }, 4},
  };
  for (const Case& c : cases) {
    // A fresh choice for each case, so clicks do not carry over.
    DrugMarkChoice choice;
    c.clicks(choice);
    EXPECT_EQ(choice.Mask(), c.mask) << c.name;
  }
}

TEST(FilterChoices, AuthorCodesInCodeOrder) {
  std::array<bool, 17> ticked{};
  EXPECT_TRUE(ChosenAuthorCodes(ticked).empty());
  ticked[16 - 1] = ticked[1 - 1] = true;  // Ostley, then Mervale
  EXPECT_EQ(ChosenAuthorCodes(ticked), (std::vector<int>{1, 16}));
  ticked.fill(true);
  const std::vector<int> every = ChosenAuthorCodes(ticked);
  // Seventeen ticks give sixteen codes: code 10 is left out even when its box is ticked.
  EXPECT_EQ(every.size(), 16u);
  EXPECT_EQ(std::count(every.begin(), every.end(), 10), 0);
}

TEST(FilterChoices, PropertyCollect) {
  std::array<bool, kRemedyPropertyCount> ticked{};
  ticked[1 - 1] = ticked[6 - 1] = true;  // Psoric, Hot
  PropertyChoice c = CollectProperties(ticked);
  // Property 1 is bit 0 and property 6 is bit 5, so 1 + 32 = 33.
  EXPECT_EQ(c.mask, 33u);
  EXPECT_EQ(c.selections, (std::vector<int>{1, 6}));
  EXPECT_EQ(c.description, "Psoric, Hot");
  EXPECT_EQ(c.kingdom, 0);
  // The name lists end each name with a comma, while the description puts ", " between names.
  EXPECT_EQ(c.propertyNames, "Psoric,Hot,");

  ticked = {};
  ticked[20 - 1] = ticked[22 - 1] = ticked[10 - 1] = true;  // Plant, Animal, No Polychrest
  c = CollectProperties(ticked);
  EXPECT_EQ(c.kingdom, 3);
  EXPECT_EQ(c.kingdomText, "Plant,Animal,");
  // Kingdoms go to their own text and are missing here, yet the description and the mask below
  // include them. The spelling differs too: "NoPolychrest" here, "No Polychrest" in the
  // description.
  EXPECT_EQ(c.propertyNames, "NoPolychrest,");
  EXPECT_EQ(c.description, "No Polychrest, Plant, Animal");
  EXPECT_EQ(c.mask, PropertyBit(20) | PropertyBit(22) | PropertyBit(10));

  ticked.fill(true);
  c = CollectProperties(ticked);
  EXPECT_EQ(c.description.size(), 331u);
  EXPECT_EQ(c.mask, 0x7FFFFFFFu);
  EXPECT_EQ(c.selections.size(), 31u);
}

// Going from 3 to 2 counts as narrowed; an equal or larger number does not. A reset overrules the
// comparison, so even 3 to 1 is not narrowed.
TEST(FilterChoices, NarrowedOnlyWhenFewerWithoutReset) {
  struct Case {
    std::size_t opening, ok;
    bool reset, narrowed;
  };
  for (const Case& c :
       {Case{3, 2, false, true}, Case{3, 3, false, false}, Case{2, 3, false, false}, Case{3, 1, true, false}})
    EXPECT_EQ(Narrowed(c.opening, c.ok, c.reset), c.narrowed) << c.opening << " " << c.ok << " " << c.reset;
}

}  // namespace
}  // namespace suite
