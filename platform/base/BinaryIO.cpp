/*
 * Reads and writes binary data at three levels: little-endian values in memory, bounds-checked
 * reads from an open file, and whole files written or copied. An atomic write resolves links,
 * writes and syncs a temporary file in the target's folder, renames it over the target and syncs
 * the folder, so a reader finds the old content or the new, not a mixture. When a step before the
 * rename or the rename itself fails, the temporary file is unlinked and an exception is thrown.
 * FaultAt checks allow such failures to be staged.
 */
#include "platform/base/BinaryIO.h"

#include "platform/base/FaultPoints.h"

#include "platform/base/FileSet.h"
#include "platform/base/SharedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace platform {

void ByteReader::Need(std::size_t n) const {
  // Compares n with what is left rather than adding it to pos_, a sum that could wrap for a huge
  // n. The readers call this before they move, so a FormatError leaves the position unchanged.
  if (n > Remaining())
    throw FormatError("read of " + std::to_string(n) + " bytes at offset " + std::to_string(pos_) +
                      " runs past the end (" + std::to_string(data_.size()) + " bytes)");
}

void ByteReader::Seek(std::size_t pos) {
  // The end itself is a valid position: with 10 bytes, Seek(10) is accepted and Seek(11) throws.
  if (pos > data_.size())
    throw FormatError("seek to " + std::to_string(pos) + " past the end (" + std::to_string(data_.size()) + ")");
  pos_ = pos;
}

void ByteReader::Skip(std::size_t n) {
  Need(n);
  pos_ += n;
}

std::uint8_t ByteReader::U8() {
  Need(1);
  return data_[pos_++];
}

