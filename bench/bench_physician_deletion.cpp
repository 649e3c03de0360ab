// Deleting a physician with 10 000 patients (each with a MOREINFO, a FOLLOW and a REPORTS row): the physician
// deletion (one transaction, the patients' rows through one subquery on PBNEW) beside deleting the same patients
// one by one through the patient deletion and then the physician's own rows. Each physician run reports its time
// as a ratio to the patient-by-patient baseline ("vs_patient_by_patient").
#include <benchmark/benchmark.h>

#include <chrono>

#include "carnelio/shell/CMoreInfoRS.h"
#include "suite/records/CRepInfoRS.h"
#include "suite/records/RecordDeletion.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kPatients = 10000;

struct Root {
  platform::TempDir dir;
  platform::db::Database db;

  Root() : db(Open(dir)) {
    platform::db::Transaction tx(db);
    suite::PhysicianRecord physician;
    physician.iddr = 1;
    physician.fname = "Anselm";
    physician.lname = "Darrow";
    suite::CPhySetDao(db).AddNew(physician);
    for (int i = 1; i <= kPatients; ++i) {
      suite::PatientRecord patient;
      patient.regNo = i;
      patient.iddr = 1;
      suite::CNewDAOPatientSet(db).AddNew(patient);
      carnelio::MoreInfoRecord info;
      info.regNo = i;
      carnelio::CMoreInfoRS(db).Save(info);
      suite::FollowUpVisit visit;
      visit.regNo = i;
      suite::CFollowRec(db).AddNew(visit);
      db.Exec("INSERT INTO REPORTS (REG_NO, RPT_ID) VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ")");
    }
    tx.Commit();
  }

  static platform::db::Database Open(const platform::TempDir& dir) {
    std::filesystem::create_directories(dir / "Patdata");
    return platform::db::OpenPatientDatabase(dir.Path(), platform::db::OpenMode::CreateIfMissing);
  }
};

double PatientByPatientSeconds() {
  Root root;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= kPatients; ++i) suite::DeletePatient(root.db, root.dir.Path(), i);
  suite::DeletePhysician(root.db, root.dir.Path(), 1);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DeletePhysician(benchmark::State& state) {
  double physician = 0, baseline = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Root root;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(suite::DeletePhysician(root.db, root.dir.Path(), 1));
    physician += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    baseline += PatientByPatientSeconds();
    state.ResumeTiming();
  }
  state.counters["vs_patient_by_patient"] = baseline > 0 ? physician / baseline : 0;
}

}  // namespace

BENCHMARK(BM_DeletePhysician)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
