// Follow-up visits (table FOLLOW) for two sample patients, for the follow-up choice of the case package.
#include "platform/db/PatientDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using platform::db::DateTime;

// Inserts a fixed set of follow-up visits into the patient database, which must already exist.
// WriteFollowUps prepares one INSERT, runs it once for each row of kFollowUps and commits them
// together at the end.
struct SampleFollowUp {
  long regNo;
  DateTime visit;
  const char* comp;
  const char* prescn;
  const char* potency;
  const char* repetition;
  const char* evaln;
};

// Four of the five dates, all but 2 May 2023, are also diagnosed visits of the same patient in
// DiagnosisSample.cpp.
const SampleFollowUp kFollowUps[] = {
    {1, DateTime::Date(2023, 3, 14), "Headache less frequent, sleep better", "Nat-m", "200", "Single dose", "Improved"},
    {1, DateTime::Date(2023, 5, 2), "Grief eased; occasional weeping in the evening", "Placebo", "-", "TDS",
     "Improved"},
    {1, DateTime::Date(2023, 8, 21), "No complaints", "Placebo", "-", "OD", "Cured"},
    {2, DateTime::Date(2023, 7, 3), "Irritability, indigestion after meals", "Nux-v", "30", "BD", "Same"},
    {2, DateTime::Date(2023, 9, 12), "Indigestion better, still wakes at 3 a.m.", "Nux-v", "200", "Single dose",
     "Improved"},
};

void WriteFollowUps(SampleContext& ctx) {
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  platform::db::Transaction tx(db);
  platform::db::Statement insert = db.Prepare(
      "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN, POTENCY, REPETITION, EVALN) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const SampleFollowUp& f : kFollowUps) {
    // The numbers 1 to 7 follow the column list of the INSERT, so a change to that list must be
    // matched here.
    insert.BindInt(1, f.regNo)
        .BindDateTime(2, f.visit)
        .BindText(3, f.comp)
        .BindText(4, f.prescn)
        .BindText(5, f.potency)
        .BindText(6, f.repetition)
        .BindText(7, f.evaln)
        .Run();
    // Readies the prepared statement for the next row's values.
    insert.Reset();
  }
  // Reached only when every row went in without an exception.
  tx.Commit();
}

SampleRegistration reg(510, "follow-up visits", WriteFollowUps);

}  // namespace
}  // namespace sampledata
