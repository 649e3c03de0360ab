#pragma once
// What the remedy list shows of one remedy's property record ("FullProp.txt"): the kingdom's icon and picture,
// and the property text with the spans to mark in it (the labels, then the remedy's abbreviation and full name).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "suite/dataroot/AppTables.h"

namespace suite {

// The fields of a property record.
enum PropertyField : std::size_t {
  kPropAbbreviation = 0,
  kPropFullName,
  kPropKingdom,
  kPropBasicProperties,
  kPropClassType,
  kPropSpecificType,
  kPropElements,
  kPropCommonGroup,
};

// The kingdoms a remedy list shows, in the order of their icons.
enum class ListKingdom { Plant = 0, Animal = 1, Mineral = 2, General = 3 };
inline constexpr std::array<const char*, 4> kListKingdomNames = {"Plant", "Animal", "Mineral", "General"};

// The kingdom named exactly (matching case) by a record's kingdom field; -1 for any other text.
int ListKingdomIndex(std::string_view kingdom);
// The kingdom's picture in "datfile\": "plantRemlist.dat", "animalRemlist.dat", "mineralRemlist.dat",
// "generalRemList.dat".
const char* KingdomPictureFile(ListKingdom kingdom);

// The property text of a record, composed by its kingdom; empty for a kingdom the list does not show. A field
// that is exactly "$" shows as nothing and no "$" is left in the text.
std::string RemedyPropertyText(const FullPropEntry& record);

// A span of the property text to mark: a label in bold underlined blue, or a name in red.
struct PropertyTextMark {
  std::size_t start = 0;
  std::size_t length = 0;
  bool label = true;
};
// The first whole-word occurrence (matching case) of each label, then of the abbreviation and the full name.
std::vector<PropertyTextMark> PropertyTextMarks(std::string_view text, std::string_view abbreviation,
                                                std::string_view fullName);

// The first occurrence of `word` in `text` that stands as a whole word (no letter, digit or "_" on either side);
// npos when there is none.
std::size_t FindWholeWord(std::string_view text, std::string_view word);

}  // namespace suite
