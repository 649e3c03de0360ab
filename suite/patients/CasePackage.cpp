/*
 * Gathers patients' files in a locked temporary folder and turns them into one compressed package
 * in a folder the user chose. AddPatientFiles, AppendPatientLine and WriteFollowUps fill the
 * folder, in which Build needs at least the patient list; Build then joins, compresses and copies
 * out. The folder's path, its identity and its lock (temp_, tempIdentity_, hold_) are set together
 * in Folder and describe one folder; the gathering steps and Build compare the identity before
 * they use the path. Failures of the file and compression helpers are turned into PackageError.
 */
#include "suite/patients/CasePackage.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "suite/patients/PackageFiles.h"
#include "suite/archive/PpmdFile.h"
#include "suite/archive/SfxArchive.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kPackageOrder = 6;
constexpr unsigned kPackageMemoryMb = 8;

// Copies `from` over `to` through a new file of ours beside it (platform::CopyReplacing), so `to` is either the
// old or the new file and nothing planted at a name there is written through. `shown` names to's folder.
platform::FileIdentity CopyInto(const fs::path& from, const fs::path& to, unsigned mode, const fs::path& shown) {
  try {
    return platform::CopyReplacing(from, to, mode);
  } catch (const platform::IoError& e) {
    throw PackageError("Could not copy " + from.string() + " to " + shown.string() + " (" + e.what() + ").");
  }
}


// A file whose state cannot be read counts as missing too, since the error code is not looked at.
void NeedFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw PackageError("The file " + path.string() + " was not found.");
}

}  // namespace

PackagePrograms PackagePrograms::Beside(const fs::path& programFolder) {
  return {programFolder / "package" / "Bundora", programFolder / "Pack", programFolder / "UnPack"};
}

CasePackage::CasePackage(fs::path dataRoot, PackagePrograms programs)
    : root_(std::move(dataRoot)), programs_(std::move(programs)) {}

CasePackage::~CasePackage() { Discard(); }

// A new folder of the owner's only, held from its start: a start of another program clears only the folders no
// one holds, so one that was cleared before it was held is made again.
const fs::path& CasePackage::Folder() {
  // With a folder already held the loop does not run and that folder is returned. Otherwise each
  // try makes a fresh name, and the members are set only once the lock is held and the folder
  // still exists.
  for (int attempt = 0; !hold_ && attempt < 3; ++attempt) {
    // mkdtemp replaces the six X's inside this string, so `name` is the real path afterwards.
    std::string name = (root_ / (std::string(kPackageTempFolder) + ".XXXXXX")).string();
    if (!::mkdtemp(name.data()))
      throw PackageError("Could not create a folder in " + root_.string() + ": " + std::strerror(errno));
    auto hold = std::make_unique<platform::FolderLock>(name, platform::FolderLock::Mode::ExclusiveIfFree);
    std::error_code ec;
    if (hold->Held() && fs::exists(name, ec)) {
      temp_ = name;
      tempIdentity_ = platform::IdentityOf(temp_);
      hold_ = std::move(hold);
    }
  }
  if (!hold_) throw PackageError("Could not create a folder in " + root_.string());
  return temp_;
}

// The package's folder went while the package was open (removed by hand or by another program): nothing more is
// gathered into whatever now has its name.
void CasePackage::CheckGatheringFolder() {
  // An empty path means nothing has been gathered yet, which is no error. After a loss the path
  // and the lock are let go before the throw, so the next gathering call starts a new folder
  // instead of failing again.
  if (temp_.empty() || platform::IdentityOf(temp_) == tempIdentity_) return;
  temp_.clear();
  hold_.reset();
  throw PackageError(kGatheringFolderLost);
}

fs::path CasePackage::PatientFile(std::string_view regno, const char* extension) const {
  const std::string name = std::string(regno) + extension;
  // The number becomes part of a path, so the whole name is checked before it is joined to a
  // folder.
  if (!platform::IsPlainFileName(name)) throw PackageError("Invalid registration number " + std::string(regno));
  return platform::ResolveDataPath(root_, "Patdata\\" + name);
}

void CasePackage::RemovePatientCopies(std::string_view regno) const {
  std::error_code ec;
  for (const char* extension : {".cas", ".rsy", ".flw"}) {
    const std::string name = std::string(regno) + extension;
    if (!platform::IsPlainFileName(name)) throw PackageError("Invalid registration number " + std::string(regno));
    fs::remove(temp_ / name, ec);
  }
}

