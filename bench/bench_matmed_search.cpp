// Materia medica search over a generated library of realistic size (30 books, 15,000 topics, about 100 MB of
// text) through the word index, each query beside a plain scan of the book text that finds the same hits. The
// counter "scan_ratio" is the scan's time over the index's time per query; "hits" must equal "scan_hits". The
// Ln queries run on word pairs of growing frequency (counter "postings": the entries of both rows in all
// windows), so the cost per posting can be compared across sizes. Reading the excerpts of 1,000 hits is
// compared with opening the book files for each hit. The library browser's run of a search request (every book,
// half of the topics chosen, a grade word joined by Ln) is measured the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/MatIndexBuilder.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MatWords.h"
#include "suite/materiamedica/MmSearchTerms.h"
#include "suite/materiamedica/TopicCipher.h"
#include "suite/materiamedica/tests/MatQueryProtocol.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;
using suite::testing::MatOp;
using suite::testing::MatQuery;

constexpr int kBooks = 30;
constexpr int kTopicsPerBook = 500;  // 15,000 topics
constexpr int kSections = 8;
constexpr int kLinesPerSection = 10;
constexpr int kWordsPerLine = 12;
const char* const kSectionNames[kSections] = {"#Mind",        "#Head", "#Stomach", "#Abdomen",
                                              "#Extremities", "#Skin", "#Sleep",   "#Generalities"};

// Marker words and their chance per word; "open air" stands as a phrase in one line of 30.
struct Marker {
  const char* word;
  double chance;
};
const Marker kMarkers[] = {{"rarus", 1.0 / 20000},   {"commonis", 1.0 / 50},  {"alphaone", 1.0 / 2000},
                           {"betaone", 1.0 / 2000},  {"alphatwo", 1.0 / 400}, {"betatwo", 1.0 / 400},
                           {"alphathree", 1.0 / 80}, {"betathree", 1.0 / 80}};

std::string FillerWord(int n) {
  std::string w = "f";
  for (int i = 0; i < 4; ++i, n /= 26) w += char('a' + n % 26);
  return w;
}

struct Library {
  platform::TempDir dir;
  MatSearchSetup setup;

  Library() {
    std::mt19937 rng(4646);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> filler(0, 2999);
    std::vector<BookSource> books;
    for (int b = 0; b < kBooks; ++b) {
      BookSource book{"Book" + std::to_string(b), {}};
      for (int t = 0; t < kTopicsPerBook; ++t) {
        std::string text = "$REMEDY " + std::to_string(b * kTopicsPerBook + t) + "]\r\n+A generated topic.\r\n";
        for (const char* section : kSectionNames) {
          text += std::string(section) + "\r\n";
          for (int l = 0; l < kLinesPerSection; ++l) {
            for (int w = 0; w < kWordsPerLine; ++w) {
              std::string word = FillerWord(filler(rng));
              for (const Marker& m : kMarkers)
                if (unit(rng) < m.chance) word = m.word;
              text += word + (w + 1 < kWordsPerLine ? " " : "");
            }
            if (unit(rng) < 1.0 / 30) text += " in the open air";
            text += ".\r\n";
          }
        }
        book.topics.push_back({"Remedy " + std::to_string(t), "R", t, std::move(text)});
      }
      books.push_back(std::move(book));
    }
    WriteMatMedBooks(dir.Path(), books);
    int recordSize = MatIndexBuilder::Build(dir.Path()).recordSize;
    setup =
        MatSearchSetup{dir.Path(), recordSize, {ReadMatMedBookList(dir.Path()), ReadMatMedTopicList(dir.Path())}, {}};
  }
};

const Library& Data() {
  static Library data;
  return data;
}

