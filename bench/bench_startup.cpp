// Start-up table loading on a generated data root of installation size: 6 000 chapter descriptions with
// cross references, 200 materia medica books with 19 999 topics, 5 000 remedy property records, 1 000 book
// descriptions, 20 000 American word pairs and a keynote index of 5 000 remedies. Beside the loaders, the
// plain reading of the same files; beside the keynote look-up from the loaded index, the scan of the index
// file per look-up. "peak_rss_mb" is the process's peak resident memory after the runs. The library browser's
// seven book kinds, each a folder of that size, are loaded (book list, topic list, topic books, letter table)
// beside the plain reading of their files; "load_over_read" is the ratio of the two. The library browser's own
// start-up tables (remedy table with 5 000 property records, remedy relations, book catalogue, word pairs,
// keynote index) are loaded as its start-up loads them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>

#include "folvane/shell/BookIndex.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/FolvaneTables.h"
#include "suite/dataroot/AppLookups.h"
#include "suite/dataroot/AppTables.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace {

constexpr int kChapters = 6000;
constexpr int kBooks = 200;
constexpr int kTopics = 19999;
constexpr int kRemedies = 5000;
constexpr int kCatalogue = 1000;
constexpr int kWordPairs = 20000;

// Names run unpadded from "Rem0" to "Rem4999", so the longest has 7 characters and fits the
// 10-character records built below.
std::string Remedy(int i) { return "Rem" + std::to_string(i); }

// The constructor writes every file under one temporary directory, so a GeneratedRoot is complete
// once built; the benchmarks only read from it.
struct GeneratedRoot {
  platform::TempDir dir;

