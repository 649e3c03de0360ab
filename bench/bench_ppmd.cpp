// Package compression on 10 MB made the way the mixed reference input is (text slices, random bytes, record
// tables, zero runs): the PPMd coder at the package's order 6 and 8 MB, and beside it zlib's deflate at level
// 6 on the same data. Each run reports its output size ("bytes_out") and speed; at the end PPMd is given as
// ratios to deflate: output size, compression speed and decompression speed.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "lumetra/patients/PpmdDecoder.h"
#include "lumetra/patients/PpmdEncoder.h"
#include "lumetra/patients/tests/PpmdFixtures.h"

namespace {

using namespace lumetra;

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

BENCHMARK(BM_PpmdCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PpmdDecompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeflateDecompress)->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps each run's speed and output size for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      Result& r = results_[run.benchmark_name()];
      r.seconds = run.GetAdjustedRealTime() / 1e3;  // the benchmarks report milliseconds
      auto out = run.counters.find("bytes_out");
      if (out != run.counters.end()) r.bytesOut = out->second;
    }
  }

  void PrintRatios() const {
    auto get = [this](const char* name) {
      auto it = results_.find(name);
      return it == results_.end() ? Result{} : it->second;
    };
    Result pc = get("BM_PpmdCompress"), pd = get("BM_PpmdDecompress");
    Result dc = get("BM_DeflateCompress"), dd = get("BM_DeflateDecompress");
    if (pc.seconds <= 0 || pd.seconds <= 0 || dc.seconds <= 0 || dd.seconds <= 0) return;
    const double mb = static_cast<double>(kInputSize) / (1 << 20);
    std::cout << "\nPPMd (order 6, 8 MB) against deflate level 6 on " << mb << " MB:\n"
              << "  output size    PPMd " << static_cast<long long>(pc.bytesOut) << " B, deflate "
              << static_cast<long long>(dc.bytesOut) << " B, ratio PPMd/deflate " << pc.bytesOut / dc.bytesOut << "\n"
              << "  compression    PPMd " << mb / pc.seconds << " MB/s, deflate " << mb / dc.seconds
              << " MB/s, ratio PPMd/deflate " << dc.seconds / pc.seconds << "\n"
              << "  decompression  PPMd " << mb / pd.seconds << " MB/s, deflate " << mb / dd.seconds
              << " MB/s, ratio PPMd/deflate " << dd.seconds / pd.seconds << "\n";
  }

 private:
  struct Result {
    double seconds = 0, bytesOut = 0;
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
