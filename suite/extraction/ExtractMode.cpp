/*
 * Turns stored mode numbers into ExtractMode values and serves each mode's title, no-result and
 * saved-list texts from one constant table. The three getters go through TextsOf, which normalizes
 * the mode first, so a mode cast from a stray number still finds a row.
 */
#include "suite/extraction/ExtractMode.h"

#include <array>

namespace suite {

namespace {

struct ModeTexts {
  std::string_view titlePrefix;
  std::string_view noResult;
  std::string_view savedName;
};

// Indexed by the mode's number, so the rows must stay in enum order; a new mode needs a row here
// and a new upper bound in ExtractModeFromNumber.
constexpr std::array<ModeTexts, 8> kModeTexts{{
    {"Differentiate Materia Medica for  ", "Differentiate Materia Medica in ", "Differentiate MM"},
    {"Compare Materia Medica for  ", "Compare Materia Medica in ", "Compare MM"},
    {"Complete Materia Medica for  ", "Complete Materia Medica in ", "Complete MM"},
    {"Single Drug Materia Medica for  ", "Single Drug Materia Medica in ", "Single Drug MM"},
    {"Specific PQRS rubrics for  the selected drug  ", "Specific PQRS rubrics for the selected drug ", "PQRS Rubrics"},
    {"Create Materia Medica for  ", "Create Materia Medica in ", "Create MM"},
    {"One Remedy Rubrics for  ", "One Remedy Rubrics in ", "One Remedy Rubrics"},
    {"Single Remedy Rubrics for  ", "Single Remedy Rubrics in ", "Single Remedy Rubrics"},
}};

}  // namespace

ExtractMode ExtractModeFromNumber(int number) {
  // Both ends are tested before the cast: -1 and 8 alike become 7, the last row of the table.
  if (number < 0 || number > static_cast<int>(ExtractMode::SingleRemedyRubrics))
    return ExtractMode::SingleRemedyRubrics;
  return static_cast<ExtractMode>(number);
}

namespace {

const ModeTexts& TextsOf(ExtractMode mode) {
  return kModeTexts[static_cast<std::size_t>(ExtractModeFromNumber(static_cast<int>(mode)))];
}

}  // namespace

std::string_view ModeTitlePrefix(ExtractMode mode) { return TextsOf(mode).titlePrefix; }
std::string_view ModeNoResultText(ExtractMode mode) { return TextsOf(mode).noResult; }
std::string_view ModeSavedName(ExtractMode mode) { return TextsOf(mode).savedName; }

}  // namespace suite