void CasePackage::AddPatientFiles(std::string_view regno) {
  // Sources are only collected at first. A missing table or program thus throws before a folder is
  // made or the patient's earlier copies are removed.
  std::vector<std::pair<fs::path, std::string>> copies;  // source, name in the package
  for (const char* extension : {".cas", ".rsy"}) {
    const fs::path file = PatientFile(regno, extension);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) copies.emplace_back(file, std::string(regno) + extension);
  }
  for (const std::string& table : PackageTables()) {
    const fs::path file = platform::ResolveDataPath(root_, table);
    NeedFile(file);
    // Keeps what follows the last backslash. A table name without one is kept whole, because npos
    // + 1 wraps to 0.
    copies.emplace_back(file, table.substr(table.find_last_of('\\') + 1));
  }
  // These two are not gathered; Build reads them from their own place. Testing them here tells the
  // user before he has packed anything.
  for (const fs::path& program : {programs_.stub, programs_.restorer}) NeedFile(program);
  std::error_code ec;
  if (fs::is_regular_file(programs_.viewer, ec)) copies.emplace_back(programs_.viewer, kPackViewerName);

  // Has to come before Folder, which returns the old path as long as the lock is held, even if the
  // folder itself is gone.
  CheckGatheringFolder();
  const fs::path& folder = Folder();
  // A patient packed again carries this press's files and answers only: his earlier follow-ups and a case file
  // deleted since go.
  RemovePatientCopies(regno);
  try {
    for (const auto& [from, name] : copies) CopyInto(from, folder / name, name == kPackViewerName ? 0700 : 0600, folder);
  } catch (const PackageError&) {
    CheckGatheringFolder();  // a folder removed meanwhile is told as such
    throw;
  }
}

