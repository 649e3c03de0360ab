// The patient lists of the patient records program on a physician with 1 000, 10 000 and 100 000 patients, in the
// running program (started on a generated data root, its windows painted on the offscreen platform):
//   BM_OpenSelectPatient   Select Patient opened and painted
//   BM_SearchSelectPatient typing "S", "SM", "SMI" in the last-name search, each keystroke narrowing the list
//   BM_SortSelectPatient   a sort by last name, painted
//   BM_OpenReportList      Open Report opened with its patient list, painted
//   BM_OpenPatient         Select Patient opened, a number typed, the patient opened
//   BM_RestartCarnelio     the program ended and started again (settings, database, login, main frame)
// Beside them, the plain SQL of the first screen: the physician's first 30 patients by number
// (BM_SqlFirstScreen), the floor of what any list can do.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/gui/ModalRunner.h"

namespace {

constexpr const char* kSyllables[] = {"SM", "MA", "KE", "LI", "TO", "RA", "SA", "BE", "NO", "VI"};
constexpr const char* kKeystrokes[] = {"S", "SM", "SMI"};

// A data root with one physician and `patients` patients of his, and a settings file of its own.
struct Root {
  platform::TempDir dir;

  explicit Root(int patients) {
    const std::filesystem::path root = dir / "root";
    std::filesystem::create_directories(root / "Patdata");
    std::filesystem::create_directories(dir / "cfg");
    for (const char* file :
         {"datfile/drug.dat", "datfile/drugl.dat", "datfile/fulldrug.txt", "datfile/drgrel.sym", "datfile/drgrel.ndx",
          "datfile/drgrel.dat", "datfile/keynote.idx", "iipresc/EvalFiles.dat"}) {
      std::filesystem::create_directories((root / file).parent_path());
      std::ofstream(root / file);
    }
    platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::CreateIfMissing);
    platform::db::Transaction tx(db);
    suite::PhysicianRecord physician;
    physician.iddr = 1;
    physician.fname = "Anselm";
    physician.lname = "Darrow";
    suite::CPhySetDao(db).AddNew(physician);
    suite::CNewDAOPatientSet set(db);
    for (int i = 1; i <= patients; ++i) {
      suite::PatientRecord r;
      r.regNo = i;
      r.iddr = 1;
      r.title = "Mr.";
      r.fname = std::string(kSyllables[i % 10]) + "na";
      r.lname = std::string(kSyllables[i % 7]) + (i % 3 == 0 ? "ith" : "ord") + std::to_string(i % 97);
      r.fstVsDate = platform::db::DateTime::Date(2000 + i % 25, 1 + i % 12, 1 + i % 28);
      set.AddNew(r);
    }
    tx.Commit();
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    platform::ProfileFile settings(dir / "cfg" / "LumetraD.ini");
    settings.WriteString("PathForData", "path", root.string() + "\\");
    settings.WriteString("Physician Info", "IDDR", "1");
    settings.WriteString("Physician Info", "Name", "Dr. Anselm Darrow");
    settings.WriteString("Physician Info", "PROMPTPWD", "0");
  }
};

// The program running on the root of a size; one program at a time.
class Program {
 public:
  static carnelio::CCarnelioApp& On(int patients) {
    if (Instance().patients_ != patients) Instance().Start(patients);
    return *Instance().app_;
  }
  // Ends the program and starts it again on the same root.
  static void Restart(int patients) { Instance().Start(patients); }

 private:
  // Never destroyed: the program's windows must not outlive the application object, which goes first. Only the
  // generated roots are removed at the end.
  static Program& Instance() {
    static Program* program = [] {
      std::atexit([] { Instance().roots_.clear(); });
      return new Program;
    }();
    return *program;
  }
  void Start(int patients) {
    Stop();
    std::unique_ptr<Root>& root = roots_[patients];
    if (!root) root = std::make_unique<Root>(patients);
    ::setenv("LUMETRA_CONFIG_DIR", (root->dir / "cfg").c_str(), 1);
    app_ = std::make_unique<carnelio::CCarnelioApp>();
    app_->SetProgramLauncher([](const std::string&) { return true; });
    app_->InitInstance();
    patients_ = patients;
  }
  void Stop() {
    if (app_) app_->ExitInstance();
    app_.reset();
  }

