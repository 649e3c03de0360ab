// The kingdom and mineral tables a data root or a case package holds: the family and group name lists, the family
// and type codes of the remedies, the element tables and the mineral codes, each read whole.
#include <cstdlib>
#include <numeric>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "suite/remedies/KingdomCodes.h"
#include "suite/remedies/MineralTables.h"
#include "suite/dataroot/ReportedError.h"

LUMETRA_FUZZ_TARGET(kingdom_tables) {
  const std::string bytes = fuzz::AsText(input);
  suite::ParseNameList(bytes);
  suite::ParseGroupList(bytes);
  // The two element tables: the input's halves stand for period.txt and lanth.txt.
  const std::size_t half = bytes.size() / 2;
  suite::BuildElementGrid(bytes.substr(0, half), bytes.substr(half));
  std::vector<int> remedies(300);
  std::iota(remedies.begin(), remedies.end(), 0);
  try {
    suite::CodesOf(bytes, remedies, "plcode.dat");
  } catch (const suite::ReportedError&) {
    // a remedy beyond the end of the file: the table is refused
  }
  for (const auto& [remedy, code] : suite::MineralCodesOf(bytes, remedies))
    if (remedy < 0 || remedy >= int(remedies.size())) std::abort();
}
