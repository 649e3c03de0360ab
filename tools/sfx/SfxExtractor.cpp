#include "tools/sfx/SfxExtractor.h"

#include <fstream>
#include <stdexcept>

#include "suite/archive/SfxArchive.h"
#include "platform/base/DataPath.h"

namespace suite {

namespace fs = std::filesystem;

std::vector<std::string> ExtractPackage(std::string_view package, const fs::path& folder) {
  const std::vector<SfxDirectoryEntry> entries = ReadSfxDirectory(package);
  for (const SfxDirectoryEntry& entry : entries)
    if (!platform::IsPlainFileName(entry.name))
      throw std::runtime_error("The package holds a file that is not a plain file name: " + entry.name);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("Could not create the folder " + folder.string());

  std::vector<std::string> written;
  for (const SfxDirectoryEntry& entry : entries) {
    const fs::path target = folder / entry.name;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(package.data() + entry.offset, std::streamsize(entry.length));
    out.close();
    if (!out) throw std::runtime_error("Could not write " + target.string());
    const bool program = entry.name.size() > 4 && entry.name.ends_with(".exe");
    fs::permissions(target,
                    program ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                            : fs::perms::owner_read | fs::perms::owner_write,
                    ec);
    written.push_back(entry.name);
  }
  return written;
}

}  // namespace suite
