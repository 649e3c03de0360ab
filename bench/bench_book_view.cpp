// The book view's work on chapters of growing size, beside reading the whole chapter: opening (main-rubric
// keys and the first page), paging to the end and selecting a rubric read a page and an ancestor chain, so
// their cost stays flat while a whole read grows with the chapter. Only the main-rubric keys (14 bytes per main
// rubric, read at opening for the level search) grow with it. A chapter holds at most 65 535 rubrics (its
// record count and indexes are 16-bit), so the largest chapter measured is that size.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GeneratedChapter.h"
#include "suite/repertory/BookPage.h"

namespace {

using bench::Chapter;
using bench::GeneratedChapter;

double WholeReadSeconds(const suite::ChapterPaths& paths) {
  const auto start = std::chrono::steady_clock::now();
  suite::ChapterReader reader(paths);
  benchmark::DoNotOptimize(reader.ReadAllInOrder());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Open, page to the end, select a line: what a user does to reach the chapter's last page.
void BM_BookViewOpenPageToEndSelect(benchmark::State& state) {
  const GeneratedChapter& chapter = Chapter(int(state.range(0)));
  const double wholeRead = WholeReadSeconds(chapter.paths);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    suite::BookPage page;
    page.Open(chapter.paths, "chapter", nullptr, "[Bench ] [Chapter]");
    page.End();
    page.ClickLine(10);
    benchmark::DoNotOptimize(page.CompSymp());
  }
  const double perIteration =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["whole_read_over_view"] = wholeRead / perIteration;
}
BENCHMARK(BM_BookViewOpenPageToEndSelect)->Arg(2000)->Arg(20000)->Arg(65535)->Unit(benchmark::kMicrosecond);

// The baseline: reading every record of the chapter in file order.
void BM_ReadWholeChapter(benchmark::State& state) {
  const GeneratedChapter& chapter = Chapter(int(state.range(0)));
  for (auto _ : state) {
    suite::ChapterReader reader(chapter.paths);
    benchmark::DoNotOptimize(reader.ReadAllInOrder());
  }
}
BENCHMARK(BM_ReadWholeChapter)->Arg(2000)->Arg(20000)->Arg(65535)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
