// The quick symptom finder loads its chapter whole, walking the records along their next offsets, and lists
// the main rubrics; beside it, the same records read one by one through the record index (ReadRecord), as a
// reader that looks each record up would. The counter "ratio" is the one-by-one time over the finder's.
// A chapter holds at most 65 535 rubrics (its record count and indexes are 16-bit), so that is the largest
// chapter measured.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GeneratedChapter.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/QuickFinder.h"

namespace {

using bench::Chapter;
using bench::GeneratedChapter;

double LoadAndListSeconds(const suite::ChapterPaths& paths) {
  const auto start = std::chrono::steady_clock::now();
  suite::FinderChapter finder;
  finder.Load(suite::ChapterReader(paths));
  for (int position : finder.ListLevel({}, 2, false))
    benchmark::DoNotOptimize(suite::FinderDisplayText(finder.Entries()[std::size_t(position)], 2, false));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double OneByOneSeconds(const suite::ChapterPaths& paths) {
  const auto start = std::chrono::steady_clock::now();
  suite::ChapterReader reader(paths);
  std::vector<suite::RubricRecord> records;
  for (std::size_t k = 1; k <= reader.IndexCount(); ++k) records.push_back(reader.ReadRecord(k));
  benchmark::DoNotOptimize(records);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FinderLoadAndListLevel2(benchmark::State& state) {
  const GeneratedChapter& chapter = Chapter(int(state.range(0)));
  double finder = 0, oneByOne = 0;
  for (auto _ : state) {
    const double seconds = LoadAndListSeconds(chapter.paths);
    finder += seconds;
    state.SetIterationTime(seconds);
    oneByOne += OneByOneSeconds(chapter.paths);
  }
  state.counters["ratio"] = finder > 0 ? oneByOne / finder : 0;
}
BENCHMARK(BM_FinderLoadAndListLevel2)->Arg(10000)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadRecordsOneByOne(benchmark::State& state) {
  const GeneratedChapter& chapter = Chapter(int(state.range(0)));
  for (auto _ : state) state.SetIterationTime(OneByOneSeconds(chapter.paths));
}
BENCHMARK(BM_ReadRecordsOneByOne)->Arg(10000)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
