// Repertorisation of cases of 10, 50 and 200 rubrics drawn from a large generated book held in memory, by the
// engine (Normal method, and a pipeline of several methods) and, as the baseline, by SQLite summing the same
// rubric-remedy rows with GROUP BY. Each run reports the case's remedy entries so that the cost per entry can be
// compared across case sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/SqlBaseline.h"
#include "suite/repertorisation/RepEngine.h"

namespace {

using namespace suite;

constexpr int kRemedies = 6000;
constexpr int kRubrics = 12000;
constexpr int kLargestRubric = 1500;
constexpr std::uint32_t kPlant = 1u << 19;

class BookCatalog : public RemedyCatalog {
 public:
  std::vector<std::string> names;
  std::vector<std::uint32_t> properties;
  std::string_view Abbreviation(int n) const override {
    return n >= 0 && n < static_cast<int>(names.size()) ? std::string_view{names[n]} : std::string_view{};
  }
  std::uint32_t PropertyWord(int n) const override {
    return n >= 0 && n < static_cast<int>(properties.size()) ? properties[n] : 0;
  }
};

// The generated book: rubric sizes spread evenly on a log scale from 1 to 1 500 remedies; a few remedies
// (the polychrests) appear far more often than the rest; grades 1 to 3 on book 1, 1 to 5 on book 3.
struct Book {
  BookCatalog catalog;
  std::vector<SymptomPtr> rubrics;

  Book() {
    std::mt19937 rng(20240611);
    for (int n = 0; n < kRemedies; ++n) {
      catalog.names.push_back("Rem" + std::to_string(n));
      catalog.properties.push_back(n % 3 == 0 ? kPlant : 0);
    }
    std::uniform_real_distribution<double> logSize(0.0, std::log(double(kLargestRubric)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < kRubrics; ++i) {
      auto s = std::make_shared<RecordedSymptom>();
      s->text = "[Book ][Chapter]rubric " + std::to_string(i);
      s->book = i % 2 == 0 ? kBookMervale : kBookGrisen;
      s->kind = "MGF"[i % 3];
      const int size = std::min(kLargestRubric, static_cast<int>(std::exp(logSize(rng))));
      const int maxGrade = s->book == kBookMervale ? 3 : 5;
      std::vector<RemedyEntry> entries;
      for (int e = 0; e < size; ++e) {
        const int remedy = static_cast<int>(kRemedies * std::pow(unit(rng), 2.0)) % kRemedies;
        entries.push_back(RemedyEntry{1 + static_cast<int>(unit(rng) * maxGrade) % maxGrade, remedy});
      }
      s->SetRemedies(std::move(entries));
      rubrics.push_back(std::move(s));
    }
  }
};

const Book& TheBook() {
  static const Book book;
  return book;
}

// The rubrics of a case of `size` rubrics: every size draws its own fixed sample.
std::vector<int> CaseRubrics(int size) {
  std::mt19937 rng(static_cast<unsigned>(size));
  std::uniform_int_distribution<int> pick(0, kRubrics - 1);
  std::vector<int> chosen;
  while (static_cast<int>(chosen.size()) < size) {
    const int r = pick(rng);
    if (std::find(chosen.begin(), chosen.end(), r) == chosen.end()) chosen.push_back(r);
  }
  return chosen;
}

RecordedCase CaseOf(int size, std::int64_t& entries) {
  RecordedCase rc;
  entries = 0;
  for (int r : CaseRubrics(size)) {
    rc.recorded.push_back(TheBook().rubrics[r]);
    entries += static_cast<std::int64_t>(TheBook().rubrics[r]->RemedyCount());
  }
  return rc;
}

void Report(benchmark::State& state, std::int64_t entries) {
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["entries"] = static_cast<double>(entries);
}

void BM_EngineNormal(benchmark::State& state) {
  std::int64_t entries = 0;
  const RecordedCase rc = CaseOf(static_cast<int>(state.range(0)), entries);
  RepWorkingLists lists;
  RepEngine engine(rc, lists, TheBook().catalog);
  for (auto _ : state) {
    engine.Start();  // snapshot, working list, scoring, order, grade matrix
    benchmark::DoNotOptimize(engine.Sorted().data());
  }
  Report(state, entries);
}

// Combine over two thirds of the symptoms, weightage, grade scale up and a plant filter, after a Normal reset.
void BM_EnginePipeline(benchmark::State& state) {
  std::int64_t entries = 0;
  const RecordedCase rc = CaseOf(static_cast<int>(state.range(0)), entries);
  RepWorkingLists lists;
  lists.requiredRemedyBits = kPlant;
  RepEngine engine(rc, lists, TheBook().catalog);
  engine.Start();
  for (auto _ : state) {
    engine.MethodNormal();
    const int n = engine.WorkingSet().Size();
    for (int i = 0; i < n; ++i) {
      lists.symptomMarks[i] = {i, i % 3 == 0 ? kTickNone : kTickPicked, 0};
      if (i % 4 == 0) lists.symptomWeights[i] = {i, 3};
    }
    auto& f = engine.Flags();
    f.NormalMode = false;
    f.MethodCombine = f.MethodWeightage = f.GradeScaleUp = f.MethodDrugFilter = true;
    if (!engine.ApplyMethods()) state.SkipWithError("pipeline left no remedy");
    engine.Recalculate();
    benchmark::DoNotOptimize(engine.Sorted().data());
  }
  Report(state, entries);
}

// The same rows in SQLite: rubric_remedy(rubric, remedy, grade) with an index on rubric, built once.
class SqlBook {
 public:
  SqlBook() {
    std::vector<std::array<int, 3>> rows;
    const auto& rubrics = TheBook().rubrics;
    for (int r = 0; r < static_cast<int>(rubrics.size()); ++r)
      for (const RemedyEntry& e : rubrics[r]->Remedies()) rows.push_back({r, e.remedy, e.grade});
    db_.CreateRubricRemedies(rows);
    db_.Exec("CREATE TABLE picked(rubric INTEGER PRIMARY KEY)");
    db_.Exec("CREATE INDEX rubric_remedy_rubric ON rubric_remedy(rubric)");
  }
  ~SqlBook() { sqlite3_finalize(tally_); }
  SqlBook(const SqlBook&) = delete;
  SqlBook& operator=(const SqlBook&) = delete;

  void Pick(const std::vector<int>& rubrics) { db_.Fill("picked", rubrics); }

  // Score and count per remedy of the picked rubrics, in the engine's display order. The picked rubrics drive
  // the join so that the rubric index is used.
  int Tally() {
    if (!tally_)
      tally_ = db_.Prepare(
          "SELECT rr.remedy, SUM(rr.grade) AS score, COUNT(*) AS hits FROM picked p "
          "CROSS JOIN rubric_remedy rr ON rr.rubric = p.rubric GROUP BY rr.remedy ORDER BY 60 * score + hits DESC");
    int rows = 0;
    while (sqlite3_step(tally_) == SQLITE_ROW) ++rows;
    sqlite3_reset(tally_);
    return rows;
  }

 private:
  bench::SqlBaseline db_;
  sqlite3_stmt* tally_ = nullptr;
};

SqlBook& TheSqlBook() {
  static SqlBook book;
  return book;
}

void BM_SqlGroupBy(benchmark::State& state) {
  std::int64_t entries = 0;
  CaseOf(static_cast<int>(state.range(0)), entries);
  SqlBook& sql = TheSqlBook();
  sql.Pick(CaseRubrics(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(sql.Tally());
  Report(state, entries);
}

BENCHMARK(BM_EngineNormal)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePipeline)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlGroupBy)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
