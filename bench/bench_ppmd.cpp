// Package compression on 10 MB made the way the mixed reference input is (text slices, random bytes, record
// tables, zero runs): the PPMd coder at the package's order 6 and 8 MB, and beside it zlib's deflate at level
// 6 on the same data. Each run reports its output size ("bytes_out") and speed; at the end PPMd is given as
// ratios to deflate: output size, compression speed and decompression speed. When the 7z command is installed,
// the public reference coder of the same variant codes the same data with the same order and memory in a child
// process; its CPU time (counter "cpu_ms") is compared with the CPU time of this coder, which is steadier than
// wall time on a busy machine. Without 7z those runs are skipped.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "suite/archive/PpmdDecoder.h"
#include "suite/archive/PpmdEncoder.h"
#include "suite/archive/tests/PpmdFixtures.h"
#include "platform/base/TempDir.h"

namespace {

using namespace suite;

constexpr std::size_t kInputSize = 10u << 20;

const std::string& Input() {
  static const std::string input = ppmdtest::MixedInput(ppmdtest::Fixture("text50k.in"), kInputSize);
  return input;
}

PpmdModel& Model() {
  static PpmdModel model(6, 8u << 20);
  return model;
}

std::string PpmdCompress(const std::string& data) {
  std::istringstream in(data);
  std::ostringstream out;
  PpmdEncoder(Model(), out).EncodeAll(in);
  return out.str();
}

std::string DeflateCompress(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 6);
  out.resize(size);
  return out;
}

void Report(benchmark::State& state, std::size_t bytesOut) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInputSize));
  state.counters["bytes_out"] = static_cast<double>(bytesOut);
}

void BM_PpmdCompress(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) size = PpmdCompress(Input()).size();
  Report(state, size);
}

void BM_PpmdDecompress(benchmark::State& state) {
  const std::string packed = PpmdCompress(Input());
  for (auto _ : state) {
    std::istringstream in(packed);
    std::ostringstream out;
    PpmdDecoder(Model(), in).DecodeAll(out);
    benchmark::DoNotOptimize(out.str().size());
  }
  Report(state, packed.size());
}

void BM_DeflateCompress(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) size = DeflateCompress(Input()).size();
  Report(state, size);
}

void BM_DeflateDecompress(benchmark::State& state) {
  const std::string packed = DeflateCompress(Input());
  std::string out(kInputSize, '\0');
  for (auto _ : state) {
    uLongf size = out.size();
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
               packed.size());
    benchmark::DoNotOptimize(size);
  }
  Report(state, packed.size());
}

// ---- The reference coder, run as the 7z command on files in a temporary folder.

bool HaveReference() { return std::system("command -v 7z >/dev/null 2>&1") == 0; }

double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `command` once per iteration, timing it by the wall clock and counting its CPU time.
void TimeCommand(benchmark::State& state, const std::string& command) {
  double cpu = 0;
  for (auto _ : state) {
    const double cpuBefore = ChildCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the 7z command failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    cpu += ChildCpuSeconds() - cpuBefore;
  }
  state.counters["cpu_ms"] = 1e3 * cpu / double(state.iterations());
}

struct ReferenceFiles {
  ReferenceFiles() {
    ppmdtest::WriteAll(input(), Input());
    std::filesystem::remove(packed());
  }
  std::filesystem::path input() const { return dir.Path() / "input.bin"; }
  std::filesystem::path packed() const { return dir.Path() / "input.7z"; }
  std::string Pack() const {
    return "7z a -bd -bso0 -bsp0 -m0=PPMd:o=6:mem=8m -mmt=1 '" + packed().string() + "' '" + input().string() + "'";
  }
  platform::TempDir dir;
};

void BM_ReferenceCompress(benchmark::State& state) {
  if (!HaveReference()) return state.SkipWithError("7z is not installed");
  ReferenceFiles files;
  const std::string command = "rm -f '" + files.packed().string() + "' && " + files.Pack();
  TimeCommand(state, command);
  Report(state, std::filesystem::exists(files.packed()) ? std::filesystem::file_size(files.packed()) : 0);
}

void BM_ReferenceDecompress(benchmark::State& state) {
  if (!HaveReference()) return state.SkipWithError("7z is not installed");
  ReferenceFiles files;
  if (std::system(files.Pack().c_str()) != 0) return state.SkipWithError("the 7z command failed");
  TimeCommand(state, "7z e -so -bd '" + files.packed().string() + "' >/dev/null");
  Report(state, std::filesystem::file_size(files.packed()));
}

BENCHMARK(BM_PpmdCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PpmdDecompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateDecompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceCompress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ReferenceDecompress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Prints the usual table and keeps each run's speed and output size for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      Result& r = results_[run.run_name.function_name];
      r.seconds = run.GetAdjustedRealTime() / 1e3;  // the benchmarks report milliseconds
      r.cpuSeconds = run.GetAdjustedCPUTime() / 1e3;
      auto out = run.counters.find("bytes_out");
      if (out != run.counters.end()) r.bytesOut = out->second;
      auto cpu = run.counters.find("cpu_ms");
      if (cpu != run.counters.end()) r.cpuSeconds = cpu->second / 1e3;
    }
  }

  void PrintRatios() const {
    auto get = [this](const char* name) {
      auto it = results_.find(name);
      return it == results_.end() ? Result{} : it->second;
    };
    Result pc = get("BM_PpmdCompress"), pd = get("BM_PpmdDecompress");
    Result dc = get("BM_DeflateCompress"), dd = get("BM_DeflateDecompress");
    Result rc = get("BM_ReferenceCompress"), rd = get("BM_ReferenceDecompress");
    if (pc.seconds <= 0 || pd.seconds <= 0) return;
    const double mb = static_cast<double>(kInputSize) / (1 << 20);
    if (dc.seconds > 0 && dd.seconds > 0)
      std::cout << "\nPPMd (order 6, 8 MB) against deflate level 6 on " << mb << " MB:\n"
                << "  output size    PPMd " << static_cast<long long>(pc.bytesOut) << " B, deflate "
                << static_cast<long long>(dc.bytesOut) << " B, ratio PPMd/deflate " << pc.bytesOut / dc.bytesOut << "\n"
                << "  compression    PPMd " << mb / pc.seconds << " MB/s, deflate " << mb / dc.seconds
                << " MB/s, ratio PPMd/deflate " << dc.seconds / pc.seconds << "\n"
                << "  decompression  PPMd " << mb / pd.seconds << " MB/s, deflate " << mb / dd.seconds
                << " MB/s, ratio PPMd/deflate " << dd.seconds / pd.seconds << "\n";
    if (rc.cpuSeconds <= 0 || rd.cpuSeconds <= 0) return;
    std::cout << "PPMd against the reference coder (CPU time):\n"
              << "  output size    " << static_cast<long long>(pc.bytesOut) << " B against "
              << static_cast<long long>(rc.bytesOut) << " B in the reference's archive\n"
              << "  compression    " << mb / pc.cpuSeconds << " MB/s against " << mb / rc.cpuSeconds
              << " MB/s, speed ratio " << rc.cpuSeconds / pc.cpuSeconds << "\n"
              << "  decompression  " << mb / pd.cpuSeconds << " MB/s against " << mb / rd.cpuSeconds
              << " MB/s, speed ratio " << rd.cpuSeconds / pd.cpuSeconds << "\n";
  }

 private:
  struct Result {
    double seconds = 0, cpuSeconds = 0, bytesOut = 0;
  };
  std::map<std::string, Result> results_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
