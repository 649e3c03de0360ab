/*
 * Holds the fixed table of remedy properties and turns a set of ticked boxes into everything the
 * filters need: a bit mask, the numbers, a readable description and two comma-ended texts. One
 * pass over the table fills them all, so they share its order. The texts have the form the remedy
 * list's property filter takes, where a comma closes each name.
 */
#include "suite/remedies/RemedyProperties.h"

#include <string_view>

namespace suite {

namespace {

std::string WithoutMnemonic(std::string_view caption) {
  std::string text;
  for (char c : caption)
    if (c != '&') text += c;
  return text;
}

}  // namespace

const std::array<RemedyProperty, kRemedyPropertyCount>& RemedyProperties() {
  // Entries must stay in number order, since the collected numbers and texts follow it. The words
  // are searched for in the property records as written, so they differ from the captions in
  // places, as in "NoPolychrest", and must contain no comma. A kingdom's caption must equal its
  // kingdom name, because the caption goes into the kingdom text.
  static const std::array<RemedyProperty, kRemedyPropertyCount> properties = {{
      {1, 1069, "Psoric", "Psoric", "Psoric", 0},
      {2, 1070, "Sycotic", "Sycotic", "Sycotic", 0},
      {3, 1071, "Tubercular", "Tubercular", "Tubercular", 0},
      {4, 1072, "S&yphilitic", "S&yphilitic", "Syphilitic", 0},
      {5, 1061, "Chilly", "Chilly", "Chilly", 0},
      {6, 1062, "Hot", "Hot", "Hot", 0},
      {7, 1063, "Ambithermal", "Ambithermal", "Ambithermal", 0},
      {8, 1088, "Nosode", "Nosode", "Nosode", 0},
      {9, 1089, "Sarcode", "Sarcode", "Sarcode", 0},
      {10, 1082, "No Polychrest", "No Polychrest", "NoPolychrest", 0},
      {11, 1083, "Only Polychrest", "Only Polychrest", "OnlyPolychrest", 0},
      {12, 1074, "Right", "Right", "Right", 0},
      {13, 1075, "Left", "Left", "Left", 0},
      {14, 1057, "Acute", "Acute", "Acute", 0},
      {15, 1058, "Chronic", "Chronic", "Chronic", 0},
      {16, 1059, "InterCurrent", "Inter Current", "InterCurrent", 0},
      {17, 1065, "Male", "Male", "Male", 0},
      {18, 1066, "Female", "Female", "Female", 0},
      {19, 1067, "Child", "Child", "Child", 0},
      {20, 1085, "Plant", "Plant", "Plant", 1},
      {21, 1086, "Mineral", "Mineral", "Mineral", 2},
      {22, 1087, "Animal", "Animal", "Animal", 3},
      {23, 1090, "Tautopathic", "Tautopathic", "Tautopathic", 0},
      {24, 1076, "U.Rt.Low Lt.", "U. Rt. Low Lt.", "U.Rt.Low Lt.", 0},
      {25, 1077, "U.Lt.Low Rt.", "U. Lt. Low Rt.", "U.Lt.Low Rt.", 0},
      {26, 1078, "Rt. to Lt.", "Rt. to Lt.", "Rt. to Lt.", 0},
      {27, 1079, "Lt. to Rt", "Lt. to Rt.", "Lt. to Rt", 0},
      {28, 1080, "Alternate Sides", "Alternate Sides", "Alternate Sides", 0},
      {29, 1091, "Bach Flower", "Bach Flower", "Bach Flower", 0},
      {30, 1092, "Bowel Nosode", "Bowel Nosode", "Bowel Nosode", 0},
      {31, 1093, "Imponderablia", "Imponderablia", "Imponderablia", 0},
  }};
  return properties;
}

PropertyChoice CollectProperties(const std::array<bool, kRemedyPropertyCount>& ticked) {
  PropertyChoice choice;
  for (const RemedyProperty& p : RemedyProperties()) {
    // Numbers start at 1 and the boxes at 0.
    if (!ticked[std::size_t(p.number - 1)]) continue;
    // Ticking 5 and 20 gives bits 4 and 19, mask 0x80010, description "Chilly, Plant", property
    // names "Chilly," and kingdom text "Plant,".
    choice.mask |= PropertyBit(p.number);
    choice.selections.push_back(p.number);
    if (!choice.description.empty()) choice.description += ", ";
    choice.description += WithoutMnemonic(p.repCaption);
    if (p.kingdom != 0) {
      // A later kingdom overwrites the number while the text gathers them all: Plant and Animal
      // give 3 and "Plant,Animal,".
      choice.kingdom = p.kingdom;
      (choice.kingdomText += p.caption) += ",";
    } else {
      (choice.propertyNames += p.word) += ",";
    }
  }
  return choice;
}

}  // namespace suite
