#pragma once
// The case package being gathered for the portable viewer: a folder of its own in the data root,
// "tempLumetra.XXXXXX" (the owner's only, held locked by the package as long as it is open, so two windows packing
// at once never share one), collects the packed patients' case files, the patient list, the remedy and kingdom
// tables and the viewer; Build joins them behind the extractor stub into "Pack.exe", compresses that into "Pack.exe.ppm" and
// puts it with the restorer "UnPack.exe" into the chosen folder.
//
// Every step is checked: a missing table or program or a failed copy, write or compression throws PackageError
// naming the file, and the destination keeps the package it held before (files reach it by rename). The viewer
// alone may be missing (a build without it): the package then goes without it.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "suite/archive/PackageList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/FileLock.h"
#include "platform/base/OwnFolders.h"

namespace suite {

// The gathering folders' names begin with it.
inline constexpr const char* kPackageTempFolder = "tempLumetra";
inline constexpr const char* kPackArchiveName = "Pack.exe";
inline constexpr const char* kPackPackageName = "Pack.exe.ppm";
inline constexpr const char* kPackRestorerName = "UnPack.exe";

// The package's own gathering folder went while it was open.
inline constexpr const char* kGatheringFolderLost =
    "The patient data being packed was removed from the data folder by another program, so the package could not "
    "be finished. The package was ended; pack the patients again.";
// A destination that is not a folder of the user's own; the reason and the folder follow.
inline constexpr const char* kForeignPackageFolder = "The package cannot be put in this folder, ";
inline constexpr const char* kNoPatientList = "The package lists no patient; nothing was packed.";
// Follows the word that a patient gathered earlier is no longer in the patient database.
inline constexpr const char* kDroppedFromPackage = "\nHe was taken out of the package.";

class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A build stopped by its caller; the destination keeps what it held.
class PackageCancelled : public PackageError {
 public:
  PackageCancelled() : PackageError("The package was not made.") {}
};

// How a build reports: `report` hears how far it is (0 to 100) with the step it is at; a true `stopRequested`
// ends it with PackageCancelled, up to the moment the package goes to the destination. Both may be empty; both
// are called on the thread that builds.
struct PackageProgress {
  std::function<void(int percent, const std::string& step)> report;
  std::function<bool()> stopRequested;
};

// The suite's programs a package carries.
struct PackagePrograms {
  std::filesystem::path viewer, stub, restorer;
  // The programs as built beside the running program: the viewer's stripped copy "package/Bundora" (the
  // program the user runs keeps its debug information), "Pack" and "UnPack".
  static PackagePrograms Beside(const std::filesystem::path& programFolder);
};

class CasePackage {
 public:
  CasePackage(std::filesystem::path dataRoot, PackagePrograms programs);
  // Discards what the package gathered.
  ~CasePackage();
  CasePackage(const CasePackage&) = delete;
  CasePackage& operator=(const CasePackage&) = delete;

  // The package's folder; empty until the first file is gathered and again after Discard.
  const std::filesystem::path& TempFolder() const { return temp_; }

  // Creates the package's folder when it has none and copies the patient's ".cas" and ".rsy" when they
  // exist, then the tables and the viewer when it is there. Every table and the stub and restorer are checked
  // before anything is copied. A patient packed before loses what his earlier press gathered.
  void AddPatientFiles(std::string_view regno);
  // Appends the patient's line to "PatDet.txt", in place of his earlier line; a new list begins with the
  // physician's name.
  void AppendPatientLine(std::string_view physician, std::string_view line);
  // Writes "<regno>.flw" when `text` is not empty.
  void WriteFollowUps(std::string_view regno, std::string_view text);
  // Builds the package of every file in the temporary folder into `destination`: "Pack.exe.ppm" (owner-only,
  // as it holds patient cases) and "UnPack.exe". A destination that is not a folder of the user's own (a link,
  // another account's folder) and a package without its patient list are refused. The destination is opened when
  // the build starts and both files go into the folder opened, whatever is put at its name meanwhile.
  void Build(const std::filesystem::path& destination, const PackageProgress& progress = {});
  // The "Pack.exe.ppm" the last Build put in its destination.
  const platform::FileIdentity& BuiltPackage() const { return built_; }
  // The patients of the package so far, one "regno name" each, as "PatDet.txt" lists them.
  std::vector<std::string> Patients() const;
  // The registration numbers of the package's patients, in the order "PatDet.txt" lists them.
  std::vector<std::string> PatientNumbers() const;
  // Takes the patient out of the package: his case files, his follow-ups and his line of "PatDet.txt".
  void DropPatient(std::string_view regno);
  // Deletes the package's folder with everything in it; the next file gathered starts a new folder.
  void Discard();

 private:
  // The package's folder, created when it has none.
  const std::filesystem::path& Folder();
  // Throws PackageError (kGatheringFolderLost) when the folder is no longer the one made, and lets it go.
  void CheckGatheringFolder();
  std::filesystem::path PatientFile(std::string_view regno, const char* extension) const;
  // Removes the patient's case files (.cas, .rsy, .flw) from the package's folder.
  void RemovePatientCopies(std::string_view regno) const;
  void BuildArchive(const std::filesystem::path& archive, const PackageProgress& progress) const;
  void CompressArchive(const std::filesystem::path& archive, const std::filesystem::path& package,
                       const PackageProgress& progress) const;

  std::filesystem::path root_;
  PackagePrograms programs_;
  std::filesystem::path temp_;
  platform::FileIdentity tempIdentity_;
  platform::FileIdentity built_;
  std::unique_ptr<platform::FolderLock> hold_;  // held as long as temp_ exists
};

// The folder `destination` names, opened once (platform::HeldFolder). Throws PackageError (kForeignPackageFolder
// and why) when it is not a folder of the user's own: a link, another account's folder, no folder. Another account
// could take the package or plant links there.
platform::HeldFolder HoldPackageDestination(const std::filesystem::path& destination);
// The same look, for a dialog that asks before it builds.
void CheckPackageDestination(const std::filesystem::path& destination);

// Deletes the gathering folders of the data root that no open package holds: what packages left when their
// program was killed.
void DiscardGatheredPackage(const std::filesystem::path& dataRoot);

}  // namespace suite
