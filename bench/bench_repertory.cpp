// Reading repertory books and looking up remedy names, on a generated book of 200 000 rubrics and about
// 3 000 000 remedy entries (10 chapters of 20 000 rubrics, 15 entries a rubric on average).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/RemedyTableFiles.h"
#include "platform/base/TempDir.h"

namespace {

constexpr int kChapters = 10;
constexpr int kRubricsPerChapter = 20000;
constexpr int kRemedies = 3000;

struct GeneratedBook {
  platform::TempDir dir;
  std::vector<suite::ChapterPaths> chapters;
  std::vector<std::string> abbreviations;
  std::size_t remedyEntries = 0;

  GeneratedBook() {
    std::mt19937 random(42);
    std::vector<suite::RemedyFileRow> rows;
    for (int i = 0; i < kRemedies; ++i)
      rows.push_back({"R" + std::to_string(100000 + i * 7 % 900000).substr(0, 6) + "-" + std::to_string(i % 97),
                      "Remedy number " + std::to_string(i), std::uint32_t(i)});
    std::filesystem::create_directories(dir / "datfile");
    for (const auto& row : suite::WriteRemedyTableFiles(dir / "datfile", rows))
      abbreviations.push_back(row.abbreviation);

    std::filesystem::create_directories(dir / "repdata" / "HAVERELL");
    for (int c = 0; c < kChapters; ++c) {
      suite::ChapterWriter writer;
      int level = 2;
      for (int i = 0; i < kRubricsPerChapter; ++i) {
        level =
            (level == 2 || random() % 3 == 0) ? std::min(level + 1, 6) : 2 + int(random() % std::uint32_t(level - 1));
        if (i % 40 == 0) level = 2;
        std::string remedies;
        int count = int(random() % 31);  // 15 on average
        for (int e = 0; e < count; ++e)
          suite::AppendRemedyEntry(remedies, {1 + int(random() % 4), int(random() % kRemedies)});
        remedyEntries += std::size_t(count);
        writer.Add(std::uint16_t(level), std::to_string(level) + " rubric number " + std::to_string(i) + ":", remedies);
      }
      chapters.push_back(suite::ChapterPaths::FromBase(dir / "repdata" / "HAVERELL" / ("ch" + std::to_string(c))));
      writer.WriteFiles(chapters.back());
    }
  }
};

GeneratedBook& Book() {
  static GeneratedBook book;
  return book;
}

// Every record of every chapter through the offset table (record k), one reader per chapter.
void BM_ReadEveryRecordByNumber(benchmark::State& state) {
  auto& book = Book();
  std::size_t records = 0, entries = 0;
  for (auto _ : state) {
    for (const auto& paths : book.chapters) {
      suite::ChapterReader reader(paths);
      for (std::size_t k = 1; k <= reader.IndexCount(); ++k) {
        auto r = reader.ReadRecord(k);
        entries += r.RemedyCount();
        ++records;
      }
    }
  }
  state.counters["records"] =
      benchmark::Counter(double(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["entries"] = double(entries / std::max<std::size_t>(1, state.iterations()));
}
BENCHMARK(BM_ReadEveryRecordByNumber)->Unit(benchmark::kMillisecond);

// Every record in file order along the next links, decoding each remedy list.
void BM_WalkEveryRecordInOrder(benchmark::State& state) {
  auto& book = Book();
  std::size_t records = 0;
  long grades = 0;
  for (auto _ : state) {
    for (const auto& paths : book.chapters) {
      suite::ChapterReader reader(paths);
      reader.WalkInOrder([&](const suite::RubricRecord& r) {
        for (const auto& e : r.Entries()) grades += e.grade;
        ++records;
        return true;
      });
    }
  }
  benchmark::DoNotOptimize(grades);
  state.counters["records"] =
      benchmark::Counter(double(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkEveryRecordInOrder)->Unit(benchmark::kMillisecond);

// The ancestors of every deepest record of a chapter (the path a selection shows).
void BM_ReadAncestors(benchmark::State& state) {
  auto& book = Book();
  suite::ChapterReader reader(book.chapters[0]);
  auto all = reader.ReadAllInOrder();
  std::size_t walked = 0;
  for (auto _ : state) {
    for (const auto& r : all)
      if (r.level == 6) walked += reader.ReadAncestors(r).size();
  }
  benchmark::DoNotOptimize(walked);
}
BENCHMARK(BM_ReadAncestors)->Unit(benchmark::kMillisecond);

// Loading the remedy table as start-up does.
void BM_LoadRemedyTable(benchmark::State& state) {
  auto& book = Book();
  for (auto _ : state) {
    suite::CRemedyTable table(book.dir.Path());
    benchmark::DoNotOptimize(table.RecordCount());
  }
}
BENCHMARK(BM_LoadRemedyTable)->Unit(benchmark::kMillisecond);

// Remedy number -> abbreviation, as every remedy list shown does for each entry.
void BM_AbbreviationByNumber(benchmark::State& state) {
  auto& book = Book();
  static suite::CRemedyTable table(book.dir.Path());
  std::string abbreviation;
  int key = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.GetAbbreviation(key, abbreviation));
    key = (key + 7) % kRemedies;
  }
}
BENCHMARK(BM_AbbreviationByNumber);

// Abbreviation -> number: the index of "drug.dat" built with the table.
void BM_FindByAbbreviation(benchmark::State& state) {
  auto& book = Book();
  static suite::CRemedyTable table(book.dir.Path());
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = book.abbreviations[i];
    int number = 0;
    benchmark::DoNotOptimize(table.FindByAbbreviation(number, text));
    i = (i + 13) % book.abbreviations.size();
  }
}
BENCHMARK(BM_FindByAbbreviation);

}  // namespace

BENCHMARK_MAIN();
