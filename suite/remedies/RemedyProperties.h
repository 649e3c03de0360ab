#pragma once
// The 31 yes/no properties of a remedy (miasm, thermal state, stage, sex, side, polychrest standing, kingdom,
// kind of source). Property k is bit k - 1 of a remedy's attribute word and of the required-property mask of
// the repertorisation; the property record of a remedy names it by its word. One table serves the property
// filters, the remedy list and the remedy editor.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace suite {

struct RemedyProperty {
  int number;              // k, 1..31: the order the filters visit and list the properties in
  int boxId;               // the check box of the filter dialogs
  const char* caption;     // in the drug filter of the selection lists ("&" marks the mnemonic)
  const char* repCaption;  // in the drug filter of the repertorisation
  const char* word;        // in the property record ("FullProp"); for a kingdom its kingdom name
  int kingdom;             // 1 plant, 2 mineral, 3 animal; 0 for the other properties
};

inline constexpr int kRemedyPropertyCount = 31;
const std::array<RemedyProperty, kRemedyPropertyCount>& RemedyProperties();
inline constexpr std::uint32_t PropertyBit(int number) { return std::uint32_t{1} << (number - 1); }

// What the property filters make of the ticked boxes (`ticked[k - 1]` for property k).
struct PropertyChoice {
  std::uint32_t mask = 0;       // bit k - 1 of every ticked property
  std::vector<int> selections;  // the ticked property numbers, in k order
  std::string description;      // the repertorisation captions without "&", joined by ", "
  int kingdom = 0;              // the last ticked kingdom in k order: 1 plant, 2 mineral, 3 animal
  std::string propertyNames;    // the words of the ticked non-kingdom properties, each followed by ","
  std::string kingdomText;      // the captions of the ticked kingdoms, each followed by ","
};
PropertyChoice CollectProperties(const std::array<bool, kRemedyPropertyCount>& ticked);

// The selection-list filter's OK found fewer chosen properties than when it opened, and Reset was not used:
// the list must be widened to every remedy before it is narrowed again.
inline bool Narrowed(std::size_t countAtOpening, std::size_t countAtOk, bool reset) {
  return !reset && countAtOk < countAtOpening;
}

}  // namespace suite
