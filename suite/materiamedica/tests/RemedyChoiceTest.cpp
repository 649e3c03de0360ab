// The books and remedies of the open materia medica dialog and the filters that narrow the remedies down.
#include <gtest/gtest.h>

#include "suite/materiamedica/RemedyChoice.h"

namespace suite {
namespace {

// Each book stores the number of its last topic, and the first topic follows from the book before
// it. Number 6 is left out on purpose, so the range of "Mer" has a gap.
MatMedTables Tables() {
  MatMedTables t;
  t.books = {{"Hav", 4}, {"Mer", 7}};
  t.topics[1] = {"Hav", "Acon", 0, false, 10};
  t.topics[2] = {"Hav", "ACON", 0, false, 11};  // the same text again
  t.topics[3] = {"Hav", "Bell", 0, false, 12};
  t.topics[4] = {"Hav", "Calc", 0, false, 14};  // the book's last topic is its own
  t.topics[5] = {"Mer", "Bry", 0, false, 13};
  t.topics[7] = {"Mer", "Acon", 0, false, 10};
  return t;
}

// Ranges are half open. "Hav" ends with topic 4 and so covers 1 up to but not including 5; "Mer"
// starts at that 5 and, with 7 as its last topic, ends at 8. The book name is matched without
// case, and an unknown one has no range.
TEST(RemedyChoice, BookRangesAndTheirRemedies) {
  const MatMedTables t = Tables();
  const auto first = FindBookTopicRange(t.books, "hav");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first, 1);
  EXPECT_EQ(first->end, 5);
  const auto second = FindBookTopicRange(t.books, "Mer");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->first, 5);
  EXPECT_EQ(second->end, 8);
  EXPECT_FALSE(FindBookTopicRange(t.books, "Qui"));

  std::vector<std::string> titles;
  for (const RemedyTopicLine& l : BookRemedies(t, "Hav", *first))
    titles.push_back(l.title + "/" + std::to_string(l.remedy));
  // Topic 2 repeats "Acon" in capitals and is dropped; the first spelling stays together with its
  // own remedy number, 10 and not 11.
  EXPECT_EQ(titles, (std::vector<std::string>{"Acon/10", "Bell/12", "Calc/14"}));
  // Numbers 5 to 7 are walked but 6 has no topic, which is skipped and not an error.
  EXPECT_EQ(BookRemedies(t, "Mer", *second).size(), 2u);
  EXPECT_EQ(RemediesCaption("Remedy List", 3), "Remedy List [3]");
}

TEST(RemedyChoice, CatalogueLookUps) {
  std::vector<MatMedBookInfo> catalogue;
  // Seven books of another kind fill places 0 to 6, so the materia medica added after them stands
  // just outside the places searched for a default.
  for (int i = 0; i < 7; ++i) catalogue.push_back({"P" + std::to_string(i), "Philosophy", "", "Philosophy"});
  catalogue.push_back({"Hav", "Materia Medica by Haverell T.", "T. Haverell", "Materia Medica"});
  EXPECT_EQ(DefaultMatMedBook(catalogue), nullptr);  // only the first seven entries count
  // Place 6 is the last one that counts. The kind is written in lower case here to show that it is
  // compared without case.
  catalogue.insert(catalogue.begin() + 6, {"Mer", "Lectures", "R. Mervale", "materia medica"});
  ASSERT_NE(DefaultMatMedBook(catalogue), nullptr);
  EXPECT_EQ(DefaultMatMedBook(catalogue)->code, "Mer");
  ASSERT_NE(MatMedBookByTitle(catalogue, "materia medica BY haverell t."), nullptr);
  // Without a kind argument the search stays within materia medica, so an existing title of
  // another kind is not found.
  EXPECT_EQ(MatMedBookByTitle(catalogue, "Philosophy"), nullptr);
  // The library browser lists the first book of its kind wherever it stands, and finds titles within the kind.
  ASSERT_NE(FirstBookOfKind(catalogue, "MATERIA MEDICA"), nullptr);
  EXPECT_EQ(FirstBookOfKind(catalogue, "MATERIA MEDICA")->code, "Mer");
  catalogue.push_back({"Ten", "Vital Force", "S. Tenbrook", "Therapeutics"});
  ASSERT_NE(FirstBookOfKind(catalogue, "Therapeutics"), nullptr);  // the last entry
  EXPECT_EQ(FirstBookOfKind(catalogue, "Therapeutics")->code, "Ten");
  EXPECT_EQ(FirstBookOfKind(catalogue, "Pharmacy"), nullptr);
  ASSERT_NE(MatMedBookByTitle(catalogue, "Philosophy", "philosophy"), nullptr);
  EXPECT_EQ(MatMedBookByTitle(catalogue, "Philosophy", "philosophy")->code, "P0");

  // The titles follow the order of the topic table, not of the catalogue: "Hav" holds topic 1 and
  // "Mer" topic 7, although "Mer" now stands earlier in the catalogue.
  EXPECT_EQ(BooksHoldingRemedy(catalogue, Tables(), "Acon"),
            (std::vector<std::string>{"Materia Medica by Haverell T.", "Lectures"}));
  EXPECT_TRUE(BooksHoldingRemedy(catalogue, Tables(), "acon").empty());  // the title matches exactly
}

