// The remedy pane of the search results view: the remedies of a rubric in both orders and by typed name, the
// colours by mark, the book codes of the hit lines, the words of a rubric, and the combine queue's refusals.
#include <gtest/gtest.h>

#include "suite/repertorisation/RepTableLayout.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/wordsearch/RemedyOrder.h"
#include "suite/wordsearch/RubricWords.h"

namespace {

using namespace suite;

HitRemedy Remedy(std::string name, int mark, int count) { return {std::move(name), 0, mark, count}; }

std::vector<std::string> Names(const std::vector<HitRemedy>& remedies) {
  std::vector<std::string> names;
  for (const HitRemedy& r : remedies) names.push_back(r.abbreviation);
  return names;
}

TEST(RemedyPane, OrdersByMarkThenCountThenNameAndByName) {
  struct Case {
    std::vector<HitRemedy> in;
    std::vector<std::string> byMark;
  };
  const Case cases[] = {
      // A mark outweighs any count difference below 60.
      {{Remedy("Bell.", 2, 5), Remedy("Acon.", 3, 1)},
       {
           "Acon.",
           "Bell.",
       }},
      // One mark less is worth exactly 60 entries: a tie, ordered by name; 61 entries win.
      {{Remedy("Zinc.", 3, 1), Remedy("Ars.", 2, 61)}, {"Ars.", "Zinc."}},
      {{Remedy("Ars.", 3, 1), Remedy("Zinc.", 2, 62)}, {"Zinc.", "Ars."}},
      // Equal mark: more entries first; equal key: by name without regard to case.
      {{Remedy("Sulph.", 2, 1), Remedy("nux-v.", 2, 1), Remedy("Calc.", 2, 2)}, {"Calc.", "nux-v.", "Sulph."}},
  };
  for (const Case& c : cases) {
    std::vector<HitRemedy> v = c.in;
    SortHitRemedies(v, RemedyPaneOrder::ByMark);
    EXPECT_EQ(Names(v), c.byMark);
  }
  std::vector<HitRemedy> v = {Remedy("Sulph.", 4, 1), Remedy("acon.", 1, 1), Remedy("Bry.", 2, 9)};
  SortHitRemedies(v, RemedyPaneOrder::ByName);
  EXPECT_EQ(Names(v), (std::vector<std::string>{"acon.", "Bry.", "Sulph."}));
}

TEST(RemedyPane, DistinctRemediesTakeTheLaterGradeAndCountEachEntry) {
  const std::string bytes = EncodeRemedyEntries(std::vector<RemedyEntry>{{1, 7}, {2, 9}, {3, 7}, {2, 40000}});
  const std::vector<HitRemedy> r = HitRemedies(bytes, nullptr);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].number, 7);
  EXPECT_EQ(r[0].grade, 3);
  EXPECT_EQ(r[0].occurrences, 2);
  EXPECT_EQ(r[2].number, 40000);  // numbers above 6553 keep their own entry
}

TEST(RemedyPane, FindsTheFirstRemedyByTypedPrefix) {
  const std::vector<HitRemedy> v = {Remedy("Bell.", 3, 1), Remedy("Acon.", 2, 1), Remedy("Act-r.", 2, 1)};
  const std::pair<const char*, int> cases[] = {{"ac", 1}, {"ACT", 2}, {"b", 0}, {"x", -1}, {"", -1}, {"Bell.x", -1}};
  for (const auto& [typed, index] : cases) EXPECT_EQ(FindRemedyByPrefix(v, typed), index) << typed;
}

TEST(RemedyPane, ColoursByMark) {
  const std::pair<int, std::uint32_t> cases[] = {{1, 0x000000}, {2, 0x0000FF}, {3, 0xFF0000}, {4, 0x323228},
                                                 {5, 0x7D00E1}, {6, 0x003228}, {7, 0x000000}};
  for (const auto& [mark, colour] : cases) EXPECT_EQ(RemedyMarkColour(mark), colour) << mark;
}

TEST(RemedyPane, BookCodeOfEveryFolder) {
  const std::pair<const char*, const char*> table[] = {
      {"MERVALE", "MV"}, {"YARLOW", "YL"},    {"GRISEN", "GT"},   {"HAVERELL", "HV"}, {"ERSKELL", "ES"},
      {"NOLVEY", "NV"},  {"THERAP", "TH"},    {"FEVER", "FR"},    {"SPECIAL", "SP"},  {"RARE", "RA"},
      {"COMPLETE", "C"}, {"FENWRIGHT", "FW"}, {"ZORELL", "ZR"},   {"IVESHAM", "IV"},  {"JASSELS", "JS"},
      {"OSTLEY", "OS"},  {"RIMBOLD", "RM"},   {"Haverell", "HV"}, {"USERREP", " "},   {"", " "}};
  for (const auto& [folder, code] : table) EXPECT_EQ(BookShortCode(BookCodeFromFolder(folder)), code) << folder;
}

TEST(RemedyPane, SplitsTheRubricTextAfterItsLastBracket) {
  EXPECT_EQ(SplitRubricWords("[Mind] Anxiety, of the night"), (std::vector<std::string>{"Anxiety", "night"}));
  EXPECT_TRUE(SplitRubricWords("[HAVERELL ] [Mind] ,;. ").empty());
}

}  // namespace
