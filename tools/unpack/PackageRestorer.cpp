#include "tools/unpack/PackageRestorer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/base/SharedFiles.h"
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

// A new, empty file of the owner's only beside `target`, written through the descriptor that made it (never
// opened again by its name, where another account could have put a link), removed again unless it is kept.
class PartialFile {
 public:
  explicit PartialFile(const fs::path& target) {
    std::string name = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw PpmdFileError("Couldn't open file <" + target.string() + ">!");
    path_ = name;
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | std::ios::binary);
    out_.rdbuf(buffer_.get());
  }
  ~PartialFile() {
    buffer_.reset();
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  std::ostream& Out() { return out_; }
  // Gives the file the target's name; the restored program may be run by its owner. False when it could not be
  // written whole.
  bool KeepAs(const fs::path& target) {
    out_.flush();
    const int fd = buffer_->fd();
    const bool written = out_.good() && ::fchmod(fd, 0700) == 0 && ::fsync(fd) == 0;
    buffer_.reset();  // closes it
    if (!written || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  fs::path path_;
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
  std::ostream out_{nullptr};
};

// The package, read through the one open that looked at it (platform::OpenSharedFile).
class PackageInput {
 public:
  explicit PackageInput(const fs::path& package) {
    const int fd = platform::OpenSharedFile(package, O_RDONLY);
    if (fd < 0) {
      const int error = errno;
      if (error == ENOENT) throw PpmdFileError("Couldn't open file <" + package.string() + ">!");
      throw PpmdFileError("Couldn't open file <" + package.string() + ">: " + platform::SharedFileRefusal(error) +
                          "; nothing was restored.");
    }
    struct stat st {};
    size_ = ::fstat(fd, &st) == 0 && st.st_size > 0 ? std::uintmax_t(st.st_size) : 1;
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary);
    in_.rdbuf(buffer_.get());
  }

  std::istream& In() { return in_; }
  std::uintmax_t Size() const { return size_; }

 private:
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;  // closes the descriptor
  std::istream in_{nullptr};
  std::uintmax_t size_ = 1;
};

}  // namespace

fs::path RestorePackage(const fs::path& package, const fs::path& folder, const std::function<void(int)>& progress) {
  // A package extraction that was interrupted here is finished first.
  FinishInterruptedExtractionIfFree(folder);
  PackageInput input(package);
  std::istream& in = input.In();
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
  try {
    const std::uintmax_t size = input.Size();
    PpmdDecoder::Progress read;
    if (progress)
      read = [&](std::uint64_t) {
        const std::streamoff at = in.tellg();
        if (at >= 0) progress(int(100 * std::min<std::uintmax_t>(std::uintmax_t(at), size) / size));
      };
    PpmdDecoder(*model, in).DecodeAll(partial.Out(), read);
  } catch (const PpmdStreamError&) {
    throw Damaged(package);
  }
  if (!partial.KeepAs(target)) throw PpmdFileError("Couldn't write file <" + target.string() + ">!");
  return target;
}

bool ParseRestoreArguments(const std::vector<std::string>& args, const fs::path& ownFolder, RestoreRequest& request) {
  if (args.size() > 2) return false;
  request.package = args.empty() ? ownFolder / kPackageName : fs::path(args[0]);
  request.folder = args.size() == 2 ? fs::path(args[1]) : ownFolder;
  return true;
}

}  // namespace suite
