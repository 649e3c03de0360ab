// The case package's files: "Pack.exe.ppm" restored the way UnPack restores it (the container and the PPMd
// stream), "Pack.exe" extracted the way its extractor does (the archive's trailer), and the lists packed with
// it, "PatDet.txt" and "<regno>.flw".
#include "bundora/shell/FollowupPage.h"
#include "bundora/shell/PackedPatients.h"
#include "fuzz/FuzzTarget.h"
#include "suite/patients/PackageFiles.h"
#include "tools/sfx/SfxExtractor.h"
#include "tools/unpack/PackageRestorer.h"

LUMETRA_FUZZ_TARGET(ppm_package) {
  const auto folder = fuzz::FreshScratchFolder();
  fuzz::WriteFile(folder / "Pack.exe.ppm", fuzz::AsText(input));
  fuzz::Answered([&] { suite::RestorePackage(folder / "Pack.exe.ppm", folder); });
}

LUMETRA_FUZZ_TARGET(sfx_archive) {
  const auto folder = fuzz::FreshScratchFolder() / "out";
  std::filesystem::create_directories(folder);
  fuzz::Answered([&] { suite::ExtractPackage(fuzz::AsText(input), folder); });
}

LUMETRA_FUZZ_TARGET(package_lists) {
  const auto parts = fuzz::SplitParts(input, 2);
  bundora::ReadPackedPatients(parts[0]);
  bundora::WritePackedFollowupHtml(suite::ParseFollowUpFile(parts[1]));
}
