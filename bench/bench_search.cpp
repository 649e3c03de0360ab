// Word search over a large generated repertory set (5 books of 10 chapters, 250 000 rubrics) through the word
// index, and beside each query a plain scan of the chapter texts for the same words. AND and NOT are run on
// word pairs of growing posting lengths (counter "postings": the entries of both rows in all windows), so the
// cost per posting can be compared across sizes. The all-repertory search of the results view is timed against
// the scan as a ratio. Reading back 1 000 hits with their ancestors is compared with
// opening the chapter for each hit. The quick repertorisation Record of a two-word query and the completion of
// typed words are timed beside their scans as ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "suite/repertorisation/QuickSearch.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/IndexBuilder.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/tests/TwoWordRows.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;

constexpr int kBooks = 5;
constexpr int kChapters = 10;
constexpr int kRubricsPerChapter = 5000;
// Marker words and the share of rubrics that hold them; "a" and "b" words of one tier have the same share.
const char* const kTiers[] = {"quarter", "one", "four", "sixteen"};
constexpr double kShares[] = {0.0025, 0.01, 0.04, 0.16};

std::string FillerWord(int n) {
  std::string w = "f";
  for (int i = 0; i < 3; ++i, n /= 26) w += char('a' + n % 26);
  return w;
}

struct Repertories {
  platform::TempDir dir;
  int recordSize = 0;
  std::vector<std::filesystem::path> newFiles;  // every chapter's ".new"

  Repertories() {
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> filler(0, 1999), words(2, 5);
    std::vector<IndexBookSource> books;
    for (int b = 0; b < kBooks; ++b) {
      IndexBookSource book{"BOOK" + std::string(1, char('A' + b)), "", {}};
      for (int c = 0; c < kChapters; ++c) {
        ChapterWriter writer;
        int level = 2;
        for (int r = 0; r < kRubricsPerChapter; ++r) {
          // Main rubrics every 20 records or so; otherwise one level deeper, the same or back up.
          double step = unit(rng);
          level = r == 0 || step < 0.05      ? 2
                  : step < 0.45 && level < 6 ? level + 1
                  : step < 0.8               ? level
                                             : std::max(2, level - 1);
          std::string text = std::to_string(level);
          for (int w = words(rng); w > 0; --w) text += " " + FillerWord(filler(rng));
          for (int t = 0; t < 4; ++t)
            for (const char* side : {"a", "b"})
              if (unit(rng) < kShares[t]) text += std::string(" ") + side + kTiers[t];
          writer.Add(std::uint16_t(level), text + ":", "1!\"");
        }
        std::string file = "ch" + std::to_string(c);
        auto base = dir / "repdata" / book.folder / file;
        std::filesystem::create_directories(base.parent_path());
        writer.WriteFiles(ChapterPaths::FromBase(base));
        newFiles.push_back(base.string() + ".new");
        book.chapters.push_back({file + ".new", "Chapter " + std::to_string(c)});
      }
      books.push_back(book);
    }
    recordSize = BuildWordIndex(dir.Path(), books).recordSize;
  }
};

const Repertories& Data() {
  static Repertories data;
  return data;
}

using suite::testing::Op;

// The query as a caller runs it; returns the postings read into the rows.
std::size_t IndexQuery(CRepSrCls& engine, Op op, const std::string& a, const std::string& b) {
  return RunRepQuery(engine, suite::testing::TwoWordRows(op, a, b), {}, true);
}

bool HasWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    std::size_t end = at + word.size();
    bool endOk = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (startOk && endOk) return true;
  }
  return false;
}

