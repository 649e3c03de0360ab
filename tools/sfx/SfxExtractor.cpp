#include "tools/sfx/SfxExtractor.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "suite/archive/SfxArchive.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/Text.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

// The folder named, as the system resolves it (a link to a folder is its target); a missing one is created, the
// owner's only.
fs::path PreparedFolder(const fs::path& folder) {
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  std::error_code ec;
  const bool exists = fs::exists(named, ec);
  const fs::path resolved = exists ? fs::canonical(named, ec) : fs::absolute(named, ec);
  if (ec || !resolved.has_filename() || resolved.filename() == "." || resolved.filename() == "..")
    throw std::runtime_error("The package cannot be extracted into " + folder.string() + ".");
  if (exists) {
    if (!fs::is_directory(resolved, ec))
      throw std::runtime_error(folder.string() + " is not a folder; nothing was extracted.");
    return resolved;
  }
  fs::create_directories(resolved.parent_path(), ec);
  const std::string why = ec ? ec.message() : ::mkdir(resolved.c_str(), 0700) != 0 ? std::strerror(errno) : "";
  if (!why.empty())
    throw std::runtime_error("Could not create the folder " + folder.string() + ": " + why + "; nothing was extracted.");
  return resolved;
}

// A package file takes the place only of a file of the earlier package: anything else of that name is the user's.
void CheckNoneOfTheUsers(const std::vector<SfxDirectoryEntry>& entries, const std::set<std::string>& earlier,
                         const fs::path& folder, const fs::path& shown) {
  for (const SfxDirectoryEntry& entry : entries) {
    std::error_code ec;
    if (earlier.contains(entry.name) || !fs::exists(fs::symlink_status(folder / entry.name, ec))) continue;
    throw std::runtime_error("The folder " + shown.string() + " holds " + entry.name +
                             ", which is not a file of a case package; nothing was extracted. Choose an empty folder "
                             "or the folder of an earlier package.");
  }
}

// A folder that holds the patient database, or a data root (whose patient folder holds it).
bool HoldsPatientDatabase(const fs::path& folder) {
  std::error_code ec;
  for (const char* database : {"Patdata.db", "Patdata\\Patdata.db"})
    if (fs::exists(platform::ResolveDataPath(folder, database), ec)) return true;
  return false;
}

// The practice's own patient data is never a package's folder: its database, or case files that no package's list
// names (those of the practice's patients, which a package would take for its own or remove later).
void CheckNotPracticeData(const std::set<std::string>& earlier, const fs::path& folder, const fs::path& shown) {
  std::error_code ec;
  std::string found;
  if (HoldsPatientDatabase(folder)) found = "the patient database";
  for (fs::directory_iterator it(folder, ec), end; found.empty() && !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string extension = platform::AsciiLowerCopy(it->path().extension().string());
    if ((extension == ".cas" || extension == ".rsy" || extension == ".flw") && !earlier.contains(name))
      found = "the case file " + name;
  }
  if (!found.empty())
    throw std::runtime_error("The folder " + shown.string() + " holds the practice's own patient data (" + found +
                             "); nothing was extracted. Choose an empty folder or the folder of an earlier package.");
}

// No folder inside the practice's data takes a package either (its media, reports, backups); `folder` as the system
// resolves it.
void CheckNotInsidePracticeData(const fs::path& folder, const fs::path& shown) {
  for (fs::path above = folder.parent_path(); above.has_relative_path(); above = above.parent_path())
    if (HoldsPatientDatabase(above))
      throw std::runtime_error("The folder " + shown.string() + " is inside the practice's own patient data (" +
                               above.string() + "); nothing was extracted. Choose an empty folder or the folder of "
                               "an earlier package.");
}

}  // namespace

fs::path PrepareFolderBeside(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno != EEXIST) return folder;  // ExtractPackage tells a failure
  if (const std::string why = platform::NotOwnFolderReason(folder); !why.empty())
    throw std::runtime_error("The package cannot be extracted into " + folder.string() + ": " + why +
                             "; nothing was extracted.");
  return folder;
}

std::vector<std::string> ExtractPackage(std::string_view package, const fs::path& folder,
                                        const ExtractionObserver& observe) {
  const std::vector<SfxDirectoryEntry> entries = ReadSfxDirectory(package);
  for (const SfxDirectoryEntry& entry : entries)
    if (!platform::IsPlainFileName(entry.name))
      throw std::runtime_error("The package holds a file that is not a plain file name: " + entry.name);
  std::error_code ec;
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  CheckNotInsidePracticeData(fs::weakly_canonical(fs::absolute(named, ec), ec), folder);  // before it is made
  const fs::path target = PreparedFolder(folder);

  PackageFolderUpdate update(target, observe);
  const std::set<std::string> earlier = update.EarlierPackageFiles();
  CheckNoneOfTheUsers(entries, earlier, target, folder);
  CheckNotPracticeData(earlier, target, folder);
  std::vector<std::string> written;
  for (const SfxDirectoryEntry& entry : entries) {
    const bool program = entry.name.size() > 4 && entry.name.ends_with(".exe");
    update.Add(entry.name, package.substr(entry.offset, entry.length), program);
    written.push_back(entry.name);
  }
  update.Commit(earlier);
  return written;
}

}  // namespace suite
