/*
 * Checks the text composed for a remedy record, the stretches of it that get marked, and the
 * lookups of kingdom numbers and picture files. Marks are start and length pairs into the composed
 * text, so they hold only for the very string passed to PropertyTextMarks.
 */
#include <gtest/gtest.h>

#include "suite/remedies/RemedyPropertyText.h"

namespace suite {
namespace {

TEST(RemedyPropertyText, ComposesByKingdom) {
  // The kingdom decides which lines appear: minerals show elements and group in place of the two
  // types, and general remedies have no kingdom line. Every "$" is dropped, even inside a word
  // ("Ven$om" gives "Venom"), and a blank follows each ")" of the elements. An unlisted kingdom,
  // or "plant" in lower case, gives an empty text.
  const struct {
    FullPropEntry record;
    const char* text;
  } cases[] = {
      {{{"Bell", "Belladonna", "Plant", "Psora,Hot", "Solanaceae", "$", "$", "$"}},
       "\n Remedy :     Bell\n\n Full Name :     Belladonna\n\n Kingdom :     Plant\n\n Basic Properties :     "
       "Psora,Hot\n\n Class Type :     Solanaceae\n\n Specific Type :     "},
      {{{"Lach", "Lachesis", "Animal", "$", "Ophidia", "Ven$om", "x", "y"}},
       "\n Remedy :     Lach\n\n Full Name :     Lachesis\n\n Kingdom :     Animal\n\n Basic Properties :     "
       "\n\n Class Type :     Ophidia\n\n Specific Type :     Venom"},
      {{{"Nat-m", "Natrum muriaticum", "Mineral", "Psora", "$", "$", "Natrium(Na)Chlorum(Cl)", "$Halogens"}},
       "\n Remedy :     Nat-m\n\n Full Name :     Natrum muriaticum\n\n Kingdom :     Mineral\n\n Basic Properties : "
       "    Psora\n\n Elements :     Natrium(Na) Chlorum(Cl) \n\n Common Group :     Halogens"},
      {{{"Tub", "Tuberculinum", "General", "Tubercular", "$", "Nosode", "$", "$"}},
       "\n Remedy :     Tub\n\n Full Name :     Tuberculinum\n\n Basic Properties :     Tubercular\n\n Class Type :"
       "     \n\n Specific Type :      Nosode"},
      {{{"X-ray", "X-ray", "Imponderabilia", "$", "$", "$", "$", "$"}}, ""},
      {{{"Acon", "Aconitum", "plant", "$", "$", "$", "$", "$"}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RemedyPropertyText(c.record), c.text) << c.record.fields[0];
}

TEST(RemedyPropertyText, MarksFirstWholeWordLabelsThenNames) {
  // The abbreviation is also the start of the full name, so a plain substring search could mark
  // the wrong place.
  const FullPropEntry record{{"Con", "Conium maculatum", "Plant", "Cold", "Apiaceae", "$", "$", "$"}};
  const std::string text = RemedyPropertyText(record);
  std::vector<std::string> marked;
  for (const PropertyTextMark& m : PropertyTextMarks(text, "Con", "Conium maculatum"))
    marked.push_back((m.label ? "L:" : "N:") + text.substr(m.start, m.length));
  // No "Elements" or "Common Group" line in a plant's text; "Con" is found as a word, not inside "Conium".
  EXPECT_EQ(marked, (std::vector<std::string>{"L:Remedy", "L:Full Name", "L:Kingdom", "L:Basic Properties",
                                              "L:Class Type", "L:Specific Type", "N:Con", "N:Conium maculatum"}));
  // At 0 "Con" runs on into "ium", so the match is the one at 7. Parentheses end a word, while the
  // hyphen in "All-c" is part of the name searched.
  EXPECT_EQ(FindWholeWord("Conium Con", "Con"), 7u);
  EXPECT_EQ(FindWholeWord("Icon", "Con"), std::string_view::npos);
  EXPECT_EQ(FindWholeWord("(All-c)", "All-c"), 1u);
}

TEST(RemedyPropertyText, NamesKingdomsAndPictures) {
  // The name must match exactly: the trailing blank in "General " is enough for -1.
  EXPECT_EQ(ListKingdomIndex("Mineral"), 2);
  EXPECT_EQ(ListKingdomIndex("General "), -1);
  EXPECT_STREQ(KingdomPictureFile(ListKingdom::Plant), "plantRemlist.dat");
  EXPECT_STREQ(KingdomPictureFile(ListKingdom::General), "generalRemList.dat");
}

}  // namespace
}  // namespace suite