// The baseline: reads the chapter files (the first `files` of them, all by default) and checks each rubric's text,
// keeping the path of open ancestors so that AND and NOT follow the same rules as the index (AND: both words on the
// rubric's path, one in the rubric; NOT: the first word in the rubric, the second nowhere on its path or below it).
std::size_t ScanQuery(Op op, const std::string& a, const std::string& b, std::size_t files = kBooks * kChapters) {
  struct Open {
    int level;
    bool pathA, pathB, candidate, belowB;
  };
  std::size_t hits = 0;
  for (std::size_t f = 0; f < std::min(files, Data().newFiles.size()); ++f) {
    const auto& path = Data().newFiles[f];
    platform::Bytes bytes = platform::ReadFileBytes(path);
    platform::ByteReader in(bytes);
    int count = in.U16();
    std::vector<Open> open;
    auto close = [&](int level) {
      while (!open.empty() && open.back().level >= level) {
        Open done = open.back();
        open.pop_back();
        if (done.candidate && !done.belowB) ++hits;
        if (!open.empty()) open.back().belowB = open.back().belowB || done.belowB;
      }
    };
    for (int k = 0; k < count; ++k) {
      std::size_t start = in.Pos();
      std::size_t length = in.U16();
      in.Seek(start + 18);
      std::size_t n = in.U16();
      in.Skip(3 * n);
      int level = in.U16();
      std::string_view text(reinterpret_cast<const char*>(bytes.data()) + in.Pos(), start + length - in.Pos());
      in.Seek(start + length);
      bool inA = HasWord(text, a), inB = op != Op::Word && HasWord(text, b);
      close(level);
      bool pathA = inA || (!open.empty() && open.back().pathA), pathB = inB || (!open.empty() && open.back().pathB);
      bool candidate = false;
      switch (op) {
        case Op::Word: hits += inA; break;
        case Op::Or: hits += inA || inB; break;
        case Op::And: hits += (inA || inB) && pathA && pathB; break;
        case Op::Not: candidate = inA && !pathB; break;
      }
      open.push_back({level, pathA, pathB, candidate, inB});
    }
    close(0);
  }
  return hits;
}

void Report(benchmark::State& state, std::size_t hits, std::size_t postings = 0) {
  state.counters["hits"] = double(hits);
  if (postings) state.counters["postings"] = double(postings);
}

std::string Word(const char* side, int tier) { return side + std::string(kTiers[tier]); }

void BM_IndexWord(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  std::size_t postings = 0;
  for (auto _ : state) postings = IndexQuery(engine, Op::Word, Word("a", 2), "");
  Report(state, std::size_t(engine.ResultCount()), postings);
}
void BM_ScanWord(benchmark::State& state) {
  std::size_t hits = 0;
  for (auto _ : state) hits = ScanQuery(Op::Word, Word("a", 2), "");
  Report(state, hits);
}

template <Op op>
void BM_Index(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  const int tier = int(state.range(0));
  std::size_t postings = 0;
  for (auto _ : state) postings = IndexQuery(engine, op, Word("a", tier), Word("b", tier));
  Report(state, std::size_t(engine.ResultCount()), postings);
}
template <Op op>
void BM_Scan(benchmark::State& state) {
  const int tier = int(state.range(0));
  std::size_t hits = 0;
  for (auto _ : state) hits = ScanQuery(op, Word("a", tier), Word("b", tier));
  Report(state, hits);
}

// 1 000 hits read back with their text, remedies and ancestor path.
void BM_IndexReadHits(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  IndexQuery(engine, Op::Word, Word("a", 2), "");
  const int n = std::min(1000, engine.ResultCount());
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      std::string path, text, remedies;
      int file = 0, count = 0;
      engine.PrevLevel(i, path, file, text, remedies, count);
      benchmark::DoNotOptimize(path);
    }
  }
  Report(state, std::size_t(n));
}
void BM_ScanReadHits(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  IndexQuery(engine, Op::Word, Word("a", 2), "");
  const int n = std::min(1000, engine.ResultCount());
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const auto& entry = engine.ChapterTable().at(engine.Result(i).file);
      ChapterReader chapter(ChapterPaths::ForChapter(Data().dir / "repdata", entry.Folder, entry.FileName));
      RubricRecord r = chapter.ReadRecord(std::size_t(engine.Result(i).rubric));
      benchmark::DoNotOptimize(chapter.ReadAncestors(r));
    }
  }
  Report(state, std::size_t(n));
}

