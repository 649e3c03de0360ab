// Extraction over a generated chapter of 50 000 rubrics: Compare with three frequent remedies, and grouped
// matching of 250 remedies with a minimum of 2, by the engine (rows, ancestors, cells and summaries) and, as the
// baseline, by SQLite selecting the same kept rubrics with GROUP BY ... HAVING over a rubric-remedy table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/SqlBaseline.h"
#include "suite/extraction/RepExtractor.h"

namespace {

using namespace suite;

constexpr int kRubrics = 50000;
constexpr int kRemedies = 3000;
constexpr int kLargestRubric = 400;
constexpr std::uint32_t kAllGrades = 127;

// Main rubrics with sub-rubrics down to level 6; rubric sizes spread on a log scale from 1 to 400 remedies;
// low remedy numbers (the polychrests) appear far more often than the rest; grades 1 to 4.
std::vector<RubricRecord> MakeChapter() {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> logSize(0.0, std::log(double(kLargestRubric)));
  std::vector<RubricRecord> chapter;
  int level = 2;
  for (int i = 0; i < kRubrics; ++i) {
    RubricRecord r;
    if (i == 0)
      level = 2;
    else if (level < 6 && unit(rng) < 0.5)
      ++level;
    else
      level = 2 + static_cast<int>(unit(rng) * (level - 1));  // 2 up to the current level
    r.level = static_cast<std::uint16_t>(level);
    r.text = std::to_string(level) + " rubric " + std::to_string(i);
    const int size = std::max(1, static_cast<int>(std::exp(logSize(rng))));
    std::vector<bool> used(kRemedies, false);
    std::vector<RemedyEntry> entries;
    for (int e = 0; e < size; ++e) {
      const int remedy = static_cast<int>(kRemedies * std::pow(unit(rng), 2.0)) % kRemedies;
      if (used[remedy]) continue;
      used[remedy] = true;
      entries.push_back(RemedyEntry{1 + static_cast<int>(unit(rng) * 4) % 4, remedy});
    }
    r.remedies = EncodeRemedyEntries(entries);
    chapter.push_back(std::move(r));
  }
  return chapter;
}

const std::vector<RubricRecord>& TheChapter() {
  static const std::vector<RubricRecord> chapter = MakeChapter();
  return chapter;
}

std::int64_t EntryCount() {
  std::int64_t n = 0;
  for (const auto& r : TheChapter()) n += static_cast<std::int64_t>(r.RemedyCount());
  return n;
}

ExtractSelection CompareSelection() { return ExtractSelection{{0, 1, 5}, 0, kAllGrades, false, 0}; }

ExtractSelection GroupSelection() {
  ExtractSelection s{{}, 0, kAllGrades, true, 2};
  for (int r = 0; r < 250; ++r) s.remedies.push_back(r * 7 % kRemedies);
  return s;
}

// The rows that hold a present remedy: the kept rubrics, without their ancestors.
int KeptRows(const CRepExtractor& x) {
  int kept = 0;
  for (int r = 0; r < x.RowCount(); ++r) {
    for (int s = 0; s < x.SlotCount(); ++s) {
      if (x.Cell(r, s).grade == 0) continue;
      ++kept;
      break;
    }
  }
  return kept;
}

void RunEngine(benchmark::State& state, const ExtractSelection& selection) {
  const auto& chapter = TheChapter();
  int rows = 0, kept = 0;
  for (auto _ : state) {
    CRepExtractor x(ExtractMode::Compare, "Bench->Mind", "BENCH\\mind.new", "mind.new", selection,
                    [](int remedy) { return "R" + std::to_string(remedy); });
    if (x.EncodeRemedies()) state.SkipWithError("selection refused");
    x.Run(chapter);
    state.PauseTiming();
    rows = x.RowCount();
    kept = KeptRows(x);
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["kept"] = kept;
  state.SetItemsProcessed(state.iterations() * EntryCount());
}

// rubric_remedy(rubric, remedy, grade) indexed by remedy, and the chosen remedies in a table of their own.
class SqlChapter {
 public:
  SqlChapter() {
    std::vector<std::array<int, 3>> rows;
    const auto& chapter = TheChapter();
    for (int r = 0; r < static_cast<int>(chapter.size()); ++r)
      for (const RemedyEntry& e : chapter[r].Entries()) rows.push_back({r, e.remedy, e.grade});
    db_.CreateRubricRemedies(rows);
    db_.Exec("CREATE TABLE chosen(remedy INTEGER PRIMARY KEY)");
    db_.Exec("CREATE INDEX rubric_remedy_remedy ON rubric_remedy(remedy)");
  }

  void Choose(const std::vector<int>& remedies) { db_.Fill("chosen", remedies); }

  // The rubrics holding at least `least` chosen remedies with a wanted grade.
  int Kept(int least, std::uint32_t mask) {
    sqlite3_stmt* st = db_.Prepare(
        "SELECT rr.rubric FROM chosen c CROSS JOIN rubric_remedy rr ON rr.remedy = c.remedy "
        "WHERE (?1 >> (rr.grade - 1)) & 1 GROUP BY rr.rubric HAVING COUNT(*) >= ?2");
    sqlite3_bind_int(st, 1, static_cast<int>(mask));
    sqlite3_bind_int(st, 2, least);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++rows;
    sqlite3_finalize(st);
    return rows;
  }

 private:
  bench::SqlBaseline db_;
};

SqlChapter& TheSqlChapter() {
  static SqlChapter chapter;
  return chapter;
}

void RunSql(benchmark::State& state, const ExtractSelection& selection, int least) {
  SqlChapter& sql = TheSqlChapter();
  sql.Choose(selection.remedies);
  int rows = 0;
  for (auto _ : state) rows = sql.Kept(least, selection.gradeMask);
  state.counters["kept"] = rows;
  state.SetItemsProcessed(state.iterations() * EntryCount());
}

void BM_EngineCompare(benchmark::State& state) { RunEngine(state, CompareSelection()); }
void BM_EngineGrouped250(benchmark::State& state) { RunEngine(state, GroupSelection()); }
void BM_SqlCompare(benchmark::State& state) {
  RunSql(state, CompareSelection(), static_cast<int>(CompareSelection().remedies.size()));
}
void BM_SqlGrouped250(benchmark::State& state) { RunSql(state, GroupSelection(), 2); }

BENCHMARK(BM_EngineCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineGrouped250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlGrouped250)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
