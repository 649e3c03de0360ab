/*
 * Resolves an abbreviation through two tables, falling back to the abbreviation whenever a step
 * fails; the number is checked against the property table's size because it comes from the other
 * table.
 */
#include "suite/repertorisation/FullNameOfRemedy.h"

#include "suite/repertory/RemedyTable.h"

namespace suite {

std::string FullNameOfRemedy(const CRemedyTable* remedies, const std::vector<FullPropEntry>& properties,
                             std::string abbreviation) {
  int number = 0;
  if (!remedies || !remedies->FindByAbbreviation(number, abbreviation)) return abbreviation;
  if (number < 0 || std::size_t(number) >= properties.size()) return abbreviation;
  const std::string& name = properties[std::size_t(number)].fields[1];
  return name.empty() || name == "---" ? abbreviation : name;
}

}  // namespace suite