// Runs `scan` three times (the fastest counts, so that a busy machine does not flatter the index) and `run` once
// per iteration; counter "scan_ratio": the scan's time over one run's time.
template <class Scan, class Run>
void TimeBesideScan(benchmark::State& state, Scan&& scan, Run&& run) {
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> scanTime = std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) {
    const Clock::time_point scanStart = Clock::now();
    scan();
    scanTime = std::min<std::chrono::duration<double>>(scanTime, Clock::now() - scanStart);
  }
  std::chrono::duration<double> runTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    run();
    runTime += Clock::now() - start;
  }
  state.counters["scan_ratio"] = scanTime.count() * double(state.iterations()) / runTime.count();
}

// The search results view's search of a two-word query in every repertory (each book's posting file in both
// halves), with the scan of the chapter texts for the same query timed beside it.
void BM_AllRepertoriesAnd(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  const int tier = int(state.range(0));
  const std::vector<WordRowSpec> rows = {{{Word("a", tier)}, "AND"}, {{Word("b", tier)}, ""}};
  std::size_t scanHits = 0;
  TimeBesideScan(
      state, [&] { scanHits = ScanQuery(Op::And, Word("a", tier), Word("b", tier)); },
      [&] { RunRepQuery(engine, rows, {}, true); });
  Report(state, std::size_t(engine.ResultCount()));
  state.counters["scan_hits"] = double(scanHits);
}

// Record of a two-word quick query: the AND search over the first repertory, the ranking of every hit by its
// remedy count, the recording of the best one and the alternates, with the scan of the first book's chapter
// texts for the same query timed beside it. Its cost follows the hits of the tier.
void BM_QuickRecord(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  const int tier = int(state.range(0));
  const std::string query = Word("a", tier) + " " + Word("b", tier);
  const auto indexed = [&engine](const std::string& w) { return IndexHasWord(engine, w); };
  const std::vector<QuickQueryWord> words = FindQueryWords(query, indexed);
  const std::vector<PostingSource> first = {AllPostingSources(engine).front()};
  std::size_t scanHits = 0;
  TimeBesideScan(
      state, [&] { scanHits = ScanQuery(Op::And, Word("a", tier), Word("b", tier), kChapters); },
      [&] {
        RecordedCase rc;
        QuickHistory history;
        SearchQuickWords(engine, words, first, true);
        const QuickRanking ranking = RankQuickResults(engine);
        if (RecordQuickRubric(engine, ranking.chosen, rc, history, query, {}).recorded)
          benchmark::DoNotOptimize(ListAlternateRubrics(engine, ranking));
      });
  Report(state, std::size_t(engine.ResultCount()));
  state.counters["scan_hits"] = double(scanHits);
}

// Completing typed beginnings of words ("f" words fill most of the list) by halving the letter's range of the
// word list, with the record-by-record scan of that range of "comb.sdx" timed beside it.
void BM_QuickCompletion(benchmark::State& state) {
  CRepSrCls engine(Data().dir.Path(), Data().recordSize);
  const platform::Bytes sdx = platform::ReadFileBytes(Data().dir / "repdata" / "comb.sdx");
  const platform::Bytes cdx = platform::ReadFileBytes(Data().dir / "repdata" / "comb.cdx");
  const std::vector<std::string> prefixes = {"fa", "fmm", "fzz", "fzzz", "asix", "bq"};
  std::size_t found = 0, scanFound = 0;
  TimeBesideScan(
      state,
      [&] {
        scanFound = 0;
        for (const std::string& p : prefixes)
          scanFound += FirstWordWithPrefixByScan(sdx, cdx, Data().recordSize, p) ? 1 : 0;
      },
      [&] {
        found = 0;
        for (const std::string& p : prefixes) found += FirstWordWithPrefix(engine.Index()->Words(), p) ? 1 : 0;
      });
  state.counters["found"] = double(found);
  state.counters["scan_found"] = double(scanFound);
}

BENCHMARK(BM_QuickRecord)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickCompletion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllRepertoriesAnd)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Index<Op::Or>)->Name("BM_IndexOr")->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan<Op::Or>)->Name("BM_ScanOr")->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Index<Op::And>)->Name("BM_IndexAnd")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan<Op::And>)->Name("BM_ScanAnd")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Index<Op::Not>)->Name("BM_IndexNot")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan<Op::Not>)->Name("BM_ScanNot")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexReadHits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanReadHits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
