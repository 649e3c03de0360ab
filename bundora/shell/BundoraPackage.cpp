/*
 * Keeps the chosen patient, the visit list and the loaded case in step, and tells which files a
 * save would replace. Hold fixes the folder's identity, which FolderUnchanged and PackageFileNamed
 * compare against later. Choose supplies the list that LoadVisit indexes, and what LoadVisit
 * leaves in visitProblem is worded by NotSavedMessage.
 */
#include "bundora/shell/BundoraPackage.h"

#include "suite/archive/PackageList.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace bundora {

void BundoraPackage::Choose(const PackedPatient& chosen, const std::string& physicianLine,
                            std::vector<suite::RsyVisit> list) {
  // Choosing the same number again keeps the loaded case and its date, though the visit list is
  // still replaced.
  if (chosen.regNo != patient.regNo) {
    session.ClearCase();
    visitDate.clear();
    visitRead = false;
    visitProblem.clear();
  }
  patient = chosen;
  physician = physicianLine;
  visits = std::move(list);
}

void BundoraPackage::Hold(const std::filesystem::path& heldFolder) {
  folder = heldFolder;
  folderIdentity = platform::IdentityOf(folder, true);
}

bool BundoraPackage::FolderUnchanged() const { return platform::IdentityOf(folder, true) == folderIdentity; }

PackageVisitLoad BundoraPackage::LoadVisit(std::size_t index) {
  // An index past the end gives a failed load without a message and leaves the case as it was.
  if (index >= visits.size()) return {};
  // Another visit is another case: what was kept for the one before (the repertorisation's clipboards,
  // weights and picks, the chosen remedies) goes with it.
  session.ClearCase();
  const PackageVisitLoad load = LoadPackageVisit(session, folder, patient.regNo, visits[index]);
  visitDate = visits[index].date.Text();
  visitRead = load.ok;
  visitProblem = load.message;
  return load;
}

std::string BundoraPackage::NotSavedMessage() const {
  if (visitProblem.empty()) return "The visit's file is missing from the package; nothing was saved.";
  // "Error in Symptom" becomes "Error in Symptom. Nothing was saved."; a text that ends in a full
  // stop gets only the blank.
  return visitProblem + (visitProblem.ends_with('.') ? " " : ". ") + "Nothing was saved.";
}

std::string PackageFileNamed(const BundoraPackage& package, const std::filesystem::path& path) {
  const std::filesystem::path target = platform::LinkedFileOf(path);
  if (platform::IdentityOf(platform::FolderOf(target), true) != package.folderIdentity) return {};
  std::string list;
  try {
    list = platform::ReadFileText(platform::ResolveDataPath(package.folder, suite::kPatDetFile));
  } catch (const platform::IoError&) {
    // Without its list the package's tables and viewer are still its own.
  }
  const std::string name = target.filename().string();
  for (const std::string& own : suite::PackageOwnFiles(list))
    if (platform::EqualsNoCase(own, name)) return own;
  return {};
}

platform::OwnFileRule PackageFiles(const BundoraPackage& package) {
  // The rule keeps a reference, so the package must outlive it; a folder held later is followed.
  return [&package](const std::filesystem::path& target) {
    return platform::OwnFile{PackageFileNamed(package, target), "the case package"};
  };
}

}  // namespace bundora
