/*
 * Converts between a remedy's two record texts (kingdom and basic properties) and an array of 31
 * ticks, and packs the ticks into an attribute word. One static table of boxes serves both
 * directions: deriving looks for its words in the texts, composing writes those words back.
 * Composing and then deriving can add ticks, because words are matched as substrings, so a caller
 * that stores composed texts has to derive the ticks again to know what they say.
 */
#include "suite/remedies/RemedyPropertyDerivation.h"

#include "platform/base/Text.h"

namespace suite {

const std::array<EditorPropertyBox, kRemedyPropertyCount>& EditorPropertyBoxes() {
  // The words tested are those of the property records; some differ from the captions.
  static const std::array<EditorPropertyBox, kRemedyPropertyCount> boxes = {{
      {24, 2203, "U.Rt.Low Lt.", "U.Rt.Low Lt.", "Side", false},
      {25, 2204, "U.Lt.Low Rt.", "U.Lt.Low Rt.", "Side", false},
      {3, 2209, "Tubercular", "Tubercular", "Miasm", false},
      {23, 1088, "Tautopathic", "Tautopathic", "Drug Source", false},
      {4, 2208, "Syphilitic", "Syphilitic", "Miasm", false},
      {2, 2210, "Sycotic", "Sycotic", "Miasm", false},
      {9, 1087, "Sarcode", "Sarcode", "Drug Source", false},
      {26, 1234, "Rt. to Lt.", "Rt. to Lt.", "Side", false},
      {12, 2201, "Right", "Right", "Side", false},
      {1, 2211, "Psoric", "Psoric", "Miasm", false},
      {11, 1081, "OnlyPolycrest", "OnlyPolychrest", "PolyChrest", false},
      {8, 1086, "Nosode", "Nosode", "Drug Source", false},
      {10, 1080, "NoPolycrest", "NoPolychrest", "PolyChrest", false},
      {17, 2207, "Male", "Male", "Sex", false},
      {27, 1235, "Lt. to Rt.", "Lt. to Rt", "Side", false},
      {13, 2202, "Left", "Left", "Side", false},
      {16, 2212, "Inter Current", "InterCurrent", "Stage", false},
      {31, 1238, "Imponderablia", "Imponderablia", "Drug Source", false},
      {6, 2199, "Hot", "Hot", "Thermal State", false},
      {18, 2206, "Female", "Female", "Sex", false},
      {5, 2198, "Chilly", "Chilly", "Thermal State", false},
      {19, 2205, "Child", "Child", "Sex", false},
      {30, 1237, "Bowel Nosode", "Bowel Nosodes", "Drug Source", false},
      {29, 1236, "Bach Flower", "Bach Flower", "Drug Source", false},
      {7, 2200, "Ambithermal", "Ambithermal", "Thermal State", false},
      {28, 1233, "Alternate Sides", "Alternate Sides", "Side", false},
      {15, 2213, "Chronic", "Chronic", "Stage", false},
      {14, 2214, "Acute", "Acute", "Stage", false},
      {22, 1085, "Animal", "animal", "Drug Source", true},
      {21, 1084, "Mineral", "mineral", "Drug Source", true},
      {20, 1083, "Plant", "plant", "Drug Source", true},
  }};
  return boxes;
}

const std::array<EditorPropertyGroup, 7>& EditorPropertyGroups() {
  // A shorter group leaves the rest of its nine slots zero-initialised, which supplies the end
  // mark: Stage has three numbers and then six zeros. Drug Source fills all nine slots and has no
  // zero, so a reader must also stop at the end of the array.
  static const std::array<EditorPropertyGroup, 7> groups = {{
      {"Stage", 1056, {14, 15, 16}},
      {"Miasm", 1068, {1, 2, 3, 4}},
      {"Sex", 1064, {17, 18, 19}},
      {"Thermal State", 1060, {5, 6, 7}},
      {"Side", 1073, {12, 13, 24, 25, 26, 27, 28}},
      {"PolyChrest", 1079, {11, 10}},
      {"Drug Source", 1082, {20, 22, 21, 8, 9, 23, 29, 30, 31}},
  }};
  return groups;
}

PropertyTicks DerivePropertyTicks(std::string_view kingdom, std::string_view basicProperties) {
  PropertyTicks ticks{};
  for (const EditorPropertyBox& box : EditorPropertyBoxes()) {
    // Matching case matters for the substring search: "Female" contains "male" but not "Male", so
    // a female remedy does not tick Male as well.
    const bool holds = box.kingdom ? platform::EqualsNoCase(kingdom, box.test)
                                   : basicProperties.find(box.test) != std::string_view::npos;
    ticks[std::size_t(box.property - 1)] = holds;
  }
  return ticks;
}

const EditorPropertyBox& EditorBoxOf(int property) {
  for (const EditorPropertyBox& box : EditorPropertyBoxes())
    if (box.property == property) return box;
  return EditorPropertyBoxes().front();  // every property has a box
}

std::string ComposeBasicProperties(const PropertyTicks& ticks) {
  std::string words;
  // Counts through the property numbers because the table's rows are in form order: ticks for 6
  // and 1 give "Psoric,Hot", although Hot's row is among the later ones.
  for (int k = 1; k <= kRemedyPropertyCount; ++k) {
    const EditorPropertyBox& box = EditorBoxOf(k);
    // Kingdom boxes are left out here; ComposeKingdom writes them to their own field.
    if (box.kingdom || !ticks[std::size_t(k - 1)]) continue;
    if (!words.empty()) words += ',';
    words += box.test;
  }
  return words.empty() ? "$" : words;
}

std::string ComposeKingdom(const PropertyTicks& ticks) {
  // The field holds one word, so with several kingdoms ticked the first in RemedyProperties()
  // order wins.
  for (const RemedyProperty& p : RemedyProperties())
    if (p.kingdom != 0 && ticks[std::size_t(p.number - 1)]) return p.word;
  return "General";
}

std::uint32_t PropertyBits(const PropertyTicks& ticks) {
  std::uint32_t bits = 0;
  // Properties 1 and 6 give 1 | 32 = 33. Property 31 is bit 30, so the top bit of the result stays
  // 0.
  for (int k = 1; k <= kRemedyPropertyCount; ++k)
    if (ticks[std::size_t(k - 1)]) bits |= PropertyBit(k);
  return bits;
}

}  // namespace suite