// The third field of a record is the kingdom and the fourth a comma-separated list of properties.
// A filter is built from two lists of the same form, each with a comma after its entries.
TEST(RemedyChoice, PropertyFilter) {
  const DrugPropertyFields plant = {"Acon", "Aconitum", "Plant", "Acute, Hot, Polychrest", "", "", "", ""};
  const DrugPropertyFields mineral = {"Calc", "Calcarea", "Mineral", "Chronic, Cold", "", "", "", ""};
  struct Case {
    const char* properties;
    const char* kingdoms;
    bool plantPasses, mineralPasses;
  };
  // Several kingdoms are alternatives, so "Plant,Mineral," passes both records. Properties and
  // kingdom must both fit: for "Cold," with "Plant," the plant is not cold and the mineral is no
  // plant, so neither passes. The blank in "Hot ," is ignored.
  for (const Case& c : {Case{"Hot ,", "", true, false}, Case{"", "Plant,Mineral,", true, true},
                        Case{"Cold,", "Plant,", false, false}, Case{"Chronic,Cold,", "Mineral,", false, true}}) {
    const PropertyFilter f = MakePropertyFilter(c.properties, c.kingdoms);
    EXPECT_FALSE(f.Empty());
    EXPECT_EQ(f.Passes(plant), c.plantPasses) << c.properties << "|" << c.kingdoms;
    EXPECT_EQ(f.Passes(mineral), c.mineralPasses) << c.properties << "|" << c.kingdoms;
  }
  EXPECT_TRUE(MakePropertyFilter("", "").Empty());

  const std::vector<RemedyTopicLine> set = {{"Aconitum", 1}, {"Calcarea", 2}, {"No record", 3}};
  const auto record = [&](int n) -> std::optional<DrugPropertyFields> {
    if (n == 1) return plant;
    if (n == 2) return mineral;
    return std::nullopt;
  };
  // Aconitum fails the test on its kingdom, and the third line is dropped because it has no record
  // to test. A remedy without data therefore does not survive filtering, whatever the condition.
  const auto kept = FilterRemedies(set, record, [](const DrugPropertyFields& r) { return r[2] != "Plant"; });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].title, "Calcarea");
}

TEST(RemedyChoice, KingdomMenuAndKeynoteNames) {
  using K = KingdomFilter;
  // With no filter active the kingdoms are on offer; once one is active it remains available
  // itself while the others are withheld.
  EXPECT_TRUE(KingdomFilterOffered(K::none, K::plant) && KingdomFilterOffered(K::none, K::mineral));
  EXPECT_TRUE(KingdomFilterOffered(K::animal, K::animal));
  EXPECT_FALSE(KingdomFilterOffered(K::animal, K::plant));
  EXPECT_FALSE(KingdomFilterOffered(K::plant, K::mineral));
  EXPECT_EQ(KingdomName(K::mineral), "Mineral");
  // The name ends before the parenthesis and loses the blanks around it. Longer names are cut at
  // 50 characters.
  EXPECT_EQ(KeynoteRemedyName(" Acon (Aconitum napellus)"), "Acon");
  EXPECT_EQ(KeynoteRemedyName(std::string(60, 'x')).size(), 50u);
}

}  // namespace
}  // namespace suite