std::uint16_t ByteReader::U16() {
  Need(2);
  // Low byte first, whatever the byte order of the machine: the bytes 34 12 give 0x1234.
  std::uint16_t v = std::uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::uint32_t ByteReader::U32() {
  Need(4);
  // Each byte is widened to 32 unsigned bits before the shift, since a top byte of 0x80 or more
  // would otherwise be shifted into the sign bit of an int.
  std::uint32_t v = std::uint32_t(data_[pos_]) | (std::uint32_t(data_[pos_ + 1]) << 8) |
                    (std::uint32_t(data_[pos_ + 2]) << 16) | (std::uint32_t(data_[pos_ + 3]) << 24);
  pos_ += 4;
  return v;
}

std::span<const std::uint8_t> ByteReader::Take(std::size_t n) {
  Need(n);
  // The span points into the reader's data without a copy, so it is valid just as long as that
  // data is.
  auto s = data_.subspan(pos_, n);
  pos_ += n;
  return s;
}

std::string ByteReader::Text(std::size_t n) {
  auto s = Take(n);
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

std::string ByteReader::FixedText(std::size_t n) {
  // The position moves by the full n even when the text ends earlier: the field "AB" and two zero
  // bytes, read with n = 4, gives "AB" and skips 4 bytes. Without a zero byte all n are kept.
  std::string s = Text(n);
  auto nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

void ByteWriter::U16(std::uint16_t v) {
  out_.push_back(std::uint8_t(v & 0xFF));
  out_.push_back(std::uint8_t(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

void ByteWriter::FixedText(std::string_view s, std::size_t n) {
  // Writes exactly n bytes: a shorter text is padded with zeros and a longer one is cut. A text of
  // n bytes or more gets no closing zero, which ByteReader::FixedText accepts.
  for (std::size_t i = 0; i < n; ++i) out_.push_back(i < s.size() ? std::uint8_t(s[i]) : 0);
}

void ByteWriter::PatchU32(std::size_t at, std::uint32_t v) {
  // Overwrites bytes already written and does not extend the data: with 10 bytes written, 6 is the
  // last offset accepted.
  if (at + 4 > out_.size()) throw FormatError("patch outside the written data");
  for (int i = 0; i < 4; ++i) out_[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}

namespace {

// Call this before anything else can change errno.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& path) : path_(path) {
  fd_ = OpenPlainFile(path);
  if (fd_ < 0) throw IoError("cannot open " + path.string() + ": " + SharedFileRefusal(errno));
  struct stat st {};
  // A constructor that throws gets no destructor call, so the descriptor is closed by hand here.
  if (::fstat(fd_, &st) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw IoError(ErrnoText("cannot stat", path));
  }
  size_ = std::uint64_t(st.st_size);
}

// The source is left with -1, so its destructor closes nothing and a ReadAt on it throws.
FileReader::FileReader(FileReader&& o) noexcept : fd_(o.fd_), size_(o.size_), path_(std::move(o.path_)) { o.fd_ = -1; }

FileReader& FileReader::operator=(FileReader&& o) noexcept {
  // Without this test a self-move would close the descriptor and then lose it.
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    size_ = o.size_;
    path_ = std::move(o.path_);
    o.fd_ = -1;
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

void FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (fd_ < 0) throw IoError("file not open");
  // The offset is tested first so that the subtraction cannot go below zero, and no sum is formed
  // that could wrap. In a file of 100 bytes, a read at 90 may ask for at most 10.
  if (offset > size_ || into.size() > size_ - offset)
    throw FormatError("read of " + std::to_string(into.size()) + " bytes at " + std::to_string(offset) +
                      " runs past the end of " + path_.string());
  std::size_t done = 0;
  while (done < into.size()) {
    // pread takes its own offset and leaves the file position alone, so reads do not depend on
    // each other's order.
    ssize_t n = ::pread(fd_, into.data() + done, into.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 means the file has become shorter since its size was taken at opening; without
    // this exit the loop would not end.
    if (n <= 0) throw FormatError("short read in " + path_.string());
    done += std::size_t(n);
  }
}

Bytes FileReader::ReadAt(std::uint64_t offset, std::size_t n) const {
  Bytes b(n);
  ReadAt(offset, std::span<std::uint8_t>(b));
  return b;
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
  FileReader r(path);
  return r.ReadAt(0, std::size_t(r.Size()));
}

std::string ReadFileText(const std::filesystem::path& path) {
  Bytes b = ReadFileBytes(path);
  return std::string(b.begin(), b.end());
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as "a.dat" has no parent path, and an empty folder name could not be opened,
  // so the current folder is named as ".".
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

namespace {

// Writes all of `data` to `fd`; false with errno set on failure.
bool WriteAll(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    if (FaultAt(FaultKind::Write)) return false;
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // A write interrupted by a signal before it transferred anything is repeated; a partial write
    // moves done forward and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// The same, then flushed to disk.
bool WriteAllSynced(int fd, std::span<const std::uint8_t> data) {
  return WriteAll(fd, data) && !FaultAt(FaultKind::Sync) && ::fsync(fd) == 0;
}

// Writes `data` to `fd`, opened as `path`, flushed and closed; on failure the file goes and FileWriteError is thrown.
void FinishFile(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> data) {
  const bool ok = WriteAllSynced(fd, data);
  // errno and the message are saved before close and unlink, which can both change errno.
  const int error = errno;
  std::string err = ok ? "" : ErrnoText("cannot write", path);
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    throw FileWriteError(err, error);
  }
}

// A new file at `path`, made here for writing: never a file or a link that was there. With the mode and group of
// `replaced` when `mode` asks for it (kKeepReplacedMode) and that is a file of this account's (another account's
// file lends it nothing: a file planted at 0666 would make the copy readable by all), else `mode` (as the umask
// leaves it). -1 with errno set on failure.
int CreateNewFile(const std::filesystem::path& path, unsigned mode, const std::filesystem::path& replaced) {
  struct stat old {};
  const bool keep = (mode & kKeepReplacedMode) && !replaced.empty() && ::stat(replaced.c_str(), &old) == 0 &&
                    S_ISREG(old.st_mode) && old.st_uid == ::geteuid();
  // The kKeepReplacedMode flag has been evaluated by now; what goes to open must be permission
  // bits alone.
  mode &= 07777;
  if (FaultAt(FaultKind::Create, path.c_str())) return -1;
  // With keep, the file starts at 0600 and gets its group and mode through the descriptor
  // afterwards, so it is not open to other users in between. fchmod also sets the bits exactly,
  // while the mode given to open is reduced by the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keep ? 0600 : mode);
  if (fd >= 0 && keep) {
    if (::fchown(fd, uid_t(-1), old.st_gid) != 0) {  // a group the writer is not in stays his own
    }
    ::fchmod(fd, old.st_mode & 0777);
  }
  return fd;
}

// A new temporary file beside `target`, open for writing; its path in `tmp`.
int CreateTemporary(const std::filesystem::path& target, unsigned mode, std::filesystem::path& tmp) {
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // The temporary file goes in the target's folder because rename works only within one file
    // system. For "cases.dat" the name is ".cases.dat.tmp" plus 16 hex digits, and
    // RemoveStrayTemporaries relies on that prefix.
    tmp = FolderOf(target) / ("." + target.filename().string() + ".tmp" + UnguessableName());
    fd = CreateNewFile(tmp, mode, target);
    // Only a name already taken is worth another try with a new name; other errors would just
    // repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw IoError(ErrnoText("cannot create a temporary file for", target));
  return fd;
}

}  // namespace

int RenameAtPoint(const std::filesystem::path& from, const std::filesystem::path& to) {
  return FaultAt(FaultKind::Rename, to.c_str()) ? -1 : ::rename(from.c_str(), to.c_str());
}

int UnlinkAtPoint(const std::filesystem::path& path) {
  return FaultAt(FaultKind::Unlink, path.c_str()) ? -1 : ::unlink(path.c_str());
}

std::string UnguessableName() {
  std::random_device rd;
  // Two 32-bit draws make one 64-bit value, which prints as 16 hex digits; the buffer has one more
  // place for the closing zero.
  const std::uint64_t value = (std::uint64_t(rd()) << 32) ^ rd();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

void WriteFileSynced(const std::filesystem::path& path, std::span<const std::uint8_t> data, unsigned mode) {
  int fd = FaultAt(FaultKind::Create, path.c_str())
               ? -1
               : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) throw IoError(ErrnoText("cannot create", path));
  FinishFile(fd, path, data);
}

void WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> data, unsigned mode,
                  const std::filesystem::path& replaced) {
  const int fd = CreateNewFile(path, mode, replaced);
  if (fd < 0) throw IoError(ErrnoText("cannot create", path));
  FinishFile(fd, path, data);
}

namespace {

// Holds the hook that SetCopyWriteFault installs and CopyIntoNewFile consults. It returns the
// errno to pretend, or 0 to let the write go ahead.
std::function<int(const std::filesystem::path&)>& CopyWriteFault() {
  static std::function<int(const std::filesystem::path&)> fault;
  return fault;
}

// Copies what `from` holds into `out`, a new file made at `to`, flushes and closes it; on failure the new file
// goes and IoError says why.
void CopyIntoNewFile(const std::filesystem::path& from, int out, const std::filesystem::path& to) {
  const int in = OpenPlainFile(from);
  if (in < 0) {
    // The caller has already created the file at `to`, so it must be closed and removed on this
    // path too; the message is built first, while errno still belongs to the failed open.
    const std::string err = "cannot open " + from.string() + ": " + SharedFileRefusal(errno);
    ::close(out);
    ::unlink(to.c_str());
    throw IoError(err);
  }
  std::vector<std::uint8_t> buffer(1 << 16);
  bool readOk = true, writeOk = true;
  // The loop ends with both flags true only when read gives 0, the end of the source; an error
  // clears one of them.
  for (ssize_t n; readOk && writeOk && (n = ::read(in, buffer.data(), buffer.size())) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    readOk = n > 0;
    if (!readOk) break;
    // Asked once per block of up to 65536 bytes, so a copy can be made to fail after part of it
    // has been written.
    if (const int fault = CopyWriteFault() ? CopyWriteFault()(to) : 0) {
      errno = fault;
      writeOk = false;
    } else {
      writeOk = WriteAll(out, std::span<const std::uint8_t>(buffer.data(), std::size_t(n)));  // flushed once, below
    }
  }
  const int error = errno;
  const std::string err = readOk && writeOk ? "" : ErrnoText("cannot copy " + from.string() + " to", to);
  ::close(in);
  if (!readOk || !writeOk) {
    ::close(out);
    ::unlink(to.c_str());
    // A failure on the writing side carries its errno to the caller, one on the reading side only
    // its message.
    if (!writeOk) throw FileWriteError(err, error);
    throw IoError(err);
  }
  // The data is already written, so the empty span leaves just the flush, the close and the
  // removal on failure.
  FinishFile(out, to, {});
}

FileIdentity IdentityOfOpen(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

}  // namespace

void CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, unsigned mode) {
  const int out = CreateNewFile(to, mode, {});
  if (out < 0) {
    const int error = errno;
    throw FileWriteError(ErrnoText("cannot create", to), error);
  }
  CopyIntoNewFile(from, out, to);
}

void SetCopyWriteFault(std::function<int(const std::filesystem::path&)> fault) { CopyWriteFault() = std::move(fault); }

FileIdentity CopyReplacing(const std::filesystem::path& from, const std::filesystem::path& to, unsigned mode) {
  std::filesystem::path tmp;
  // The mask strips kKeepReplacedMode, so the copy gets the mode asked for and not that of the
  // file it replaces.
  const int out = CreateTemporary(to, mode & 07777, tmp);
  // Must be taken before CopyIntoNewFile closes the descriptor. A rename keeps device and inode,
  // so this still identifies the file once it is at `to`.
  const FileIdentity made = IdentityOfOpen(out);
  CopyIntoNewFile(from, out, tmp);
  if (RenameAtPoint(tmp, to) != 0) {
    const std::string err = ErrnoText("cannot replace", to);
    ::unlink(tmp.c_str());
    throw IoError(err);
  }
  SyncFolderOf(to);
  return made;
}

FileIdentity IdentityOf(const std::filesystem::path& path, bool followLinks) {
  struct stat st {};
  // Without followLinks a link gives its own identity, not that of its target. A name that cannot
  // be looked up gives the default identity.
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return {};
  return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::filesystem::path WriteTemporaryOf(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                                       unsigned mode) {
  std::filesystem::path tmp;
  const int fd = CreateTemporary(target, mode, tmp);
  FinishFile(fd, tmp, data);
  // The file is closed and synced by now; renaming or removing it is left to the caller.
  return tmp;
}

void SyncFolderOf(const std::filesystem::path& file) {
  // Syncing a file does not make its new name durable; the folder needs its own fsync. Failure is
  // ignored, since the replacement itself has already taken place.
  int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void RemoveStrayTemporaries(const std::filesystem::path& named) {
  std::filesystem::path file;
  try {
    file = WrittenFileOf(named);
  } catch (const IoError&) {  // another account's file: nothing beside it is ours to remove
    return;
  }
  const std::string prefix = "." + file.filename().string() + ".tmp";
  std::error_code ec;
  // Names are gathered first and removed afterwards, so the folder does not change under the
  // iterator. No other write of this file may be under way, because its temporary file would match
  // the prefix as well.
  std::vector<std::filesystem::path> strays;
  for (std::filesystem::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) strays.push_back(it->path());
  for (const auto& stray : strays) UnlinkAtPoint(stray);
}

void AtomicWriteFiles(std::span<const FileContent> files, unsigned mode) {
  // A single file needs no more than one atomic rename; other counts go to ReplaceFileSet.
  if (files.size() == 1)
    AtomicWriteFile(files[0].path, files[0].data, mode);
  else
    ReplaceFileSet(files, mode);
}

namespace {

constexpr int kMostLinks = 40;  // as many as the system follows before it gives up (ELOOP)

// The file the link `file` leads to; `file` itself when it is no link or cannot be read.
std::filesystem::path NextInChain(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
  if (ec) return file;
  // A relative target counts from the link's own folder: "/data/list" leading to "../shared/list"
  // gives "/data/../shared/list".
  return target.is_absolute() ? target : file.parent_path() / target;
}

bool IsLink(const std::filesystem::path& file, struct stat& st) {
  return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

IoError NotFollowed(const std::filesystem::path& path, const std::filesystem::path& to, const char* why) {
  return IoError(path.string() + " is a link " + why + "; it is not followed.",
                 path.string() + " -> " + to.string());
}

}  // namespace

std::filesystem::path LinkedFileOf(const std::filesystem::path& path) {
  std::filesystem::path file = path;
  struct stat st {};
  // Follows the chain without looking at owners, unlike WrittenFileOf. The limit ends a loop of
  // links, in which case the result is itself still a link.
  for (int i = 0; i < kMostLinks && IsLink(file, st); ++i) {
    const std::filesystem::path next = NextInChain(file);
    if (next == file) break;
    file = next;
  }
  return file;
}

std::filesystem::path WrittenFileOf(const std::filesystem::path& path) {
  struct stat st {};
  if (!IsLink(path, st)) return path;
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) throw IoError(ErrnoText("cannot look at the folder of", path));
  std::filesystem::path file = path;
  for (int i = 0; i < kMostLinks && IsLink(file, st); ++i) {
    // Every link followed must belong to the owner of the folder that holds the first one, and the
    // check comes before the link is read.
    if (st.st_uid != folder.st_uid) throw NotFollowed(path, file, "of another account");
    const std::filesystem::path next = NextInChain(file);
    if (next == file) break;
    file = next;
  }
  // A file still to be made is made in a folder of the owner's only.
  if (::lstat(file.c_str(), &st) != 0 && ::stat(FolderOf(file).c_str(), &st) != 0) return file;
  // Here st describes the end of the chain or, when nothing exists there yet, the folder it would
  // be made in; either must have that same owner.
  if (st.st_uid != folder.st_uid) throw NotFollowed(path, file, "to a file of another account");
  return file;
}

void AtomicWriteFile(const std::filesystem::path& named, std::span<const std::uint8_t> data, unsigned mode) {
  const std::filesystem::path path = WrittenFileOf(named);
  // Built beside the resolved file, not beside the link, so the rename replaces the link's target
  // and the link itself stays.
  const std::filesystem::path tmp = WriteTemporaryOf(path, data, mode);
  if (RenameAtPoint(tmp, path) != 0) {
    std::string err = ErrnoText("cannot replace", path);
    ::unlink(tmp.c_str());
    throw IoError(err);
  }
  SyncFolderOf(path);
}

void AtomicWriteFile(const std::filesystem::path& path, std::string_view data, unsigned mode) {
  AtomicWriteFile(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
                  mode);
}

void AtomicWriteFile(const std::filesystem::path& path, const std::function<void(ByteWriter&)>& fill, unsigned mode) {
  ByteWriter w;
  // All content is produced in memory before a file is touched, so an exception from fill leaves
  // the target as it was.
  fill(w);
  AtomicWriteFile(path, std::span<const std::uint8_t>(w.Data()), mode);
}

}  // namespace platform
