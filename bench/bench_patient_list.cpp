// Narrowing the patient selection list as the user types a last name, one keystroke at a time ("S", "SM",
// "SMI"), over 50 000 patients of one physician. The list removes the rows that no longer match from what it
// shows; the baseline asks the patient database again at each keystroke with an SQL LIKE query on the last name
// and reads the rows it gives. Each list run reports its time as a ratio to the baseline ("vs_sql_like").
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <chrono>

#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kPatients = 50000;
constexpr const char* kSyllables[] = {"SM", "MA", "KE", "LI", "TO", "RA", "SA", "BE", "NO", "VI"};
constexpr const char* kKeystrokes[] = {"S", "SM", "SMI"};

struct Root {
  platform::TempDir dir;
  std::optional<platform::db::Database> db;

  Root() {
    std::filesystem::create_directories(dir / "Patdata");
    db.emplace(platform::db::OpenPatientDatabase(dir.Path(), platform::db::OpenMode::CreateIfMissing));
    platform::db::Transaction tx(*db);
    suite::CNewDAOPatientSet patients(*db);
    for (int i = 1; i <= kPatients; ++i) {
      suite::PatientRecord r;
      r.regNo = i;
      r.iddr = 1;
      r.fname = std::string(kSyllables[i % 10]) + "na";
      r.lname = std::string(kSyllables[i % 7]) + (i % 3 == 0 ? "ith" : "ord") + std::to_string(i % 97);
      patients.AddNew(r);
    }
    tx.Commit();
  }
};

Root& Data() {
  static Root root;
  return root;
}

double SqlSeconds(int keystrokes) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < keystrokes; ++k) {
    platform::db::Statement st = Data().db->Prepare(
        "SELECT REG_NO, FNAME, MNAME, LNAME, FSTVSDATE FROM PBNEW WHERE IDDR = ?1 AND LNAME LIKE ?2 || '%'");
    st.BindInt(1, 1).BindText(2, kKeystrokes[k]);
    std::vector<std::string> rows;
    while (st.Step()) rows.push_back(st.ColumnText(3));
    benchmark::DoNotOptimize(rows);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NarrowList(benchmark::State& state) {
  const int keystrokes = int(state.range(0));
  suite::PatientListPanel panel(*Data().db, 1, suite::PatientListPanel::SortRule::LastColumn);
  double list = 0, sql = 0;
  for (auto _ : state) {
    state.PauseTiming();
    panel.Fill();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < keystrokes; ++k) panel.Search(3, kKeystrokes[k]);
    list += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    sql += SqlSeconds(keystrokes);
    state.ResumeTiming();
  }
  state.counters["rows_left"] = panel.RowCount();
  state.counters["vs_sql_like"] = sql > 0 ? list / sql : 0;
}
BENCHMARK(BM_NarrowList)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