// The plain way: every book's text unscrambled and cut into topics, lines and words, and the query's rule
// applied to the words of each topic the filter takes (every topic without one). Returns the number of distinct
// (topic, line) hits.
std::size_t ScanQuery(const MatQuery& q, const std::function<bool(int topic)>& takes = {}) {
  const auto& tables = Data().setup.tables;
  const std::set<std::string> left(q.left.begin(), q.left.end()), right(q.right.begin(), q.right.end());
  struct Word {
    int line, unit, position;
  };
  std::size_t hits = 0;
  for (const MatMedBookName& book : tables.books) {
    platform::Bytes matBytes = platform::ReadFileBytes(Data().dir / (book.name + ".mat"));
    std::string text(matBytes.begin(), matBytes.end());
    Decrypt(text);
    platform::Bytes ndxBytes = platform::ReadFileBytes(Data().dir / (book.name + ".ndx"));
    platform::ByteReader ndx(ndxBytes);
    std::vector<std::uint32_t> lineStarts;
    while (!ndx.AtEnd()) lineStarts.push_back(ndx.U32());
    std::vector<std::pair<int, std::uint32_t>> topics;  // number, first line entry
    for (const auto& [number, topic] : tables.topics)
      if (topic.book == book.name) topics.emplace_back(number, topic.indexPosition / 4);
    for (std::size_t t = 0; t < topics.size(); ++t) {
      if (takes && !takes(topics[t].first)) continue;
      std::size_t first = topics[t].second, end = t + 1 < topics.size() ? topics[t + 1].second : lineStarts.size();
      std::vector<Word> a, b;
      int unitLine = 0;
      for (std::size_t k = first; k < end; ++k) {
        std::size_t from = lineStarts[k], to = k + 1 < lineStarts.size() ? lineStarts[k + 1] : text.size();
        std::string_view line = std::string_view(text).substr(from, to - from);
        int lineNo = int(k - first);
        if (!line.empty() && line[0] == '#') unitLine = lineNo;
        std::vector<std::string> words = SplitMatWords(line, SIZE_MAX, true);
        for (int p = 0; p < int(words.size()); ++p) {
          if (left.count(words[std::size_t(p)])) a.push_back({lineNo, unitLine, p});
          if (right.count(words[std::size_t(p)])) b.push_back({lineNo, unitLine, p});
        }
      }
      std::set<int> lines;
      for (const Word& x : a) {
        if (q.op == MatOp::None) lines.insert(x.line);
        for (const Word& y : b) {
          bool sameLine = x.line == y.line;
          if ((q.op == MatOp::Adj && sameLine && std::abs(x.position - y.position) == 1) ||
              (q.op == MatOp::Ln && sameLine))
            lines.insert(y.line);
          if (q.op == MatOp::Rem) lines.insert(0);
        }
      }
      hits += lines.size();
    }
  }
  return hits;
}

// The scan's time and hits for a query, measured once.
std::pair<double, std::size_t> ScanOnce(const MatQuery& q) {
  static std::map<std::string, std::pair<double, std::size_t>> done;
  std::string key = q.left[0] + "/" + std::to_string(int(q.op)) + "/" + (q.right.empty() ? "" : q.right[0]);
  auto it = done.find(key);
  if (it != done.end()) return it->second;
  auto start = std::chrono::steady_clock::now();
  std::size_t hits = ScanQuery(q);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return done[key] = {seconds, hits};
}

// Runs the query through the index; returns the seconds per query.
double RunIndex(benchmark::State& state, const MatQuery& q) {
  CMatSrCls engine(Data().setup);
  auto [scanSeconds, scanHits] = ScanOnce(q);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(suite::testing::RunMatQuery(engine, q));
  double perQuery =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["hits"] = engine.HitCount();
  state.counters["scan_hits"] = double(scanHits);
  state.counters["scan_ratio"] = scanSeconds / perQuery;
  return perQuery;
}

void BM_RareWord(benchmark::State& state) { RunIndex(state, {{"rarus"}}); }
void BM_CommonWord(benchmark::State& state) { RunIndex(state, {{"commonis"}}); }
void BM_Or(benchmark::State& state) { RunIndex(state, {{"alphatwo", "betatwo"}}); }
void BM_Adj(benchmark::State& state) { RunIndex(state, {{"open"}, MatOp::Adj, {"air"}}); }
void BM_Rem(benchmark::State& state) { RunIndex(state, {{"rarus"}, MatOp::Rem, {"commonis"}}); }