  platform::ScriptedPrompter prompts_;  // a message would otherwise wait for an answer nobody gives
  platform::ScriptedModalRunner dialogs_;
  std::map<int, std::unique_ptr<Root>> roots_;
  std::unique_ptr<carnelio::CCarnelioApp> app_;
  int patients_ = 0;
};

// Paints a dialog as the screen would show it.
void Paint(QWidget& window) {
  window.resize(800, 600);
  benchmark::DoNotOptimize(window.grab());
}

void BM_OpenSelectPatient(benchmark::State& state) {
  carnelio::CCarnelioApp& app = Program::On(int(state.range(0)));
  for (auto _ : state) {
    carnelio::CChoosePatientDlg dialog(app);
    Paint(dialog);
    state.counters["rows"] = dialog.Panel().RowCount();
  }
}

// Times `act` on Select Patient opened and painted outside the timing.
template <typename Act>
void TimeOnSelectPatient(benchmark::State& state, Act act) {
  carnelio::CCarnelioApp& app = Program::On(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = std::make_unique<carnelio::CChoosePatientDlg>(app);
    Paint(*dialog);
    state.ResumeTiming();
    act(*dialog);
    state.PauseTiming();
    dialog.reset();
    state.ResumeTiming();
  }
}

void BM_SearchSelectPatient(benchmark::State& state) {
  TimeOnSelectPatient(state, [&state](carnelio::CChoosePatientDlg& dialog) {
    for (const char* typed : kKeystrokes) {
      dialog.Panel().SearchEdit(3)->setText(typed);
      Paint(dialog);
    }
    state.counters["rows_left"] = dialog.Panel().RowCount();
  });
}

void BM_SortSelectPatient(benchmark::State& state) {
  TimeOnSelectPatient(state, [](carnelio::CChoosePatientDlg& dialog) {
    dialog.Panel().SortBy(3);
    Paint(dialog);
  });
}

void BM_OpenReportList(benchmark::State& state) {
  carnelio::CCarnelioApp& app = Program::On(int(state.range(0)));
  for (auto _ : state) {
    carnelio::COpenReportDlg dialog(app.Context(), *app.Db(), {});
    Paint(dialog);
    state.counters["rows"] = dialog.Patients().RowCount();
  }
}

void BM_OpenPatient(benchmark::State& state) {
  carnelio::CCarnelioApp& app = Program::On(int(state.range(0)));
  const QString regNo = QString::number(state.range(0) / 2);
  for (auto _ : state) {
    carnelio::CChoosePatientDlg dialog(app);
    dialog.Panel().SearchEdit(0)->setText(regNo);
    dialog.OnFollowup();
    benchmark::DoNotOptimize(app.Context().m_strPatRegNo);
  }
}

void BM_RestartCarnelio(benchmark::State& state) {
  Program::On(int(state.range(0)));  // the root made outside the runs
  for (auto _ : state) Program::Restart(int(state.range(0)));
}

void BM_SqlFirstScreen(benchmark::State& state) {
  carnelio::CCarnelioApp& app = Program::On(int(state.range(0)));
  for (auto _ : state) {
    platform::db::Statement st = app.Db()->Prepare(
        "SELECT REG_NO, FNAME, MNAME, LNAME, FSTVSDATE FROM PBNEW WHERE IDDR = ?1 ORDER BY REG_NO LIMIT 30");
    st.BindInt(1, 1);
    int rows = 0;
    while (st.Step()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}

#define SIZES Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OpenSelectPatient)->SIZES;
BENCHMARK(BM_SearchSelectPatient)->SIZES;
BENCHMARK(BM_SortSelectPatient)->SIZES;
BENCHMARK(BM_OpenReportList)->SIZES;
BENCHMARK(BM_OpenPatient)->SIZES;
BENCHMARK(BM_RestartCarnelio)->SIZES;
BENCHMARK(BM_SqlFirstScreen)->SIZES;

}  // namespace
