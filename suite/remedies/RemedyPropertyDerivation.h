#pragma once
// The remedy editor's boxes: which of the 31 properties a remedy has, as its property record ("FullProp.txt")
// says, and the record texts and attribute word that say exactly the boxes ticked.
//
// A property box is ticked when its word occurs in the basic properties field (anywhere, also inside a longer
// word, with matching case); a kingdom box when the kingdom field equals its kingdom name ignoring case. The
// tests are independent: "Bowel Nosodes" also ticks "Nosode".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "suite/remedies/RemedyProperties.h"

namespace suite {

// One box of the editor, in its form order.
struct EditorPropertyBox {
  int property;         // k, 1..31 (RemedyProperties())
  int id;               // the control
  const char* caption;  // on the form
  const char* test;     // the word of the basic properties field, or the kingdom name
  const char* group;    // the group frame's caption
  bool kingdom;         // a radio button tested against the kingdom field
};
const std::array<EditorPropertyBox, kRemedyPropertyCount>& EditorPropertyBoxes();
// The box of property k (1..31).
const EditorPropertyBox& EditorBoxOf(int property);
// The group frames, top to bottom and left to right, with their boxes' property numbers in form order.
struct EditorPropertyGroup {
  const char* title;
  int id;
  std::array<int, 9> properties;  // 0 ends a shorter group
};
const std::array<EditorPropertyGroup, 7>& EditorPropertyGroups();

// `ticks[k - 1]` for property k.
using PropertyTicks = std::array<bool, kRemedyPropertyCount>;

PropertyTicks DerivePropertyTicks(std::string_view kingdom, std::string_view basicProperties);
// The basic properties field for the ticked non-kingdom properties: their words in k order, separated by ",";
// "$" (the empty field) when none is ticked.
std::string ComposeBasicProperties(const PropertyTicks& ticks);
// The kingdom field for the ticked kingdom ("Plant", "Mineral", "Animal"), "General" for none.
std::string ComposeKingdom(const PropertyTicks& ticks);
// Bit k - 1 for each ticked property k.
std::uint32_t PropertyBits(const PropertyTicks& ticks);

}  // namespace suite