void CasePackage::AppendPatientLine(std::string_view physician, std::string_view line) {
  CheckGatheringFolder();
  const fs::path list = Folder() / kPatDetFile;
  std::string text;
  std::error_code ec;
  try {
    // A list that does not exist yet leaves `text` empty. The list is rewritten whole each time,
    // so an earlier line of the patient can be replaced.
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
  CheckGatheringFolder();
  const fs::path file = Folder() / name;
  try {
    platform::AtomicWriteFile(file, text, 0600);
  } catch (const platform::IoError&) {
    throw PackageError("Could not write " + file.string());
  }
}

namespace {

void Report(const PackageProgress& progress, int percent, const std::string& step) {
  // The step is reported before the stop is asked for, and the stop leaves by exception, so it
  // also ends a join or compression from inside its progress callback. An empty function must not
  // be called, hence the tests.
  if (progress.report) progress.report(percent, step);
  if (progress.stopRequested && progress.stopRequested()) throw PackageCancelled();
}

}  // namespace

void CasePackage::Build(const fs::path& destination, const PackageProgress& progress) {
  CheckGatheringFolder();
  // Opened once, before the long build: the package goes into the folder looked at now, whatever another account
  // puts at its name meanwhile.
  const platform::HeldFolder held = HoldPackageDestination(destination);
  std::error_code ec;
  // symlink_status does not follow links, so a link under the list's name does not pass for the
  // list.
  if (temp_.empty() || !fs::is_regular_file(fs::symlink_status(temp_ / kPatDetFile, ec)))
    throw PackageError(kNoPatientList);
  const fs::path archive = temp_ / kPackArchiveName;
  const fs::path package = temp_ / kPackPackageName;
  // An earlier build that failed while copying to the destination leaves these two behind.
  // BuildArchive takes every regular file of the folder, so they would end up inside the new
  // package.
  fs::remove(archive, ec);
  fs::remove(package, ec);
  try {
    BuildArchive(archive, progress);
    CompressArchive(archive, package, progress);
    // The last point at which a stop is heeded; the final 100 is reported directly, so a finished
    // package is never told as cancelled.
    Report(progress, 95, "Copying the package");
  } catch (...) {
    fs::remove(archive, ec);
    fs::remove(package, ec);
    // If the folder is gone, this throws its own error in place of the one caught, which would
    // only be a consequence; otherwise the original goes on.
    CheckGatheringFolder();
    throw;
  }
  CheckGatheringFolder();
  built_ = CopyInto(package, held.Path() / kPackPackageName, 0600, destination);  // the patients' cases
  CopyInto(programs_.restorer, held.Path() / kPackRestorerName, 0700, destination);
  fs::remove(archive, ec);
  fs::remove(package, ec);
  if (progress.report) progress.report(100, "Done");
}

// Pack.exe: the stub and every file of the temporary folder; joining takes the first tenth of the build.
void CasePackage::BuildArchive(const fs::path& archive, const PackageProgress& progress) const {
  std::error_code ec;
  std::vector<fs::path> files;
  // The list is complete before the archive is created in the same folder, so the archive never
  // contains itself.
  for (const auto& entry : fs::directory_iterator(temp_, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // A directory is listed in no particular order; sorting gives the same files the same order in
  // each archive.
  std::sort(files.begin(), files.end());
  if (files.size() > kSfxMaxFiles)
    throw PackageError("A package holds at most " + std::to_string(kSfxMaxFiles) + " files.");
  CSfxArchive sfx;
  for (const fs::path& file : files)
    if (!sfx.AddFile(file)) throw PackageError("Could not read " + file.string());
  Report(progress, 0, "Joining the files");
  std::size_t joined = 0;
  // Whole-number percent: with 4 files the reports are 2, 5, 7 and 10.
  const auto joinedOne = [&](const CSfxFileEntry&) { Report(progress, int(10 * ++joined / files.size()), "Joining the files"); };
  if (sfx.CreateFromStub(programs_.stub, archive, joinedOne) != kSfxCreated)
    throw PackageError("Could not write " + archive.string());
  fs::permissions(archive, fs::perms::owner_all, ec);
}

// Pack.exe.ppm; compressing takes the build from a tenth to 95 of 100.
void CasePackage::CompressArchive(const fs::path& archive, const fs::path& package,
                                  const PackageProgress& progress) const {
  std::error_code ec;
  // At least 1, as the progress divides by it. If the size cannot be read, file_size gives the
  // largest value and the progress stays at 10.
  const std::uintmax_t size = std::max<std::uintmax_t>(1, fs::file_size(archive, ec));
  PpmdCompressJob job;
  job.inputPath = archive.string();
  job.outputPath = package.string();
  job.order = kPackageOrder;
  job.memoryMb = kPackageMemoryMb;
  // With a size of 1000 and 500 done this is 10 + 42 = 52. The min keeps it at 95 or below if
  // `done` passes the size.
  job.progress = [&](std::uint64_t done) { Report(progress, int(10 + 85 * std::min<std::uint64_t>(done, size) / size), "Compressing"); };
  try {
    // Only PpmdFileError is translated, so a PackageCancelled thrown by the progress callback
    // keeps its type.
    CompressFilePPMd(job);
  } catch (const PpmdFileError& e) {
    throw PackageError(e.what());
  }
}

std::vector<std::string> CasePackage::Patients() const {
  std::error_code ec;
  const fs::path list = temp_ / kPatDetFile;
  std::vector<std::string> names;
  if (temp_.empty() || !fs::exists(list, ec)) return names;
  try {
    for (const std::string& line : ParsePatDet(platform::ReadFileText(list)).lines)
      names.push_back(PatDetPatientName(line));
  } catch (const platform::IoError&) {
    throw PackageError("Could not read " + list.string());
  }
  return names;
}

std::vector<std::string> CasePackage::PatientNumbers() const {
  std::vector<std::string> numbers;
  // "12 Name" gives "12"; an entry without a space is taken whole.
  for (const std::string& patient : Patients()) numbers.push_back(patient.substr(0, patient.find(' ')));
  return numbers;
}

void CasePackage::DropPatient(std::string_view regno) {
  CheckGatheringFolder();
  if (temp_.empty()) return;
  const fs::path list = temp_ / kPatDetFile;
  std::error_code ec;
  try {
    // The list goes first: if it cannot be written, the patient's files are still there and the
    // two still agree.
    if (fs::exists(list, ec)) platform::AtomicWriteFile(list, RemovePatDet(platform::ReadFileText(list), regno), 0600);
  } catch (const platform::IoError&) {
    throw PackageError("Could not write " + list.string());
  }
  RemovePatientCopies(regno);
}

void CasePackage::Discard() {
  std::error_code ec;
  // The error code form does not throw, which matters because the destructor comes through here.
  // The lock is released only after the deletion, so DiscardGatheredPackage elsewhere leaves the
  // folder alone meanwhile.
  if (!temp_.empty()) fs::remove_all(temp_, ec);
  temp_.clear();
  hold_.reset();
}

platform::HeldFolder HoldPackageDestination(const fs::path& destination) {
  platform::HeldFolder held(destination);
  // An empty reason means the folder is accepted. The open folder is handed to the caller, so what
  // was checked is also what gets written to.
  const std::string why = held.IsOpen() ? held.NotOwnReason() : held.OpenError();
  if (!why.empty()) throw PackageError(kForeignPackageFolder + why + ":\n" + destination.string());
  return held;
}

// The folder is let go again at once; only the exception matters here, and Build does its own
// check later.
void CheckPackageDestination(const fs::path& destination) { HoldPackageDestination(destination); }

void DiscardGatheredPackage(const fs::path& dataRoot) {
  const std::string prefix = std::string(kPackageTempFolder) + ".";
  std::error_code ec;
  // Collected first and deleted afterwards, so the directory is not changed while it is being
  // read.
  std::vector<fs::path> gathered;
  for (fs::directory_iterator it(dataRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code statEc;
    // The prefix includes the dot: "tempLumetra.a1B2c3" matches, "tempLumetraOld" does not. A link
    // to a folder is not followed and so is left alone.
    if ((name == kPackageTempFolder || name.starts_with(prefix)) && fs::is_directory(it->symlink_status(statEc)))
      gathered.push_back(it->path());
  }
  for (const fs::path& folder : gathered) {
    // A lock that cannot be had means a package still has the folder open, and it is skipped.
    // Otherwise the lock is kept through the deletion.
    platform::FolderLock held(folder, platform::FolderLock::Mode::ExclusiveIfFree);
    if (held.Held()) fs::remove_all(folder, ec);
  }
}

}  // namespace suite
