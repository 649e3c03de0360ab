// Case records ("Patdata\<regno>.cas"): patient 1 has a full record with multi-line entries and a thermal
// conclusion, patient 2 a file of the older 76-entry layout; the other patients have none.
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/cases/CaseStore.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteCaseRecords(SampleContext& ctx) {
  suite::CaseRecord full = suite::DefaultCaseRecord();
  full[0] = "Headaches on waking, worse in the sun.\r\nSleeps badly since her mother's death.";
  full[1] = "Indigestion after rich food.";
  full[2] = "162 cm";
  full[3] = "58 kg";
  full[8] = "Thin, dark, reserved;\r\nanswers briefly.";
  full[9] = "Poor in the morning";
  full[12] = "Salt";
  full[36] = "Grief kept to herself; dislikes consolation.";
  full[39] = "Worse in summer";
  full[40] = "Headache from the sun";
  full[64] = "Suppressed";
  full[65] = "Weeps alone";
  full[76] = "Likes";
  full[85] = "TRUE";
  full[89] = "TRUE";
  full[62] = "Measles at 6.";
  full[75] = "Follow up in four weeks.";
  suite::WriteCaseRecordFile(suite::CaseRecordPath(ctx.root, "1"), full);

  suite::CaseRecord legacy(suite::kLegacyCaseRecordEntries);
  legacy[0] = "Irritability and indigestion after meals.";
  legacy[39] = "Chilly; wants warm covering";
  legacy[75] = "Recorded in the older layout.";
  platform::AtomicWriteFile(suite::CaseRecordPath(ctx.root, "2"), suite::FormatCaseRecord(legacy),
                            suite::kCaseFileMode);
}

SampleRegistration reg(610, "case records", WriteCaseRecords);

}  // namespace
}  // namespace sampledata
