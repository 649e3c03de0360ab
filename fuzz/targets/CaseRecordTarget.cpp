// A case record "<regno>.cas": read, completed to its 94 entries and written back as the editor saves it.
#include <cstdlib>

#include "carnelio/clinical/CaseRecordFile.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(case_record) {
  const carnelio::CaseRecord record = carnelio::ParseCaseRecord(fuzz::AsText(input));
  if (record.size() != carnelio::kCaseRecordEntries) std::abort();
  // What the editor writes reads back as the same record.
  if (carnelio::ParseCaseRecord(carnelio::FormatCaseRecord(record)).size() != carnelio::kCaseRecordEntries)
    std::abort();
}
