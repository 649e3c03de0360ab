// The practice's diagnosis list (with a repeated entry, and "Common Cold" beside "Cold") and the diagnosed
// visits of two sample patients (table CASEANL).
#include <filesystem>

#include "carnelio/clinical/DiagnosisList.h"
#include "suite/patients/CDiagSet.h"
#include "platform/base/BinaryIO.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using platform::db::DateTime;

// Writes the diagnosis list as a file and the diagnosed visits as database rows. The names are
// added one by one to a growing text through WithDiagnosisAdded, which therefore also receives the
// second "Asthma"; the visits then go through CDiagSet in a single transaction.
const char* const kDiagnoses[] = {"Asthma", "Asthma",    "Common Cold", "Cold",    "Bronchitis", "Migraine",
                                  "Eczema", "Gastritis", "Insomnia",    "Anaemia", "Sinusitis",  "Cough"};

// Several diagnoses of one visit share a string, separated by " : ". Every name used here also
// stands in kDiagnoses.
const suite::DiagnosisRecord kVisits[] = {
    {1, 1, DateTime{2023, 2, 14, 10, 15, 0}, "Migraine : Insomnia", "", 0},
    {1, 1, DateTime{2023, 3, 14, 11, 0, 0}, "Migraine", "", 0},
    {1, 1, DateTime{2023, 8, 21, 9, 40, 0}, "Common Cold : Cough", "", 0},
    {2, 1, DateTime{2023, 6, 1, 17, 5, 0}, "Gastritis", "", 0},
    {2, 1, DateTime{2023, 7, 3, 16, 30, 0}, "Gastritis : Insomnia : Eczema", "", 0},
    {2, 1, DateTime{2023, 9, 12, 18, 0, 0}, "Asthma", "", 0},
};

void WriteDiagnoses(SampleContext& ctx) {
  std::string list;
  for (const char* name : kDiagnoses) list = carnelio::WithDiagnosisAdded(list, name);
  std::filesystem::create_directories(ctx.root / "datfile");
  platform::AtomicWriteFile(ctx.root / "datfile" / "diaglst.dat", list);

  // ExistingOnly means the patient database has to be there before this step runs.
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  platform::db::Transaction tx(db);
  suite::CDiagSet visits(db);
  for (const suite::DiagnosisRecord& visit : kVisits) visits.AddNew(visit, {visit.iddr});
  // Commit comes after the loop, so an exception from AddNew skips it.
  tx.Commit();
}

SampleRegistration reg(520, "diagnosis list and diagnosed visits", WriteDiagnoses);

}  // namespace
}  // namespace sampledata
