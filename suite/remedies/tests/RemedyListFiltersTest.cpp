/*
 * Runs kingdom, property and reset filters over a small fixed table and compares the remedies
 * left, the message, the status text and the enabled buttons. A scenario is a row of steps that
 * Apply passes to one RemedyListModel, each step working on what the earlier ones left. Listed and
 * Buttons then fold the model's state into short strings, so a whole outcome fits in one table
 * row. Tests that use a model call Fill before the first filter or lookup. KingdomChoice and
 * SplitFilterNames are also tried alone, without a model.
 */
#include <gtest/gtest.h>

#include "suite/remedies/RemedyListFilters.h"

namespace suite {
namespace {

// Arguments follow the field order of the record, except that the full name is made from the
// abbreviation. Elements and group default to "$", the mark for an empty field, so only mineral
// rows need to give them.
FullPropEntry Rec(const char* abbreviation, const char* kingdom, const char* basic, const char* classType,
                  const char* specificType, const char* elements = "$", const char* group = "$") {
  return FullPropEntry{
      {abbreviation, std::string(abbreviation) + " full", kingdom, basic, classType, specificType, elements, group}};
}

// The order of the rows is part of the expectations: lists come out in this order and FindByPrefix
// answers with a position in it. Adding or moving a record changes expected strings, positions and
// totals in several tests.
const std::vector<FullPropEntry>& Table() {
  static const std::vector<FullPropEntry> table = {
      Rec("Acon", "Plant", "Psora,Hot", "Ranunculaceae", "Roots,Leaves"),
      Rec("Bell", "Plant", "Psora", "Solanaceae", "Seeds,Juice"),
      Rec("Puls", "Plant", "Sycosis,Chilly", "Ranunculaceae", "Flowers"),
      Rec("Lach", "Animal", "Syphilis,Hot", "Ophidia", "Venom"),
      Rec("Sep", "Animal", "Psora,Chilly", "Mollusca", "Ink,Animal Process"),
      Rec("Nat-m", "Mineral", "Psora", "$", "$", "Natrium(Na)Chlorum(Cl)", "Halogens"),
      Rec("Sulph", "Mineral", "Psora,Hot", "$", "$", "Sulphur(S)", "Non-metals"),
      Rec("Tub", "General", "Tubercular", "$", "$"),
  };
  return table;
}

// Order and letter case differ from Table() on purpose of the cases below: "ACON" and "bell" must
// still find their records, and results must still come out in table order, as in "Acon Bell Sep
// Nat-m Sulph".
const std::vector<std::string> kAllRemedies = {"ACON", "bell", "Lach", "Nat-m", "Puls", "Sep", "Sulph", "Tub"};

// The kingdom choices the library browser's open dialog matches, over the records of Table().
TEST(RemedyListFilters, KingdomChoicePassesByClassTypesElementsAndGroup) {
  // An empty single text or name list sets no condition, and so does the group "(none)". When both
  // are given both must hold, but one name out of the list is enough: "Ranunculaceae" leaves Acon
  // and Puls, and of "Flowers,Seeds," Puls has Flowers while Acon has neither. For minerals the
  // single text is compared with the group and the names with the elements.
  const struct {
    ListKingdom kingdom;
    const char* single;
    const char* names;
    const char* passing;
  } cases[] = {
      {ListKingdom::Plant, "", "", "Acon Bell Puls"},
      {ListKingdom::Plant, "Ranunculaceae", "", "Acon Puls"},
      {ListKingdom::Plant, "Ranunculaceae", "Flowers,Seeds,", "Puls"},
      {ListKingdom::Plant, "", "Roots, ", "Acon"},
      {ListKingdom::Animal, "", "Animal Process,", "Sep"},
      {ListKingdom::Animal, "Ophidia", "Ink,", ""},
      {ListKingdom::Mineral, "(none)", "", "Nat-m Sulph"},
      {ListKingdom::Mineral, "Halogens", "", "Nat-m"},
      {ListKingdom::Mineral, "", "Sulphur,Iron,", "Sulph"},
      {ListKingdom::Mineral, "halogens", "", ""},  // the texts match with their case
  };
  for (const auto& c : cases) {
    const KingdomChoice choice(c.kingdom, c.single, c.names);
    std::string passing;
    for (const FullPropEntry& record : Table())
      if (choice.Passes(record.fields)) passing += (passing.empty() ? "" : " ") + record.fields[kPropAbbreviation];
    EXPECT_EQ(passing, c.passing) << c.single << " / " << c.names;
  }
}

// Property and Narrowed call the same method and differ only in its flag. After a Solanaceae plant
// filter, "Psora," leaves just Bell with Property, while Narrowed starts again from kAllRemedies
// and finds five remedies.
enum class Op { Plant, Animal, Mineral, General, Property, Narrowed, Reset };
struct Step {
  Op op;
  std::string first;   // family, group or property words
  std::string second;  // types, elements or kingdoms
};

// Gives back the model's message, which is empty when the filter succeeded. Reset yields no
// message, so its own result is dropped here and checked in the membership test instead.
std::string Apply(RemedyListModel& model, const Step& step) {
  switch (step.op) {
    case Op::Plant: return model.ApplyKingdomFilter(ListKingdom::Plant, step.first, step.second);
    case Op::Animal: return model.ApplyKingdomFilter(ListKingdom::Animal, step.first, step.second);
    case Op::Mineral: return model.ApplyKingdomFilter(ListKingdom::Mineral, step.first, step.second);
    case Op::General: return model.ApplyGeneral();
    case Op::Property: return model.ApplyPropertyFilter(step.first, step.second, false, kAllRemedies);
    case Op::Narrowed: return model.ApplyPropertyFilter(step.first, step.second, true, kAllRemedies);
    case Op::Reset: model.Reset(); return {};
  }
  return {};
}

std::string Listed(const RemedyListModel& model) {
  std::string out;
  for (std::size_t i = 0; i < model.Items().size(); ++i) out += (i ? " " : "") + model.Abbreviation(int(i));
  return out;
}

// The letters are picked by number, so this relies on ListKingdom counting Plant, Animal, Mineral,
// General from 0 to 3. A disabled button becomes a dash: only Animal enabled reads "-A--".
std::string Buttons(const RemedyListModel& model) {
  std::string out;
  for (int k = 0; k < 4; ++k) out += model.ButtonEnabled(ListKingdom(k)) ? "PAMG"[k] : '-';
  return out;
}

// All expectations describe the state after the last step. An earlier step may fail unnoticed, as
// the "Venom," one does, since lastFailed speaks only for the final message.
struct FilterCase {
  const char* name;
  std::vector<Step> steps;
  const char* listed;
  bool lastFailed;
  const char* status;
  const char* buttons;
};

TEST(RemedyListFilters, NarrowDescribeAndEnableAsEachFilterSays) {
  // Must outlive the cases and stay unmodified, because two of them hold its c_str() pointer.
  const std::string all = "Acon Bell Puls Lach Sep Nat-m Sulph Tub";
  // In the first case Ranunculaceae leaves Acon and Puls, then "Seeds,Roots," leaves Acon through
  // Roots. The third step repeats known words, so the description does not grow. Property words
  // must all match, while one of the kingdoms is enough. A failed filter keeps the list, but the
  // status differs by kind: a failed animal filter empties it, and a failed General one leaves
  // "Total remedies 3  ".
  const FilterCase cases[] = {
      {"second plant filter narrows the first and adds only new words",
       {{Op::Plant, "Ranunculaceae", ""}, {Op::Plant, "", "Seeds,Roots,"}, {Op::Plant, "Ranunculaceae", "Roots,"}},
       "Acon",
       false,
       "Total remedies 1  Ranunculaceae    SeedsRoots  ",
       "P---"},
      {"empty plant choice keeps every plant",
       {{Op::Plant, "", ""}},
       "Acon Bell Puls",
       false,
       "Total remedies 3  ",
       "P---"},
      {"empty animal choice says Animals",
       {{Op::Animal, "", ""}},
       "Lach Sep",
       false,
       "Total remedies 2  Animals  ",
       "-A--"},
      {"group (none) is ignored, element commas become blanks",
       {{Op::Mineral, "(none)", "Chlorum(Cl),"}},
       "Nat-m",
       false,
       "Total remedies 1  Chlorum(Cl)   ",
       "--M-"},
      {"mineral group then elements",
       {{Op::Mineral, "Halogens", ""}, {Op::Mineral, "", "Natrium(Na),"}},
       "Nat-m",
       false,
       "Total remedies 1  Halogens    Natrium(Na)   ",
       "--M-"},
      {"properties A and B",
       {{Op::Property, "Psora,Hot,", ""}},
       "Acon Sulph",
       false,
       "Total remedies 2  Psora Hot ",
       "PAMG"},
      {"kingdoms Plant and Animal keep either",
       {{Op::Property, "Chilly,", "Plant,Animal,"}},
       "Puls Sep",
       false,
       "Total remedies 2  PlantAnimal  Chilly ",
       "PAMG"},
      {"kingdom choice alone",
       {{Op::Property, "", "Mineral,"}},
       "Nat-m Sulph",
       false,
       "Total remedies 2  Mineral  ",
       "PAMG"},
      {"substrings match inside longer words",
       {{Op::Plant, "", "Root,"}, {Op::Property, "Hot,", ""}},
       "Acon",
       false,
       "Total remedies 1  Root  Hot ",
       "P---"},
      {"plant then animal finds nothing",
       {{Op::Plant, "", ""}, {Op::Animal, "", ""}},
       "Acon Bell Puls",
       true,
       "",
       "-A--"},
      {"failed animal from the full list", {{Op::Animal, "Arachnida", ""}}, all.c_str(), true, "", "PAMG"},
      {"general remedies", {{Op::General, "", ""}}, "Tub", false, "Total Remedies  General :  1", "---G"},
      {"general after a plant filter",
       {{Op::Plant, "", ""}, {Op::General, "", ""}},
       "Acon Bell Puls",
       true,
       "Total remedies 3  ",
       "---G"},
      {"narrowed filter searches every remedy again",
       {{Op::Plant, "Solanaceae", ""}, {Op::Narrowed, "Psora,", ""}},
       "Acon Bell Sep Nat-m Sulph",
       false,
       "Total remedies 5  Solanaceae  Psora ",
       "P---"},
      {"plain filter keeps to the listed remedies",
       {{Op::Plant, "Solanaceae", ""}, {Op::Property, "Psora,", ""}},
       "Bell",
       false,
       "Total remedies 1  Solanaceae  Psora ",
       "P---"},
      {"narrowed filter finding nothing keeps the membership",
       {{Op::Plant, "Solanaceae", ""}, {Op::Narrowed, "Venom,", ""}, {Op::Property, "Psora,", ""}},
       "Bell",
       false,
       "Total remedies 1  Solanaceae  Psora ",
       "P---"},
      {"neither kingdoms nor properties",
       {{Op::Plant, "", "Flowers,"}, {Op::Property, "", ""}},
       "Puls",
       true,
       "Total remedies 1  Flowers  ",
       "P---"},
      {"property text holds only the last filter",
       {{Op::Property, "Psora,", ""}, {Op::Property, "Hot,", "Plant,"}},
       "Acon",
       false,
       "Total remedies 1  Plant  Hot ",
       "PAMG"},
      {"reset on the full list keeps the count",
       {{Op::Reset, "", ""}},
       all.c_str(),
       false,
       "Total Remedies :  8",
       "PAMG"},
      {"reset after filters shows all again",
       {{Op::Plant, "Ranunculaceae", ""}, {Op::Property, "Hot,", ""}, {Op::Reset, "", ""}, {Op::Animal, "", ""}},
       "Lach Sep",
       false,
       "Total remedies 2  Animals  ",
       "-A--"},
  };
  // A new model for each case keeps descriptions, membership and buttons of one scenario out of
  // the next.
  for (const FilterCase& c : cases) {
    RemedyListModel model(Table());
    model.Fill();
    std::string message;
    // Overwritten at each step, so only the last message survives to the check below.
    for (const Step& step : c.steps) message = Apply(model, step);
    EXPECT_EQ(Listed(model), c.listed) << c.name;
    EXPECT_EQ(message, c.lastFailed ? kNoRemediesMessage : "") << c.name;
    EXPECT_EQ(model.StatusText(), c.status) << c.name;
    EXPECT_EQ(Buttons(model), c.buttons) << c.name;
  }
}

// Membership shrinks with the list and grows back on Reset, which must also empty the descriptive
// texts. Otherwise the next filter's status would still carry words of a filter that no longer
// applies.
TEST(RemedyListFilters, MembershipFollowsTheListIgnoringCase) {
  RemedyListModel model(Table());
  model.Fill();
  EXPECT_TRUE(model.IsMember("NAT-M"));
  model.ApplyKingdomFilter(ListKingdom::Plant, "", "");
  EXPECT_TRUE(model.IsMember("acon"));
  EXPECT_FALSE(model.IsMember("Lach"));
  EXPECT_TRUE(model.Reset());
  EXPECT_TRUE(model.IsMember("Lach"));
  EXPECT_TRUE(model.KingdomDescription().empty());
  EXPECT_TRUE(model.DrugFilterText().empty());
  EXPECT_TRUE(model.StatusTail().empty());
}

TEST(RemedyListFilters, OtherKingdomsAreNeverListedAndTheListIsThenNeverComplete) {
  std::vector<FullPropEntry> table = Table();
  // Neither added record has one of the four listed kingdoms: "Imponderabilia" is none of them,
  // and "animal" fails because kingdoms are compared with their case. The table thus has ten
  // records but the list eight.
  table.insert(table.begin() + 1, Rec("X-ray", "Imponderabilia", "Psora", "$", "$"));
  table.insert(table.begin() + 2, Rec("Lac-c", "animal", "Psora", "$", "$"));
  RemedyListModel model(table);
  model.Fill();
  EXPECT_EQ(Listed(model), "Acon Bell Puls Lach Sep Nat-m Sulph Tub");
  EXPECT_EQ(model.StatusText(), "Total Remedies :  8");
  // A failed filter from the complete list: the list is shorter than the table, so only its button stays.
  EXPECT_EQ(model.ApplyKingdomFilter(ListKingdom::Animal, "Arachnida", ""), kNoRemediesMessage);
  EXPECT_EQ(Buttons(model), "-A--");
  EXPECT_TRUE(model.Reset());
  // Reset enables all four buttons although the list is still shorter than the table, unlike the
  // failed filter above.
  EXPECT_EQ(Buttons(model), "PAMG");
}

TEST(RemedyListFilters, SplitsNamesAtCommasAndFindsByPrefix) {
  // A name counts only once a comma closes it, so "tail" and "no comma" yield nothing. Blanks
  // before the comma are cut off, but those inside a name stay, as in "Animal Process".
  const std::pair<const char*, std::vector<std::string>> splits[] = {
      {"", {}},
      {"Seeds,Juice,", {"Seeds", "Juice"}},
      {"Seeds ,Animal Process,tail", {"Seeds", "Animal Process"}},
      {"Psora,   ", {"Psora"}},
      {"no comma", {}},
  };
  for (const auto& [text, names] : splits) EXPECT_EQ(SplitFilterNames(text), names) << text;

  // The result is a row of the list: -1 when nothing starts with the prefix, and row 0 for an
  // empty prefix, which fits the first remedy.
  RemedyListModel model(Table());
  model.Fill();
  // File order, not alphabetical: "S" finds Sep before Sulph; case is ignored.
  const std::pair<const char*, int> finds[] = {{"s", 4}, {"SU", 6}, {"nat-", 5}, {"a", 0}, {"q", -1}, {"", 0}};
  for (const auto& [prefix, item] : finds) EXPECT_EQ(model.FindByPrefix(prefix), item) << prefix;
}

}  // namespace
}  // namespace suite
