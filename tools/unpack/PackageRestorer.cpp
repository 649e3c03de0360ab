#include "tools/unpack/PackageRestorer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>

#include "suite/archive/PackageFolder.h"
#include "suite/archive/PpmdDecoder.h"
#include "suite/archive/PpmdFile.h"
#include "suite/archive/PpmdRangeDecoder.h"

namespace fs = std::filesystem;

namespace suite {

namespace {

PpmdFileError Damaged(const fs::path& package) {
  return PpmdFileError("The package <" + package.string() + "> is damaged or incomplete; nothing was restored.");
}

// A new, empty file of the owner's only beside `target`, removed again unless it is kept.
class PartialFile {
 public:
  explicit PartialFile(const fs::path& target) {
    std::string name = target.string() + ".XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw PpmdFileError("Couldn't open file <" + target.string() + ">!");
    ::close(fd);
    path_ = name;
  }
  ~PartialFile() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  const fs::path& Path() const { return path_; }
  // Gives the file the target's name; the restored program may be run by its owner.
  void KeepAs(const fs::path& target) {
    ::chmod(path_.c_str(), 0700);
    fs::rename(path_, target);
    path_.clear();
  }

 private:
  fs::path path_;
};

}  // namespace

fs::path RestorePackage(const fs::path& package, const fs::path& folder, const std::function<void(int)>& progress) {
  // A package extraction that was interrupted here is finished first.
  FinishInterruptedExtractionIfFree(folder);
  std::ifstream in(package, std::ios::binary);
  if (!in) throw PpmdFileError("Couldn't open file <" + package.string() + ">!");
  PpmdFileHeader header;
  try {
    header = ReadPpmdHeader(in);
  } catch (const PpmdStreamError&) {
    throw Damaged(package);
  }
  if (header.signature != "PPMD_A")
    throw PpmdFileError("The file <" + package.string() + "> is not a compressed package.");
  if (header.order < PpmdModel::kMinOrder || header.order > PpmdModel::kMaxOrder) throw Damaged(package);

  std::unique_ptr<PpmdModel> model;
  try {
    model = std::make_unique<PpmdModel>(header.order, header.memoryMb << 20);
  } catch (const std::bad_alloc&) {
    throw PpmdFileError("Memory allocation for PPMD failed!");
  }

  const fs::path target = folder / kRestoredName;
  PartialFile partial(target);
  std::ofstream out(partial.Path(), std::ios::binary | std::ios::trunc);
  try {
    std::error_code ec;
    const std::uintmax_t size = std::max<std::uintmax_t>(1, fs::file_size(package, ec));
    PpmdDecoder::Progress read;
    if (progress)
      read = [&](std::uint64_t) {
        const std::streamoff at = in.tellg();
        if (at >= 0) progress(int(100 * std::min<std::uintmax_t>(std::uintmax_t(at), size) / size));
      };
    PpmdDecoder(*model, in).DecodeAll(out, read);
  } catch (const PpmdStreamError&) {
    throw Damaged(package);
  }
  out.close();
  try {
    if (out.fail()) throw fs::filesystem_error("write", std::error_code());
    partial.KeepAs(target);
  } catch (const fs::filesystem_error&) {
    throw PpmdFileError("Couldn't write file <" + target.string() + ">!");
  }
  return target;
}

bool ParseRestoreArguments(const std::vector<std::string>& args, const fs::path& ownFolder, RestoreRequest& request) {
  if (args.size() > 2) return false;
  request.package = args.empty() ? ownFolder / kPackageName : fs::path(args[0]);
  request.folder = args.size() == 2 ? fs::path(args[1]) : ownFolder;
  return true;
}

}  // namespace suite
