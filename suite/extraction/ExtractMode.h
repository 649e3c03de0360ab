#pragma once
// The extraction modes and their texts. A mode is stored as a 32-bit number in saved extracts and dialog
// settings; every number from 7 on (and any number outside 0..7) means Single Remedy Rubrics.
#include <cstdint>
#include <string_view>

namespace suite {

enum class ExtractMode : std::int32_t {
  Differentiate = 0,        // rubrics holding exactly one of the selected remedies
  Compare = 1,              // rubrics holding every selected remedy
  Complete = 2,             // rubrics holding any selected remedy
  SingleDrug = 3,           // keeps nothing
  SpecificPqrs = 4,         // rubrics whose only remedy is the chosen one ("Single Remedy Rubrics" choice)
  Create = 5,               // rubrics holding the chosen remedy; rows without cells
  OneRemedyRubrics = 6,     // rubrics holding the chosen remedy
  SingleRemedyRubrics = 7,  // every one-remedy rubric of the chapter ("Single Drug" button)
};

ExtractMode ExtractModeFromNumber(int number);

// Modes 3 and above show one remedy slot.
constexpr bool IsSingleSlotMode(ExtractMode mode) { return mode >= ExtractMode::SingleDrug; }

// What the result's title puts in front of the chapter title ("Compare Materia Medica for  ").
std::string_view ModeTitlePrefix(ExtractMode mode);
// What "No Results for " is followed by, before the chapter title ("Compare Materia Medica in ").
std::string_view ModeNoResultText(ExtractMode mode);
// The mode's name in the saved-extract list ("Compare MM").
std::string_view ModeSavedName(ExtractMode mode);

// The title prefix and the no-result text of a grouped run, whatever its mode.
inline constexpr std::string_view kGroupTitlePrefix = "Group Symptoms for  ";
inline constexpr std::string_view kGroupNoResultText = "Group Symptoms in  ";

}  // namespace suite
