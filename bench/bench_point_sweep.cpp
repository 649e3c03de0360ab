// The explorers' walk of the points inside one step (platform/gui/testmain/PointSweep.h): a save of a row and of
// the file written with it, swept once per kind of point (each write failing in turn, the program ending at each,
// another window's save at each). Each iteration counts the step's points and takes it at every one, each in a
// child process; "points" is how many a sweep took, and the time per iteration is one step's sweep. A step of the
// programs costs what its own step and check cost on top, in each child.
#include <benchmark/benchmark.h>

#include <cerrno>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/gui/testmain/PointSweep.h"

namespace {

using platform::testing::StepOutcome;

struct SaveRun : platform::testing::ExplorerRun {
  platform::TempDir dir;
  platform::db::Database db{dir / "p.db", platform::db::OpenMode::CreateIfMissing};
  int model = 0, saves = 0;
  std::size_t told = 0;

  SaveRun() {
    db.Exec("CREATE TABLE t (a INTEGER)");
    db.Exec("INSERT INTO t VALUES (0)");
    platform::AtomicWriteFile(dir / "f", std::string_view("0"));
  }
  StepOutcome Step(std::size_t action) override {
    try {
      if (action == 1) {
        platform::AtomicWriteFile(dir / "g", std::string_view("other"));
        return StepOutcome::Done;
      }
      const std::string value = std::to_string(++saves);
      platform::db::Transaction t(db);
      db.Prepare("UPDATE t SET a = ?").BindInt(1, saves).Run();
      t.Commit();
      platform::AtomicWriteFile(dir / "f", std::string_view(value));
      model = saves;
    } catch (const std::exception&) {
      ++told;
    }
    return StepOutcome::Done;
  }
  std::string Check() override {
    platform::db::Statement row = db.Prepare("SELECT a FROM t");
    const std::string value = std::to_string(model);
    return row.Step() && row.ColumnInt(0) == model && platform::ReadFileText(dir / "f") == value ? "" : "differs";
  }
  std::vector<std::filesystem::path> Folders() override { return {dir.Path()}; }
  std::optional<std::size_t> Told() override { return told; }
  StepOutcome StartAgain() override { return StepOutcome::Done; }
  std::vector<std::size_t> Interleaved(std::size_t action) override {
    return action == 0 ? std::vector<std::size_t>{1} : std::vector<std::size_t>{};
  }
};

void Sweep(benchmark::State& state, platform::testing::PointKind kind) {
  SaveRun run;
  const std::vector<std::string> actions = {"save", "the other window saves"};
  std::size_t points = 0;
  for (auto _ : state) {
    const platform::testing::FolderSnapshot before(run.Folders());
    const auto counted = platform::testing::CountPoints(run, 0, kind == platform::testing::PointKind::Interleave);
    before.Restore();
    if (!counted) {
      state.SkipWithError("the step was not possible");
      return;
    }
    points = 0;
    for (const platform::testing::PointPlan& plan : platform::testing::EveryPlan(run, 0, *counted, {kind})) {
      benchmark::DoNotOptimize(platform::testing::TakeAtPoint(run, 0, plan, before, actions));
      ++points;
    }
  }
  state.counters["points"] = double(points);
  state.counters["seconds_per_point"] = benchmark::Counter(
      double(points) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SweepFail(benchmark::State& state) { Sweep(state, platform::testing::PointKind::Fail); }
void BM_SweepEnd(benchmark::State& state) { Sweep(state, platform::testing::PointKind::End); }
void BM_SweepInterleave(benchmark::State& state) { Sweep(state, platform::testing::PointKind::Interleave); }

BENCHMARK(BM_SweepFail)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SweepEnd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SweepInterleave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