  // Binary mode keeps the "\r\n" ends and the raw number tables byte for byte. The stream is a
  // temporary, so the file is flushed and closed before the call returns.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = dir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  GeneratedRoot() {
    std::string filedesc, crosdesc, fnamemap, topics, props, catalogue, words, keynotes, drugs, relations;
    platform::ByteWriter drugL, relationEnds;
    for (int c = 0; c < kChapters; ++c) {
      // 60 chapters share a book folder: chapters 0 to 59 go to BOOK0, and chapter 5999 goes to
      // BOOK99.
      std::string file = "ch" + std::to_string(c) + ".new";
      filedesc += file + ":BOOK" + std::to_string(c / 60) + ":Chapter description " + std::to_string(c) + ":" +
                  std::to_string(c) + "\r\n";
      if (c % 3 == 0) crosdesc += file + ":Cross reference of chapter " + std::to_string(c) + "\r\n";
    }
    // The number is the book's last topic, spread evenly by multiplying before dividing: book0
    // gets 19999 / 200 - 1 = 98, and book199 gets 19998, the last topic of all.
    for (int b = 0; b < kBooks; ++b)
      fnamemap += "book" + std::to_string(b) + ".idx:" + std::to_string((b + 1) * kTopics / kBooks - 1) + "\r\n";
    // Topics are dealt out to books in ascending order, from topic 0 in book0 to topic 19998 in
    // book199. Remedies repeat after 5 000 topics, so a remedy has topics in several books.
    for (int t = 0; t < kTopics; ++t)
      topics += "book" + std::to_string(t * kBooks / kTopics) + ":" + Remedy(t % kRemedies) + " officinalis - " +
                Remedy(t % kRemedies) + ":" + std::to_string(t) + ":" + std::to_string(t * 40) + ":" +
                std::to_string(t % kRemedies) + "\r\n";
    // One pass fills all the per-remedy tables, so position r means the same remedy in each of
    // them.
    for (int r = 0; r < kRemedies; ++r) {
      props += Remedy(r) + "*Remedium numero " + std::to_string(r) + "*Plant*Polychrest*Ranunculaceae*$*$*$\r\n";
      keynotes += Remedy(r) + ":" + std::to_string(r * 300) + ":" + std::to_string(300) + "\r\n";
      std::string record = Remedy(r);
      // Records are joined without a separator, so the fixed width is what places remedy r at byte
      // r * 10: Rem3 starts at byte 30.
      record.resize(10, ' ');
      drugs += record;
      drugL.U32(std::uint32_t(r));
      // Each remedy points to the next one, and the modulo sends the last, Rem4999, back to Rem0.
      relations += "Related to " + Remedy((r + 1) % kRemedies) + "\r\n";
      // Must follow the append, because it stores where the record ends. "Related to Rem1" with
      // its line end is 17 bytes, so the first two entries are 17 and 34.
      relationEnds.U32(std::uint32_t(relations.size()));
    }
    // The catalogue and the word pairs end their lines with a bare "\n", unlike the other text
    // tables.
    for (int k = 0; k < kCatalogue; ++k)
      catalogue += "code" + std::to_string(k) + ":Book title " + std::to_string(k) + ":Author:Materia Medica\n";
    for (int w = 0; w < kWordPairs; ++w) words += "colour" + std::to_string(w) + ":color" + std::to_string(w) + "\n";
    Write("repdata/filedesc.txt", filedesc);
    Write("repdata/crosdesc.txt", crosdesc);
    Write("matmed/fnamemap.txt", fnamemap);
    Write("matmed/filedesc.txt", topics);
    Write("matmed/FullProp.txt", props);
    Write("matmed/fullnameNew.txt", catalogue);
    Write("Crosref/AmxEng.txt", words);
    Write("datfile/keynote.idx", keynotes);
    Write("datfile/drug.dat", drugs);
    // Built from iterators because the numbers contain zero bytes, at which a C string would end.
    Write("datfile/drugl.dat", std::string(drugL.Data().begin(), drugL.Data().end()));
    Write("datfile/drgrel.sym", drugs);
    Write("datfile/drgrel.ndx", std::string(relationEnds.Data().begin(), relationEnds.Data().end()));
    Write("datfile/drgrel.dat", relations);
    // Each kind gets the same book list and topic list as "matmed", so the kinds cost the same to
    // load.
    for (std::size_t k = 0; k < folvane::kBookKindCount; ++k) {
      Write(KindFolder(k) + "/fnamemap.txt", fnamemap);
      Write(KindFolder(k) + "/filedesc.txt", topics);
      Write(KindFolder(k) + "/comb.cdx", std::string(folvane::kLetterCount * 4, '\0'));
    }
  }

  static std::string KindFolder(std::size_t kind) { return "kind" + std::to_string(kind); }
};

// Generated by the first caller and then shared by all benchmarks of the process.
GeneratedRoot& Root() {
  static GeneratedRoot root;
  return root;
}

// Linux gives ru_maxrss in kilobytes, so 204800 is reported as 200. The peak never falls during a
// process, so it also holds the generation of the data and any benchmark run earlier.
void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_LoadStartupTables(benchmark::State& state) {
  const auto& root = Root().dir.Path();
  for (auto _ : state) {
    // The tables are declared inside the loop so that every iteration fills empty ones; freeing
    // them is part of the measured time.
    suite::RepFileDescMap descs;
    std::vector<suite::RepFileDesc> cross;
    suite::LoadRepertoryDescriptions(root, descs, cross);
    std::vector<suite::FullPropEntry> props;
    suite::LoadFullProp(root / "matmed", props);
    suite::MatMedTables matmed;
    suite::LoadMatMedBookNames(root / "matmed", matmed);
    std::vector<suite::RemedyFullName> names;
    suite::LoadRemedyFullNames(root, names);
    std::vector<suite::AmericanWordPair> words;
    suite::LoadAmericanWords(root, words);
    benchmark::DoNotOptimize(descs.size() + props.size() + matmed.topics.size() + names.size() + words.size());
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_LoadStartupTables)->Unit(benchmark::kMillisecond);

// Baseline: only reading the same files, without parsing them.
void BM_ReadStartupFilesOnly(benchmark::State& state) {
  const auto& root = Root().dir.Path();
  // Keep this list in step with the files read by the loaders in BM_LoadStartupTables, or the two
  // times no longer compare.
  const char* files[] = {"repdata/filedesc.txt", "repdata/crosdesc.txt",   "matmed/FullProp.txt", "matmed/fnamemap.txt",
                         "matmed/filedesc.txt",  "matmed/fullnameNew.txt", "Crosref/AmxEng.txt"};
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const char* f : files) bytes += platform::ReadFileBytes(root / f).size();
    benchmark::DoNotOptimize(bytes);
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_ReadStartupFilesOnly)->Unit(benchmark::kMillisecond);