// Ln on pairs of growing frequency; "postings" counts the entries both rows read over all books and windows.
void BM_Ln(benchmark::State& state) {
  static const char* const kTiers[][2] = {
      {"alphaone", "betaone"}, {"alphatwo", "betatwo"}, {"alphathree", "betathree"}};
  const auto& tier = kTiers[state.range(0)];
  MatQuery q{{tier[0]}, MatOp::Ln, {tier[1]}};
  const double perQuery = RunIndex(state, q);
  std::size_t postings = 0;
  const auto& books = Data().setup.tables.books;
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (const char* w : tier) {
      CMatSrCls engine(Data().setup);
      engine.LookupWord(0, w);
      int count = 0;
      engine.FindWordPostings(w, 1, 0, count, books[b].name + ".idx", int(b));
      postings += std::size_t(count);
      for (int window = 1; window < 10; ++window) {
        engine.NextTopicWindow();
        postings += std::size_t(engine.ReadPostingsNextWindow(0, 1, books[b].name + ".idx", int(b)));
      }
    }
  }
  state.counters["postings"] = double(postings);
  state.counters["ns_per_posting"] = perQuery * 1e9 / double(std::max<std::size_t>(postings, 1));
}

// The excerpts of 1,000 hits: through the engine's open book files, and by opening the book files per hit.
void BM_Excerpts(benchmark::State& state) {
  CMatSrCls engine(Data().setup);
  suite::testing::RunMatQuery(engine, {{"commonis"}});
  const int n = std::min(1000, engine.HitCount());
  std::vector<std::string> words;
  for (auto _ : state) {
    std::string book, title, section;
    int unit = 0, cache = -1, index = 0;
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(engine.ReadMatText(words, book, title, section, i, unit, cache, index));
  }
  state.counters["hits"] = n;
}
void BM_ExcerptsOpeningFiles(benchmark::State& state) {
  CMatSrCls engine(Data().setup);
  suite::testing::RunMatQuery(engine, {{"commonis"}});
  const int n = std::min(1000, engine.HitCount());
  const auto& topics = Data().setup.tables.topics;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const MatPosting& hit = engine.Hit(i);
      const MatMedTopic& topic = topics.at(hit.topic);
      TopicRange line = ReadTopicRange(Data().dir.Path(), topic.book, topic.indexPosition + 4 * hit.line, std::nullopt);
      std::string text;
      ReadTopicText(Data().dir.Path(), topic.book + ".mat", line.start, std::min(line.end, line.start + 3000), 3000,
                    [&](const TopicPiece& p) { text += p.text; });
      benchmark::DoNotOptimize(SplitMatWords(text, 60, false));
    }
  }
  state.counters["hits"] = n;
}

// Folvane's run: "alphatwo" with the grade word "commonis" on its line, over every book, in the odd topics only.
void BM_FolvaneRun(benchmark::State& state) {
  MatSearchSetup setup = Data().setup;
  for (auto& [number, topic] : setup.tables.topics) topic.chosen = number % 2 == 1;
  CMatSrCls engine(setup);
  MmSearchRequest request;
  request.words = {"alphatwo"};
  request.expansions = {{}};
  request.grade = "commonis";
  request.filterMode = 0;
  for (const MatMedBookName& book : setup.tables.books) {
    request.bookNumbers.push_back(int(request.bookFiles.size()));
    request.bookFiles.push_back(book.name + ".idx");
  }
  const auto scanStart = std::chrono::steady_clock::now();
  const std::size_t scanHits = ScanQuery({{"alphatwo"}, MatOp::Ln, {"commonis"}}, [](int t) { return t % 2 == 1; });
  const double scanSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - scanStart).count();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(RunMmRequest(engine, request));
  const double perQuery =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["books"] = double(request.bookFiles.size());
  state.counters["hits"] = engine.HitCount();
  state.counters["scan_hits"] = double(scanHits);
  state.counters["scan_ratio"] = scanSeconds / perQuery;
}

BENCHMARK(BM_RareWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Or)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adj)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ln)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Excerpts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExcerptsOpeningFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FolvaneRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
