#pragma once
// The full name shown for a remedy abbreviation: the remedy table gives the remedy number, the property table
// ("FullProp.txt", by remedy number) the name.
#include <string>
#include <vector>

#include "suite/dataroot/AppTables.h"

namespace suite {

class CRemedyTable;

// The full name of `abbreviation`; the abbreviation written as the remedy table writes it ("Ars") when either
// table does not hold the remedy or the name is "---".
std::string FullNameOfRemedy(const CRemedyTable* remedies, const std::vector<FullPropEntry>& properties,
                             std::string abbreviation);

}  // namespace suite
