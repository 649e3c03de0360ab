/*
 * Builds the texts about damaged rows: ReadListedRows has a row it leaves out named here, and
 * DamagedRowsMessage joins such names under one heading.
 */
#include "suite/patients/DamagedRows.h"

namespace suite {

std::string DamagedRowName(const char* table, const std::string& id, const std::string& why) {
  return std::string(table) + " row " + id + ": " + why;
}

std::string DamagedRowsMessage(const std::vector<std::string>& damaged) {
  std::string text = "These records are damaged and are not listed:";
  for (const std::string& name : damaged) text += "\n" + name;
  return text;
}

}  // namespace suite
