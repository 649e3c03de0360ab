// A dBase III table of the older version-7 patient data: its header, field descriptors and records read, every
// value of every record taken.
#include <cstdlib>

#include "carnelio/shell/DbaseTable.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(dbase_table) {
  try {
    const carnelio::DbaseTable table = carnelio::DbaseTable::Parse(fuzz::AsText(input), "fuzz.dbf");
    std::size_t recordLength = 1;
    for (const carnelio::DbaseField& field : table.Fields()) recordLength += std::size_t(field.length);
    if (table.RecordCount() * recordLength > input.size()) std::abort();
    for (std::size_t r = 0; r < table.RecordCount(); ++r) {
      table.IsDeleted(r);
      for (std::size_t f = 0; f < table.Fields().size(); ++f)
        if (table.Value(r, f).size() > std::size_t(table.Fields()[f].length)) std::abort();
    }
  } catch (const carnelio::DbaseError&) {
  }
}
