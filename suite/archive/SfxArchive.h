#pragma once
// The self-extracting case package "Pack.exe": the extractor stub, then the archived files back to back, then a
// trailer read from the end of the file (all numbers little-endian u32):
//   per file, in the order added: offset (absolute, so the first file's is the stub's size), length, the name's
//   bytes (no terminator), the name's length;
//   the count of files; the 10 bytes "!LYME_SFX!".
// The extractor reads the marker, the count, then the records from the last to the first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr int kSfxCreated = 1002;          // the stub and the rest were written
inline constexpr int kSfxNoFiles = 1004;          // nothing was added
inline constexpr int kSfxWriteFailed = 1005;      // the output could not be created or written
inline constexpr int kSfxEntryUnreadable = 1006;  // an archived file could not be read to its recorded length
inline constexpr int kSfxNoStub = 1007;           // the extractor stub could not be read
inline constexpr std::size_t kSfxMaxFiles = 256;
inline constexpr std::string_view kSfxMarker = "!LYME_SFX!";

struct CSfxFileEntry {
  std::string name;  // the path's part after its last separator
  std::filesystem::path path;
  std::uint32_t length = 0;  // when it was added
  std::uint32_t offset = 0;  // set while writing
};

class CSfxArchive {
 public:
  using Callback = std::function<void(const CSfxFileEntry&)>;

  virtual ~CSfxArchive() = default;

  // False when 256 files are held already or the file cannot be opened for reading; nothing is added then.
  bool AddFile(const std::filesystem::path& path);
  const std::vector<CSfxFileEntry>& Entries() const { return entries_; }

  // Writes the stub file's bytes, then WriteEntries, to `output` (created or truncated). Returns one of the codes
  // above; `callback` (optional) runs after each file's data.
  int CreateFromStub(const std::filesystem::path& stub, const std::filesystem::path& output,
                     const Callback& callback = {});
  // Writes data, directory, count and marker at the stream's position. A file that cannot be opened, or ends
  // before its recorded length, gives 1006 (the output is then cut short); a failed write 1005; else 1002.
  int WriteEntries(std::ostream& out, const Callback& callback = {});

 private:
  std::vector<CSfxFileEntry> entries_;
};

// One record of a package's trailer as the extractor reads it back.
struct SfxDirectoryEntry {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  std::string name;
};

// Reads the trailer of a whole package: checks the marker, the count and every record, and that each file
// lies within the bytes before the directory. Throws std::runtime_error naming what is wrong.
std::vector<SfxDirectoryEntry> ReadSfxDirectory(std::string_view package);

}  // namespace suite
