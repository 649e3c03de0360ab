#pragma once
// Bounds-checked little-endian reading and writing of the suite's binary files. A read past the end of the
// data throws FormatError; nothing ever reads outside the buffer.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Prompt.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// A file's content does not fit its documented layout (short, truncated, a link outside the file).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written or replaced. The message may speak to the user and leave the
// system's own words to the details.
class IoError : public DetailedError {
 public:
  explicit IoError(const std::string& message, std::string details = {}) : DetailedError(message, std::move(details)) {}
};

// The file being written could not be made or written (its folder full, read-only, gone): unlike a source that
// cannot be read, it says nothing of the data copied. `Errno()` is the system's reason.
class FileWriteError : public IoError {
 public:
  FileWriteError(const std::string& message, int error) : IoError(message), error_(error) {}
  int Errno() const { return error_; }

 private:
  int error_;
};

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
  explicit ByteReader(std::string_view data) : data_(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()) {}

  std::size_t Size() const { return data_.size(); }
  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  void Seek(std::size_t pos);
  void Skip(std::size_t n);

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::span<const std::uint8_t> Take(std::size_t n);
  std::string Text(std::size_t n);  // n raw bytes as a string (no terminator handling)
  // A fixed-width field of n bytes, cut at its first NUL.
  std::string FixedText(std::size_t n);

 private:
  void Need(std::size_t n) const;
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Append(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Text(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
  // s cut or padded with NUL to exactly n bytes.
  void FixedText(std::string_view s, std::size_t n);
  void PatchU32(std::size_t at, std::uint32_t v);

  std::size_t Size() const { return out_.size(); }
  const Bytes& Data() const { return out_; }
  Bytes Take() { return std::move(out_); }

 private:
  Bytes out_;
};

// Reads a whole file; throws IoError when it cannot be opened or read.
Bytes ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

// Reads `n` bytes at `offset` of an open file; throws FormatError on a short read. The file is opened once and
// kept open, so one reader serves many records of the same file.
class FileReader {
 public:
  FileReader() = default;
  explicit FileReader(const std::filesystem::path& path);  // throws IoError
  FileReader(FileReader&&) noexcept;
  FileReader& operator=(FileReader&&) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }
  const std::filesystem::path& Path() const { return path_; }
  Bytes ReadAt(std::uint64_t offset, std::size_t n) const;
  void ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::filesystem::path path_;
};

// The file that a write of `path` replaces: `path` itself or, when it is a symbolic link, the file the link leads
// to (links followed to the last), so that a file shared through a link stays shared and the link stays a link.
// Nothing is normalised: "x/.." is the parent of where x leads, as the system takes it.
// The machine may have other accounts: a link is followed only when every link on the way and the file it leads
// to (for a file still to be made, that file's folder) belong to the owner of the folder `path` lies in (the data
// root's owner, for a file of the data root). Otherwise IoError says why, and nothing is written through it.
std::filesystem::path WrittenFileOf(const std::filesystem::path& path);
// The file that `path` leads to through its links, whoever owns them: for finding and reading, never for writing.
std::filesystem::path LinkedFileOf(const std::filesystem::path& path);

// Writes a whole file crash-safely: the content goes to a temporary file in the same folder, is flushed, and
// is renamed over `path` (over the file it leads to, when it is a link). The old file is untouched unless the
// rename succeeded. Throws IoError.
// `mode` is the permission of the file written (0600 for patient data, which a rewrite makes owner-only again);
// with kKeepReplacedMode added, a file of this account's that is replaced keeps its own mode (a settings file the
// user shares with others).
inline constexpr unsigned kKeepReplacedMode = 1u << 20;
void AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> data, unsigned mode = 0644);
// Several files that belong together (a chapter's four files) replaced as one: one file is written with
// AtomicWriteFile, more with ReplaceFileSet (FileSet.h), so that a failure or a kill leaves the whole old set or
// the whole new one.
struct FileContent {
  std::filesystem::path path;
  std::span<const std::uint8_t> data;
};
void AtomicWriteFiles(std::span<const FileContent> files, unsigned mode = 0644);
void AtomicWriteFile(const std::filesystem::path& path, std::string_view data, unsigned mode = 0644);
// The same with content produced by `fill`, which appends to the buffer; when `fill` throws, nothing is written.
void AtomicWriteFile(const std::filesystem::path& path, const std::function<void(ByteWriter&)>& fill,
                     unsigned mode = 0644);

// Writes `path` whole (created or truncated) and flushes it to disk; a failed write removes it. A link at `path`
// is not written through. Throws IoError.
void WriteFileSynced(const std::filesystem::path& path, std::span<const std::uint8_t> data, unsigned mode = 0644);
// Writes `data` to a new file at `path`, made by this call (O_CREAT|O_EXCL|O_NOFOLLOW: a file or a link that is
// there already is never opened), flushed to disk; a failed write removes it. The new file has the mode of
// `replaced` when that file is there and this account's (a rewrite keeps its file's mode and group), else `mode`.
// Throws IoError.
void WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> data, unsigned mode,
                  const std::filesystem::path& replaced = {});
// Copies `from` to a new file at `to` as WriteNewFile makes it, readable as `mode` from its first byte. Throws
// FileWriteError when `to` cannot be made or written, IoError when `from` cannot be read.
void CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, unsigned mode);
// For tests: `fault(to)` is asked before each block a copy writes, and a non-zero answer fails that write with it
// as errno (ENOSPC: the disk fills up midway). An empty function takes the fault away.
void SetCopyWriteFault(std::function<int(const std::filesystem::path& to)> fault);
// A file's place on disk: the same identity is the same file, whatever name reaches it now.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0;
  bool Known() const { return inode != 0; }
  bool operator==(const FileIdentity&) const = default;
};
// Copies `from` over `to` through a new file of our own beside `to` (an unguessable name, created exclusively,
// never through a link, readable as `mode` from its first byte), flushed and renamed: `to` is then the old file
// or the whole new one, and a link planted at `to` or at any name beside it is replaced, never written through.
// Returns the identity of the file that took the name. Throws IoError.
FileIdentity CopyReplacing(const std::filesystem::path& from, const std::filesystem::path& to, unsigned mode);
// What `path` names now (a link itself, unless `followLinks`); an unknown identity when nothing is there.
FileIdentity IdentityOf(const std::filesystem::path& path, bool followLinks = false);
// Writes `data` to a new temporary file beside `target`, named "." + target's name + ".tmp" + a random part no one
// can guess, as WriteNewFile makes it (with `target`'s mode when it is there), and returns its path.
std::filesystem::path WriteTemporaryOf(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                                       unsigned mode);
// rename(2) and unlink(2) of the programs' own files, each behind its fault point (platform/base/FaultPoints.h):
// 0, or -1 with errno set.
int RenameAtPoint(const std::filesystem::path& from, const std::filesystem::path& to);
int UnlinkAtPoint(const std::filesystem::path& path);
// Random letters and digits that no one can guess, for the names of new files.
std::string UnguessableName();
// The folder `file` lies in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);
// Flushes the folder of `file`, so that renames and removals in it survive a power loss.
void SyncFolderOf(const std::filesystem::path& file);
// Removes the temporary files that an interrupted AtomicWriteFile of `file` left beside it, or beside the file
// it leads to (".<name>.tmp..."); nothing beside a file that WrittenFileOf refuses.
// Only for a caller that holds the file's lock: a temporary of a write in progress would go too.
void RemoveStrayTemporaries(const std::filesystem::path& file);

}  // namespace platform
