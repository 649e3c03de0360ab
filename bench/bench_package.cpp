// Packing one patient as the Pack button does: the patient's case files, the patient list, the twelve tables and
// the stripped viewer joined behind the extractor stub, compressed and copied with the restorer into the
// destination; with the coder's model memory taken as the programs take it, and beside it as the tests take it.
// Beside them, the plain copy of the same files into a folder, which is what joining and compressing add to. The
// counter "package_bytes" is the size of Pack.exe.ppm, "viewer_bytes" that of the viewer carried.
//
// The viewer is the stripped copy the build puts beside the benchmark (target BundoraPackaged, built with the
// rest by `make bench`); LUMETRA_PACKAGE_VIEWER names another. The data root is generated: tables and case files
// of the sizes a real installation has, which the viewer outweighs many times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "suite/archive/PpmdSubAllocator.h"
#include "suite/patients/CasePackage.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Text-like bytes: words from a small vocabulary, so that the tables compress as real ones do.
std::string Text(std::size_t size, unsigned seed) {
  static const char* words[] = {"Aconitum ", "napellus ", "worse ", "night ", "fear ", "anxiety ", "12:", "3;",
                                "Mind ",     "Head ",     "pain ",  "better ", "cold ", "Ars ",     "Bell ", "\r\n"};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += words[random() % 16];
  text.resize(size);
  return text;
}

struct PackageRoot {
  PackageRoot() {
    const fs::path root = dir / "root";
    unsigned seed = 1;
    for (const std::string& table : suite::PackageTables()) {
      std::string relative = table;
      if (auto cut = relative.find('\\'); cut != std::string::npos) relative[cut] = '/';
      fs::create_directories((root / relative).parent_path());
      platform::AtomicWriteFile(root / relative, Text(64 << 10, seed++));
    }
    fs::create_directories(root / "Patdata");
    platform::AtomicWriteFile(root / "Patdata" / "1.rsy", Text(8 << 10, 100));
    platform::AtomicWriteFile(root / "Patdata" / "1.cas", Text(4 << 10, 101));
    std::error_code ec;
    programs = suite::PackagePrograms::Beside(fs::read_symlink("/proc/self/exe", ec).parent_path());
    if (const char* viewer = std::getenv("LUMETRA_PACKAGE_VIEWER")) programs.viewer = viewer;
  }
  platform::TempDir dir;
  suite::PackagePrograms programs;
};

PackageRoot& Root() {
  static PackageRoot root;
  return root;
}

// The package being gathered with patient 1 in it; false (the run skipped) without the viewer.
bool Gather(benchmark::State& state, suite::CasePackage& package) {
  std::error_code ec;
  if (!fs::is_regular_file(Root().programs.viewer, ec)) {
    state.SkipWithError("no stripped viewer: build the target BundoraPackaged or set LUMETRA_PACKAGE_VIEWER");
    return false;
  }
  package.AddPatientFiles("1");
  package.AppendPatientLine("Dr. Anselm K. Darrow", "1:Mr. Sample Patient:40/00:01/01/2020");
  return true;
}

// The coder's model memory as the programs take it (filled at once) and, beside it, as tests that pack thousands
// of small packages take it (each page on first touch).
template <suite::PpmdSubAllocator::Memory memory>
void BM_PackOnePatient(benchmark::State& state) {
  suite::PpmdSubAllocator::SetMemory(memory);
  PackageRoot& r = Root();
  const fs::path destination = r.dir / "dest";
  fs::create_directories(destination);
  for (auto _ : state) {
    suite::CasePackage package(r.dir / "root", r.programs);
    if (!Gather(state, package)) return;
    package.Build(destination);
    package.Discard();
  }
  state.counters["package_bytes"] = double(fs::file_size(destination / suite::kPackPackageName));
  state.counters["viewer_bytes"] = double(fs::file_size(r.programs.viewer));
  suite::PpmdSubAllocator::SetMemory(suite::PpmdSubAllocator::Memory::Filled);
}
BENCHMARK(BM_PackOnePatient<suite::PpmdSubAllocator::Memory::Filled>)
    ->Name("BM_PackOnePatient")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackOnePatient<suite::PpmdSubAllocator::Memory::OnFirstTouch>)
    ->Name("BM_PackOnePatient_ModelMemoryOnFirstTouch")
    ->Unit(benchmark::kMillisecond);

void BM_CopyOnePatientsFiles(benchmark::State& state) {
  PackageRoot& r = Root();
  suite::CasePackage package(r.dir / "root", r.programs);
  if (!Gather(state, package)) return;
  const fs::path copied = r.dir / "copied";
  for (auto _ : state) {
    fs::remove_all(copied);
    fs::copy(package.TempFolder(), copied);
  }
  package.Discard();
}
BENCHMARK(BM_CopyOnePatientsFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
