#include "tools/sfx/SfxExtractor.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "suite/archive/SfxArchive.h"
#include "platform/base/DataPath.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPatientList = "PatDet.txt";  // every package holds it

// The folder named, as the system resolves it when it exists (a link to a folder is its target).
fs::path ResolvedFolder(const fs::path& folder) {
  fs::path named = folder.has_filename() ? folder : folder.parent_path();
  std::error_code ec;
  fs::path resolved = fs::exists(named, ec) ? fs::canonical(named, ec) : fs::absolute(named, ec);
  if (ec || !resolved.has_filename() || resolved.filename() == "." || resolved.filename() == "..")
    throw std::runtime_error("The package cannot be extracted into " + folder.string() + ".");
  return resolved;
}

// A folder is replaced by the package only when it holds nothing, or an earlier package: the user's other
// files are never swept away with it.
void CheckReplaceable(const fs::path& target) {
  std::error_code ec;
  if (!fs::exists(target, ec)) return;
  if (!fs::is_directory(target, ec)) throw std::runtime_error(target.string() + " is not a folder; nothing was extracted.");
  if (fs::is_empty(target, ec) || fs::exists(target / kPatientList, ec)) return;
  throw std::runtime_error("The folder " + target.string() +
                           " holds files that are not a case package's; nothing was extracted. Choose an empty "
                           "folder or the folder of an earlier package.");
}

// A new folder of the owner's only beside `target`, removed with what it holds unless it was put in place.
class StagingFolder {
 public:
  StagingFolder(const fs::path& target, const char* role) {
    std::string name = (target.parent_path() / ("." + target.filename().string() + role + "XXXXXX")).string();
    if (!::mkdtemp(name.data()))
      throw std::runtime_error("Could not create a folder beside " + target.string() + ": " + std::strerror(errno) +
                               "; nothing was extracted.");
    path_ = name;
  }
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const fs::path& Path() const { return path_; }
  // Gives the folder the target's name; an earlier folder of that name goes only once this one is in its place.
  void PutInPlaceOf(const fs::path& target) {
    std::error_code ec;
    if (!fs::exists(target, ec)) {
      Rename(path_, target);
      path_.clear();
      return;
    }
    StagingFolder earlier(target, ".old.");
    Rename(target, earlier.Path());  // onto the empty folder just made
    try {
      Rename(path_, target);
    } catch (...) {
      fs::rename(earlier.Path(), target, ec);
      if (ec) earlier.path_.clear();  // the earlier package stays under the other name rather than go
      throw;
    }
    path_.clear();
  }

 private:
  static void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
      throw std::runtime_error("Could not put the package in place of " + to.string() + ": " + ec.message() +
                               "; the folder was left as it was.");
  }

  fs::path path_;
};

void WriteEntry(std::string_view package, const SfxDirectoryEntry& entry, const fs::path& folder,
                const fs::path& shownFolder) {
  const fs::path file = folder / entry.name;
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(package.data() + entry.offset, std::streamsize(entry.length));
  out.close();
  if (!out)
    throw std::runtime_error("Could not write " + (shownFolder / entry.name).string() +
                             (errno ? std::string(": ") + std::strerror(errno) : std::string()) + "; " +
                             shownFolder.string() + " was left as it was.");
  const bool program = entry.name.size() > 4 && entry.name.ends_with(".exe");
  std::error_code ec;
  fs::permissions(file,
                  program ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                          : fs::perms::owner_read | fs::perms::owner_write,
                  ec);
}

}  // namespace

std::vector<std::string> ExtractPackage(std::string_view package, const fs::path& folder) {
  const std::vector<SfxDirectoryEntry> entries = ReadSfxDirectory(package);
  for (const SfxDirectoryEntry& entry : entries)
    if (!platform::IsPlainFileName(entry.name))
      throw std::runtime_error("The package holds a file that is not a plain file name: " + entry.name);
  const fs::path target = ResolvedFolder(folder);
  CheckReplaceable(target);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) throw std::runtime_error("Could not create the folder " + target.parent_path().string());

  // The package is written whole into a new folder, which then takes the target's place: the folder holds
  // exactly what the package holds, and a failure leaves an earlier package as it was.
  StagingFolder staging(target, ".new.");
  std::vector<std::string> written;
  for (const SfxDirectoryEntry& entry : entries) {
    WriteEntry(package, entry, staging.Path(), target);
    written.push_back(entry.name);
  }
  staging.PutInPlaceOf(target);
  return written;
}

}  // namespace suite
