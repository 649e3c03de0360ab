// The quick symptom finder loads its chapter whole, walking the records along their next offsets, and lists
// the main rubrics; beside it, the same records read one by one through the record index (ReadRecord), as a
// reader that looks each record up would. The counter "ratio" is the one-by-one time over the finder's.
// A chapter holds at most 65 535 rubrics (its record count and indexes are 16-bit), so that is the largest
// chapter measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>

#include "lumetra/repertory/ChapterReader.h"
#include "lumetra/repertory/ChapterWriter.h"
#include "lumetra/repertory/QuickFinder.h"
#include "platform/base/TempDir.h"

namespace {

struct GeneratedChapter {
  platform::TempDir dir;
  lumetra::ChapterPaths paths;

  explicit GeneratedChapter(int rubrics) {
    std::mt19937 random(11);
    lumetra::ChapterWriter writer;
    for (int i = 0; i < rubrics; ++i) {
      const int level = i % 40 == 0 ? 2 : 3 + int(random() % 4);
      std::string remedies;
      for (int e = int(random() % 31); e > 0; --e)
        lumetra::AppendRemedyEntry(remedies, {1 + int(random() % 4), int(random() % 3000)});
      writer.Add(std::uint16_t(level), std::to_string(level) + " rubric (number " + std::to_string(i) + "):", remedies);
    }
    paths = lumetra::ChapterPaths::FromBase(dir / "chapter");
    writer.WriteFiles(paths);
  }
};

GeneratedChapter& Chapter(int rubrics) {
  static std::map<int, std::unique_ptr<GeneratedChapter>> chapters;
  auto& c = chapters[rubrics];
  if (!c) c = std::make_unique<GeneratedChapter>(rubrics);
  return *c;
}

double LoadAndListSeconds(const lumetra::ChapterPaths& paths) {
  const auto start = std::chrono::steady_clock::now();
  lumetra::FinderChapter finder;
  finder.Load(lumetra::ChapterReader(paths));
  for (int position : finder.ListLevel({}, 2, false))
    benchmark::DoNotOptimize(lumetra::FinderDisplayText(finder.Entries()[std::size_t(position)], 2, false));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double OneByOneSeconds(const lumetra::ChapterPaths& paths) {
  const auto start = std::chrono::steady_clock::now();
  lumetra::ChapterReader reader(paths);
  std::vector<lumetra::RubricRecord> records;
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
