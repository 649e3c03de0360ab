/*
 * Writes the files archived in a package into one folder, or refuses with a std::runtime_error
 * worded for the user. The folder is first turned into a HeldFolder, either from a name the user
 * gave or by making one beside the package. ExtractPackage then reads the directory, compares the
 * folder with the earlier package's file list, and only after these checks hands the entries to a
 * PackageFolderUpdate, which Commit finishes.
 */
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

// A package file takes the place only of a file of the earlier package: anything else of that name is the user's.
void CheckNoneOfTheUsers(const std::vector<SfxDirectoryEntry>& entries, const std::set<std::string>& earlier,
                         const fs::path& folder, const fs::path& shown) {
  for (const SfxDirectoryEntry& entry : entries) {
    std::error_code ec;
    // symlink_status looks at the name itself and not at its target, so a link that leads nowhere
    // still counts as something of the user's.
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
  // A database found above skips the scan, and the first unlisted case file ends it. With only
  // 1.cas in the earlier list, 1.cas passes and 7.CAS refuses, since the extension is compared in
  // lower case.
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
  // Starts at the parent, since CheckNotPracticeData looks at the folder itself. For /a/b/c it
  // tries /a/b and /a, then stops at /, which is its own parent and would keep the loop running.
  for (fs::path above = folder.parent_path(); above.has_relative_path(); above = above.parent_path())
    if (HoldsPatientDatabase(above))
      throw std::runtime_error("The folder " + shown.string() + " is inside the practice's own patient data (" +
                               above.string() + "); nothing was extracted. Choose an empty folder or the folder of "
                               "an earlier package.");
}

// The entries of the package, each a plain file name; before anything is made or written.
std::vector<SfxDirectoryEntry> PlainEntries(std::string_view package) {
  std::vector<SfxDirectoryEntry> entries = ReadSfxDirectory(package);
  for (const SfxDirectoryEntry& entry : entries)
    if (!platform::IsPlainFileName(entry.name))
      throw std::runtime_error("The package holds a file that is not a plain file name: " + entry.name);
  return entries;
}

platform::HeldFolder Held(const fs::path& folder, const fs::path& shown) {
  platform::HeldFolder held(folder);
  if (!held.IsOpen())
    throw std::runtime_error("The package cannot be extracted into " + shown.string() + ": " + held.OpenError() +
                             "; nothing was extracted.");
  return held;
}

std::runtime_error NotCreated(const fs::path& folder, const std::string& why) {
  return std::runtime_error("Could not create the folder " + folder.string() + ": " + why + "; nothing was extracted.");
}

}  // namespace

platform::HeldFolder OpenChosenFolder(const fs::path& folder) {
  // A trailing slash leaves no last name, so /x/pack/ becomes /x/pack. The parent of / is / again,
  // which the check below refuses.
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  std::error_code ec;
  CheckNotInsidePracticeData(fs::weakly_canonical(fs::absolute(named, ec), ec), folder);  // before it is made
  const bool exists = fs::exists(named, ec);
  // canonical needs a path that exists; a missing one is only made absolute, which keeps a last
  // "." or ".." for the next check to refuse.
  const fs::path resolved = exists ? fs::canonical(named, ec) : fs::absolute(named, ec);
  if (ec || !resolved.has_filename() || resolved.filename() == "." || resolved.filename() == "..")
    throw std::runtime_error("The package cannot be extracted into " + folder.string() + ".");
  if (exists && !fs::is_directory(resolved, ec))
    throw std::runtime_error(folder.string() + " is not a folder; nothing was extracted.");
  if (!exists) {
    fs::create_directories(resolved.parent_path(), ec);
    if (ec) throw NotCreated(folder, ec.message());
    // Only this last folder is given mode 0700; missing parents get the default mode. EEXIST is no
    // failure, as the name may have been taken since the exists test, and Held then opens it or
    // throws.
    if (::mkdir(resolved.c_str(), 0700) != 0 && errno != EEXIST) throw NotCreated(folder, std::strerror(errno));
  }
  return Held(resolved, folder);
}

platform::HeldFolder PrepareFolderBeside(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw NotCreated(folder, std::strerror(errno));
  platform::HeldFolder held = Held(folder, folder);
  // Asked of the folder already opened, not of its name, so the answer holds for the folder the
  // files go into.
  if (const std::string why = held.NotOwnReason(); !why.empty())
    throw std::runtime_error("The package cannot be extracted into " + folder.string() + ": " + why +
                             "; nothing was extracted.");
  return held;
}

std::vector<std::string> ExtractPackage(std::string_view package, const fs::path& folder,
                                        const ExtractionObserver& observe) {
  // Called for its exceptions alone: OpenChosenFolder may create the folder, so a damaged package
  // has to be refused first.
  PlainEntries(package);
  return ExtractPackage(package, OpenChosenFolder(folder), folder, observe);
}

std::vector<std::string> ExtractPackage(std::string_view package, const platform::HeldFolder& folder,
                                        const fs::path& shown, const ExtractionObserver& observe) {
  const std::vector<SfxDirectoryEntry> entries = PlainEntries(package);
  // Needed here too, because PrepareFolderBeside does not make this check.
  CheckNotInsidePracticeData(folder.Where(), shown);
  const fs::path target = folder.Path();
  PackageFolderUpdate update(target, observe, shown);
  // Read before the two checks below, which use it to tell the earlier package's files from the
  // user's.
  const std::set<std::string> earlier = update.EarlierPackageFiles();
  CheckNoneOfTheUsers(entries, earlier, target, shown);
  CheckNotPracticeData(earlier, target, shown);
  std::vector<std::string> written;
  for (const SfxDirectoryEntry& entry : entries) {
    // a.exe counts as a program, but a bare .exe (4 characters) or A.EXE does not.
    const bool program = entry.name.size() > 4 && entry.name.ends_with(".exe");
    // Offsets count from the start of the whole archive, stub included, so the package must be the
    // complete file.
    update.Add(entry.name, package.substr(entry.offset, entry.length), program);
    written.push_back(entry.name);
  }
  update.Commit(earlier);
  return written;
}

}  // namespace suite
