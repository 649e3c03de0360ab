/*
 * Checks how a query is widened with related words: the query is split into words, the related
 * lines of the current word are sorted into classes by their marks, and the user's picks from
 * those classes become alternatives in the result. A fixed table of two entries serves as the
 * source. The option object keeps a current word, which decides what can be added, while the
 * selections outlast a change of that word. The long test therefore depends on the order of its
 * steps.
 */
#include <gtest/gtest.h>

#include <map>

#include "suite/materiamedica/MoreSearchOptions.h"

namespace suite {
namespace {

using Words = std::vector<std::string>;

// The map is static, so the lambda can use it without a capture after this function returns. A
// missing entry gives nullopt rather than an empty list.
RelatedLineSource Symwords() {
  static const std::map<std::string, Words> entries = {
      {"fever", {"!pyrexia", "~heat", "chill", "!~ burning", "**none", "<see> ague"}},
      {"chill", {"!shivering", "~heat", "cold"}},
  };
  return [](const std::string& w) -> std::optional<Words> {
    auto found = entries.find(w);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  };
}

TEST(MoreSearchOptions, QueryWordsAndClasses) {
  EXPECT_EQ(MoreOptionsQueryWords("Anxiety"), Words{"Anxiety"});  // a single word is kept as typed
  // With several words the operators "Ln" and "or" fall out and the rest is lower-cased.
  EXPECT_EQ(MoreOptionsQueryWords("Fever Ln chill or thirst"), (Words{"fever", "chill", "thirst"}));
  const auto classes = ClassifyRelatedLines({"!pyrexia", "~heat", "chill", "!~ burning", "**none", "<see> ague"});
  // "!" marks a vital word and "~" an essential one. Each class strips just its own mark, so "!~
  // burning" becomes "~ burning" here and "! burning" below. "**none" lands in none of the three
  // classes.
  EXPECT_EQ(classes[kMoreVital], (Words{"pyrexia", "~ burning"}));
  EXPECT_EQ(classes[kMoreEssential], (Words{"heat", "! burning"}));  // a line in two classes
  EXPECT_EQ(classes[kMoreRest], (Words{"chill", " ague"}));
}

TEST(MoreSearchOptions, SelectedWordsBecomeTheAlternativesOfEveryWordTheyRelateTo) {
  MoreSearchOptions one("fever", Symwords());
  EXPECT_EQ(one.Results(), (std::vector<Words>{{"fever"}}));  // OK with nothing selected

  MoreSearchOptions options("fever ln chill ln thirst", Symwords());
  ASSERT_EQ(options.QueryWords(), (Words{"fever", "chill", "thirst"}));
  EXPECT_EQ(options.Add(kMoreEssential, -1), "Please select word to Add");
  EXPECT_EQ(options.Add(kMoreEssential, 0), "");
  EXPECT_EQ(options.Add(kMoreEssential, 0), "heat  already added in Selected Words List");
  options.AddAll(kMoreVital);
  // The selection keeps the blank in "~ burning"; Results() removes it and gives "~burning".
  EXPECT_EQ(options.Selected(kMoreVital), (Words{"pyrexia", "~ burning"}));
  options.ChooseWord(1);
  // "heat" and the vital "shivering" are in other classes, so one word remains for chill.
  EXPECT_EQ(options.Related(kMoreRest), Words{"cold"});
  options.AddAll(kMoreRest);
  options.ChooseWord(2);  // not in the set: no related words
  EXPECT_TRUE(options.Related(kMoreVital).empty());
  EXPECT_EQ(MoreSearchOptions::ListTitle(kMoreVital, options.Selected(kMoreVital).size()), "Vital Word(2)");

  // "heat" relates to fever and chill: it joins both.
  EXPECT_EQ(options.Results(),
            (std::vector<Words>{{"fever", "pyrexia", "~burning", "heat"}, {"chill", "heat", "cold"}, {"thirst"}}));

  EXPECT_EQ(options.Remove(kMoreRest, 3), "Please select word to delete from Selected Words List");
  // An index of -1 names no class and leaves the selections as they are.
  options.RemoveAll(-1);
  EXPECT_EQ(options.Selected(kMoreVital).size(), 2u);
  options.RemoveAll(kMoreVital);  // all at once
  EXPECT_TRUE(options.Selected(kMoreVital).empty());
  EXPECT_EQ(options.Remove(kMoreEssential, 0), "");
  EXPECT_EQ(options.Results()[0], Words{"fever"});
}

}  // namespace
}  // namespace suite
