/*
 * Builds a package by copying an extractor stub to a new file, appending each added file's bytes
 * and then a directory that is read backwards from the end. Adding a file records only its path
 * and size; its contents are read while the package is written, so it must still exist then.
 * Offsets come from the output position during that pass, which is why the directory can only
 * follow the data. The reader at the end undoes the layout from a package held whole in memory.
 */
#include "suite/archive/SfxArchive.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace suite {

namespace {

constexpr std::size_t kChunk = 1000;

void PutU32(std::ostream& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  out.write(bytes, 4);
}

// The caller must make sure that four bytes exist at `at`. The cast to uint8_t keeps bytes above
// 0x7F from being sign-extended into the higher bits.
std::uint32_t U32At(std::string_view data, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(data[at + std::size_t(i)]);
  return v;
}

// Cuts at either kind of slash, so "C:\x\a.txt" and "x/a.txt" both give "a.txt" whatever the
// platform's own separator is.
std::string NameOf(const std::filesystem::path& path) {
  const std::string text = path.string();
  const std::size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// Copies the entry's recorded length; false when the file cannot be opened or ends early.
bool CopyEntry(const CSfxFileEntry& entry, std::ostream& out) {
  std::ifstream in(entry.path, std::ios::binary);
  if (!in) return false;
  std::array<char, kChunk> buffer{};
  for (std::uint32_t left = entry.length; left > 0;) {
    const std::size_t n = std::min<std::size_t>(left, kChunk);
    if (!in.read(buffer.data(), std::streamsize(n))) return false;
    out.write(buffer.data(), std::streamsize(n));
    left -= std::uint32_t(n);
  }
  return true;
}

}  // namespace

bool CSfxArchive::AddFile(const std::filesystem::path& path) {
  if (entries_.size() >= kSfxMaxFiles) return false;
  // Opening at the end lets tellg give the size without reading the file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || std::filesystem::is_directory(path)) return false;
  const auto size = in.tellg();
  if (size < 0 || std::uint64_t(size) > UINT32_MAX) return false;
  entries_.push_back({NameOf(path), path, std::uint32_t(size), 0});
  return true;
}

int CSfxArchive::CreateFromStub(const std::filesystem::path& stub, const std::filesystem::path& output,
                                const Callback& callback) {
  // This test and the stub's come before the output is opened, because opening truncates a file
  // that is already there.
  if (entries_.empty()) return kSfxNoFiles;
  std::ifstream stubIn(stub, std::ios::binary);
  if (!stubIn || std::filesystem::is_directory(stub)) return kSfxNoStub;
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return kSfxWriteFailed;
  out << stubIn.rdbuf();
  if (!stubIn.good() && !stubIn.eof()) return kSfxNoStub;
  if (!out) return kSfxWriteFailed;
  const int result = WriteEntries(out, callback);
  out.close();
  // close() flushes what is still buffered, so a full disk may show only here.
  if (result == kSfxCreated && !out) return kSfxWriteFailed;
  return result;
}

int CSfxArchive::WriteEntries(std::ostream& out, const Callback& callback) {
  for (CSfxFileEntry& entry : entries_) {
    const auto position = out.tellp();
    // The sum is made in 64 bits; in 32 it could wrap and pass. A stream that has already failed
    // gives position -1 and stops here too.
    if (position < 0 || std::uint64_t(position) + entry.length > UINT32_MAX) return kSfxWriteFailed;
    entry.offset = std::uint32_t(position);
    // CopyEntry reports only read failures; the stream's own state tells whether writing had
    // failed as well.
    if (!CopyEntry(entry, out)) return out ? kSfxEntryUnreadable : kSfxWriteFailed;
    if (callback) callback(entry);
  }
  for (const CSfxFileEntry& entry : entries_) {
    PutU32(out, entry.offset);
    PutU32(out, entry.length);
    out.write(entry.name.data(), std::streamsize(entry.name.size()));
    PutU32(out, std::uint32_t(entry.name.size()));
  }
  PutU32(out, std::uint32_t(entries_.size()));
  out.write(kSfxMarker.data(), std::streamsize(kSfxMarker.size()));
  return out ? kSfxCreated : kSfxWriteFailed;
}

std::vector<SfxDirectoryEntry> ReadSfxDirectory(std::string_view package) {
  const std::size_t tail = kSfxMarker.size() + 4;
  if (package.size() < tail || package.substr(package.size() - kSfxMarker.size()) != kSfxMarker)
    throw std::runtime_error("The file is not a case package.");
  // Example: a 100-byte stub and a 3-byte "a.txt" make 134 bytes, so end starts at 120. The name
  // length 5 is at 116, the name at 111, the offset 100 at 103 and the length 3 at 107; end
  // finishes at 103.
  std::size_t end = package.size() - tail;  // the end of the directory not yet read
  const std::uint32_t count = U32At(package, end);
  // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation.
  if (count > kSfxMaxFiles) throw std::runtime_error("The package lists too many files.");
  std::vector<SfxDirectoryEntry> entries(count);
  for (std::size_t i = count; i-- > 0;) {
    // 12 is a record with an empty name: three numbers. Without this test the unsigned end - 12
    // below would wrap.
    if (end < 12) throw std::runtime_error("The package's directory is damaged.");
    const std::uint32_t nameLength = U32At(package, end - 4);
    if (nameLength > end - 12) throw std::runtime_error("The package's directory is damaged.");
    end -= 4 + nameLength;
    SfxDirectoryEntry& entry = entries[i];
    entry.name = std::string(package.substr(end, nameLength));
    end -= 8;
    entry.offset = U32At(package, end);
    entry.length = U32At(package, end + 4);
  }
  // After the loop end is where the directory starts, the upper limit for file data.
  for (const SfxDirectoryEntry& entry : entries)
    if (std::uint64_t(entry.offset) + entry.length > end)
      throw std::runtime_error("The package's file " + entry.name + " lies outside its data.");
  return entries;
}

}  // namespace suite
