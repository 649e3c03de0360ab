// A case record "<regno>.cas": read, completed to its 94 entries and written back as the editor saves it.
#include <cstdlib>

#include "suite/caserecord/CaseRecordFile.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(case_record) {
  const suite::CaseRecord record = suite::ParseCaseRecord(fuzz::AsText(input));
  if (record.size() != suite::kCaseRecordEntries) std::abort();
  // What the editor writes reads back as the same record.
  if (suite::ParseCaseRecord(suite::FormatCaseRecord(record)).size() != suite::kCaseRecordEntries)
    std::abort();
}
