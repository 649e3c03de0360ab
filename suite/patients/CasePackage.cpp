#include "suite/patients/CasePackage.h"

#include <algorithm>
#include <system_error>

#include "suite/patients/PackageFiles.h"
#include "suite/patients/PpmdFile.h"
#include "suite/patients/SfxArchive.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kPackageOrder = 6;
constexpr unsigned kPackageMemoryMb = 8;

// Copies `from` over `to` through a temporary file beside it, so `to` is either the old or the new file.
void CopyReplacing(const fs::path& from, const fs::path& to) {
  const fs::path part = to.parent_path() / (to.filename().string() + ".part");
  std::error_code ec;
  fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, to, ec);
  if (ec) {
    fs::remove(part, ec);
    throw PackageError("Could not copy " + from.string() + " to " + to.string());
  }
}

void NeedFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw PackageError("The file " + path.string() + " was not found.");
}

}  // namespace

PackagePrograms PackagePrograms::Beside(const fs::path& programFolder) {
  return {programFolder / "Bundora", programFolder / "Pack", programFolder / "UnPack"};
}

const std::vector<std::string>& PackageTables() {
  static const std::vector<std::string> tables = {"datfile\\Animals.dat",  "datfile\\Anmlcode.dat",
                                                  "datfile\\Drug.dat",     "datfile\\Drugl.dat",
                                                  "datfile\\Fulldrug.txt", "Lanth.txt",
                                                  "datfile\\Minerals.dat", "datfile\\Minrcode.dat",
                                                  "Othergrp.txt",          "Period.txt",
                                                  "datfile\\Plants.dat",   "datfile\\Plcode.dat"};
  return tables;
}

CasePackage::CasePackage(fs::path dataRoot, PackagePrograms programs)
    : root_(std::move(dataRoot)), programs_(std::move(programs)), temp_(root_ / kPackageTempFolder) {}

fs::path CasePackage::PatientFile(std::string_view regno, const char* extension) const {
  const std::string name = std::string(regno) + extension;
  if (!platform::IsPlainFileName(name)) throw PackageError("Invalid registration number " + std::string(regno));
  return platform::ResolveDataPath(root_, "Patdata\\" + name);
}

void CasePackage::AddPatientFiles(std::string_view regno) {
  std::vector<std::pair<fs::path, std::string>> copies;  // source, name in the package
  for (const char* extension : {".cas", ".rsy"}) {
    const fs::path file = PatientFile(regno, extension);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) copies.emplace_back(file, std::string(regno) + extension);
  }
  for (const std::string& table : PackageTables()) {
    const fs::path file = platform::ResolveDataPath(root_, table);
    NeedFile(file);
    copies.emplace_back(file, table.substr(table.find_last_of('\\') + 1));
  }
  for (const fs::path& program : {programs_.stub, programs_.restorer}) NeedFile(program);
  std::error_code ec;
  if (fs::is_regular_file(programs_.viewer, ec)) copies.emplace_back(programs_.viewer, kPackViewerName);

  fs::create_directories(temp_, ec);
  if (ec) throw PackageError("Could not create the folder " + temp_.string());
  for (const auto& [from, name] : copies) CopyReplacing(from, temp_ / name);
}

void CasePackage::AppendPatientLine(std::string_view physician, std::string_view line) {
  const fs::path list = temp_ / kPatDetFile;
  std::string text;
  std::error_code ec;
  try {
    if (fs::exists(list, ec)) text = platform::ReadFileText(list);
    platform::AtomicWriteFile(list, AppendPatDet(std::move(text), physician, line), 0600);
  } catch (const platform::IoError&) {
    throw PackageError("Could not write " + list.string());
  }
}

void CasePackage::WriteFollowUps(std::string_view regno, std::string_view text) {
  if (text.empty()) return;
  const std::string name = std::string(regno) + ".flw";
  if (!platform::IsPlainFileName(name)) throw PackageError("Invalid registration number " + std::string(regno));
  try {
    platform::AtomicWriteFile(temp_ / name, text, 0600);
  } catch (const platform::IoError&) {
    throw PackageError("Could not write " + (temp_ / name).string());
  }
}

void CasePackage::Build(const fs::path& destination) {
  const fs::path archive = temp_ / kPackArchiveName;
  const fs::path package = temp_ / kPackPackageName;
  std::error_code ec;
  fs::remove(archive, ec);
  fs::remove(package, ec);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(temp_, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.size() > kSfxMaxFiles)
    throw PackageError("A package holds at most " + std::to_string(kSfxMaxFiles) + " files.");
  CSfxArchive sfx;
  for (const fs::path& file : files)
    if (!sfx.AddFile(file)) throw PackageError("Could not read " + file.string());
  if (sfx.CreateFromStub(programs_.stub, archive) != kSfxCreated)
    throw PackageError("Could not write " + archive.string());
  fs::permissions(archive, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);

  try {
    PpmdCompressJob job;
    job.inputPath = archive.string();
    job.outputPath = package.string();
    job.order = kPackageOrder;
    job.memoryMb = kPackageMemoryMb;
    CompressFilePPMd(job);
  } catch (const PpmdFileError& e) {
    throw PackageError(e.what());
  }
  CopyReplacing(package, destination / kPackPackageName);
  CopyReplacing(programs_.restorer, destination / kPackRestorerName);
  fs::remove(archive, ec);
  fs::remove(package, ec);
}

void CasePackage::Discard() {
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

}  // namespace suite
