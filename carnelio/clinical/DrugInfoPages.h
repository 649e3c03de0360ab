#pragma once
// The three pages of the drug information dialog about the remedy last selected in a prescription form: its
// relations, its properties (kingdom and basic properties from "datfile\drugl.dat", family and types of plants
// and animals, elements and group of minerals) and its keynotes. Failures are said through Prompt().
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/KeynotePages.h"
#include "suite/remedies/KingdomCodes.h"
#include "suite/remedies/MineralTables.h"

namespace suite {
class CRemedyTable;
}

namespace carnelio {

class DrugData;

enum DrugInfoPage { kRelationPage = 1, kPropertiesPage = 2, kKeynotesPage = 3 };

// A drugl.dat value read bit by bit: bits 19, 20 and 21 give the kingdom (a later one overriding an earlier
// one, "General" without any), every other set bit a basic property ("Psoric", ..., bit 31 "None"), joined by
// ", ".
struct PropertyBits {
  std::string kingdom = "General";
  std::string basic;
};
PropertyBits ReadPropertyBits(std::uint32_t value);

// The class type (family `code` / 65536 of `families`, counted from 1, none for 0) and the specific type (the
// kingdom's names of the type bits 0 to 11 of `code`, joined by ", ").
struct FamilyTypes {
  std::string classType;
  std::string specificType;
};
FamilyTypes FamilyTypesOf(std::uint32_t code, const std::vector<std::string>& families, suite::KingdomKind kind);

// The remedy's elements in the order of the two tables, "period.txt" first: name(symbol,number) one after
// another. Each table ends at an empty line or at its end; a damaged record adds its message to `messages` and
// the rest of its table is not read.
std::string ElementsText(const std::string& periodText, const std::string& lanthText, const suite::MineralCode& code,
                         std::vector<std::string>& messages);

// The fields of the properties page of remedy `remedyNumber`, read from the files of `dataRoot`.
suite::DrugPropertyFields LoadDrugProperties(const std::filesystem::path& dataRoot,
                                               const suite::CRemedyTable& table, int remedyNumber);

// The page `page` (DrugInfoPage) of the remedy `drugs` has selected; nullopt, the reason said, when the dialog
// cannot go on (no relation record, no keynote text).
std::optional<std::string> BuildDrugInfoPage(int page, const DrugData& drugs, const std::filesystem::path& dataRoot);

}  // namespace carnelio