double ReadKindFilesSeconds() {
  const auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  // Folder and file name are joined as strings first: the names begin with "/", and appending such
  // a name to a path would replace the root.
  for (std::size_t k = 0; k < folvane::kBookKindCount; ++k)
    for (const char* f : {"/fnamemap.txt", "/filedesc.txt", "/comb.cdx"})
      bytes += platform::ReadFileBytes(Root().dir / (GeneratedRoot::KindFolder(k) + f)).size();
  benchmark::DoNotOptimize(bytes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadSevenBookKinds(benchmark::State& state) {
  double read = 0;
  // The mean of three readings, taken before the loop and so outside the benchmark's own reported
  // time.
  for (int i = 0; i < 3; ++i) read += ReadKindFilesSeconds() / 3;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (std::size_t k = 0; k < folvane::kBookKindCount; ++k) {
      folvane::BookIndex index;
      std::vector<std::string> messages;
      folvane::LoadBookIndex(Root().dir / GeneratedRoot::KindFolder(k), index, messages);
      benchmark::DoNotOptimize(index.tables.topics.size() + messages.size());
    }
  }
  // The clock covers the whole loop, so it is divided by the iterations to compare with one
  // reading of all kinds: 0.10 s per load over 0.02 s per read gives 5.
  const double load =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["load_over_read"] = load / read;
  ReportPeakMemory(state);
}
BENCHMARK(BM_LoadSevenBookKinds)->Unit(benchmark::kMillisecond);

void BM_LoadFolvaneTables(benchmark::State& state) {
  const auto& root = Root().dir.Path();
  for (auto _ : state) {
    folvane::FolvaneTables tables;
    // The operands of + may be evaluated in any order, so these three loaders must not depend on
    // one another.
    std::size_t messages = tables.LoadDrugRelationIndex(root).size() + tables.LoadBookFullNames(root).size() +
                           tables.LoadCrossRefWords(root).size();
    tables.LoadKeynotes(root);
    benchmark::DoNotOptimize(messages + tables.m_bookFullNames.size() + tables.m_crossRefWords.size());
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_LoadFolvaneTables)->Unit(benchmark::kMillisecond);

// Baseline: only reading the seven kinds' index files.
void BM_ReadSevenKindsFilesOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadKindFilesSeconds());
}
BENCHMARK(BM_ReadSevenKindsFilesOnly)->Unit(benchmark::kMillisecond);

void BM_KeynoteLookupFromIndex(benchmark::State& state) {
  // Loaded once before the loop, so an iteration pays only for building the name and finding it.
  auto index = suite::KeynoteIndex::Load(Root().dir.Path());
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(index->Find(Remedy(i++ % kRemedies)));
}
BENCHMARK(BM_KeynoteLookupFromIndex);

// Baseline: reading and scanning the index file for every look-up.
void BM_KeynoteLookupByScan(benchmark::State& state) {
  auto path = Root().dir / "datfile" / "keynote.idx";
  int i = 0;
  for (auto _ : state) {
    std::string text = platform::ReadFileText(path);
    // The line break ties the match to the start of a line and the colon ends the name, so "Rem1"
    // does not stop at "Rem10".
    std::string key = "\n" + Remedy(i++ % kRemedies) + ":";
    benchmark::DoNotOptimize(text.find(key));
  }
}
BENCHMARK(BM_KeynoteLookupByScan);

}  // namespace

BENCHMARK_MAIN();
