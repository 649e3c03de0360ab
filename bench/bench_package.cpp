// Packing one patient of the sample data root as the Pack button does: the patient's case files, the patient
// list, the twelve tables and the stripped viewer joined behind the extractor stub, compressed and copied with
// the restorer into the destination. Beside it, the plain copy of the same files into a folder, which is what
// the package's joining and compression add to. The counter "package_bytes" is the size of Pack.exe.ppm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>

#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace {

namespace fs = std::filesystem;

struct SampleRoot {
  SampleRoot() {
    sampledata::BuildSampleDataRoot(dir / "root", dir / "cfg" / "LumetraD.ini");
    std::error_code ec;
    programs = suite::PackagePrograms::Beside(fs::read_symlink("/proc/self/exe", ec).parent_path());
    if (!fs::is_regular_file(programs.viewer, ec))
      std::cerr << "no stripped viewer at " << programs.viewer << ": build the target BundoraPackaged\n";
    platform::db::Database db =
        platform::db::OpenPatientDatabase(dir / "root", platform::db::OpenMode::ExistingOnly);
    line = suite::PatDetLine(*suite::CNewDAOPatientSet(db).SelectFirst(suite::PatientFilter::ByRegNo(1)));
  }
  platform::TempDir dir;
  suite::PackagePrograms programs;
  std::string line;
};

SampleRoot& Root() {
  static SampleRoot root;
  return root;
}

void BM_PackOnePatient(benchmark::State& state) {
  SampleRoot& r = Root();
  const fs::path destination = r.dir / "dest";
  fs::create_directories(destination);
  for (auto _ : state) {
    suite::CasePackage package(r.dir / "root", r.programs);
    package.AddPatientFiles("1");
    package.AppendPatientLine("Dr. Anselm K. Darrow", r.line);
    package.Build(destination);
    package.Discard();
  }
  state.counters["package_bytes"] = double(fs::file_size(destination / suite::kPackPackageName));
}
BENCHMARK(BM_PackOnePatient)->Unit(benchmark::kMillisecond);

void BM_CopyOnePatientsFiles(benchmark::State& state) {
  SampleRoot& r = Root();
  suite::CasePackage package(r.dir / "root", r.programs);
  package.AddPatientFiles("1");
  package.AppendPatientLine("Dr. Anselm K. Darrow", r.line);
  const fs::path destination = r.dir / "copied";
  for (auto _ : state) {
    fs::remove_all(destination);
    fs::copy(package.TempFolder(), destination);
  }
  package.Discard();
}
BENCHMARK(BM_CopyOnePatientsFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
