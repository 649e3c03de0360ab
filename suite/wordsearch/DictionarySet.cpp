/*
 * Gives access to the entries of one dictionary by slot number. The constructor loads the slot
 * image and the offset table whole but keeps the entry file open and reads it in pieces. A caller
 * turns a slot into a begin and end offset with SlotOffset and EntryEnd, then passes these to
 * Headword or ItemLines, which both get their text through ReadText.
 */
#include "suite/wordsearch/DictionarySet.h"

#include <algorithm>

#include "suite/materiamedica/TopicCipher.h"
#include "platform/base/DataPath.h"

namespace suite {

std::filesystem::path DictionarySet::FilePath(const std::filesystem::path& dataRoot, std::string_view setName,
                                              std::string_view extension) {
  return platform::ResolveDataPath(dataRoot,
                                   std::string(kFolder) + "\\" + std::string(setName) + std::string(extension));
}

DictionarySet::DictionarySet(const std::filesystem::path& dataRoot, std::string_view setName,
                             std::string_view entryExtension, bool scrambled)
    : scrambled_(scrambled) {
  auto srcPath = FilePath(dataRoot, setName, ".src");
  try {
    src_ = platform::ReadFileText(srcPath);
  } catch (const platform::IoError&) {
    throw DictionaryFileError(DictionaryFile::Src, srcPath);
  }
  auto ndxPath = FilePath(dataRoot, setName, ".ndx");
  try {
    auto bytes = platform::ReadFileBytes(ndxPath);
    platform::ByteReader reader(bytes);
    // Only whole 4-byte values are taken: a file of 10 bytes gives two offsets and its last two
    // bytes are ignored.
    ndx_.reserve(bytes.size() / 4);
    while (reader.Remaining() >= 4) ndx_.push_back(reader.U32());
  } catch (const platform::IoError&) {
    throw DictionaryFileError(DictionaryFile::Ndx, ndxPath);
  }
  auto entryPath = FilePath(dataRoot, setName, entryExtension);
  try {
    entries_ = platform::FileReader(entryPath);
  } catch (const platform::IoError&) {
    throw DictionaryFileError(DictionaryFile::Entries, entryPath);
  }
}

std::uint32_t DictionarySet::SlotOffset(std::size_t slot) const { return slot < ndx_.size() ? ndx_[slot] : 0; }

std::uint32_t DictionarySet::EntryEnd(std::size_t slot) const {
  // For the last slot, slot + 1 lies behind the table and SlotOffset gives 0, which selects the
  // file size. An offset of 0 can therefore not serve as the end of an entry.
  std::uint32_t next = SlotOffset(slot + 1);
  return next != 0 ? next : std::uint32_t(entries_.Size());
}

std::string DictionarySet::ReadText(std::uint64_t offset) const {
  if (offset >= entries_.Size()) return {};
  // The check above keeps this subtraction from wrapping. With 2,500 bytes in the file, offset
  // 2,000 reads the remaining 500.
  auto n = std::size_t(std::min<std::uint64_t>(kEntryReadSize, entries_.Size() - offset));
  auto bytes = entries_.ReadAt(offset, n);
  std::string text(bytes.begin(), bytes.end());
  if (scrambled_) {
    text.resize(Decrypt(text));
  } else {
    // Without a zero byte find gives npos, and min then keeps the whole text.
    text.resize(std::min(text.size(), text.find('\0')));
  }
  return text;
}

std::optional<std::string> DictionarySet::Headword(std::uint64_t offset) const {
  std::string text = ReadText(offset);
  auto lf = text.find('\n');
  // A missing LF means that the headword line does not end within the bytes read; it is rejected
  // rather than returned cut off.
  if (lf == std::string::npos || lf == 0) return std::nullopt;
  text.resize(lf);
  if (text.back() == '\r') text.pop_back();
  if (text.empty()) return std::nullopt;
  return text;
}

EntryLines DictionarySet::ItemLines(std::uint64_t begin, std::uint64_t end) const {
  EntryLines out;
  std::string text = ReadText(begin);
  auto lf = text.find('\n');
  if (lf == std::string::npos) return out;
  // Offsets count stored bytes, CR and LF included: behind the headword line "Pain\r\n" the first
  // item line starts at begin + 6.
  std::uint64_t pos = begin + lf + 1;
  while (pos < end) {
    // Reading afresh from each line's start gives every line the full 1,000 bytes, so an entry may
    // be longer than one read. Only the start is checked against `end`.
    text = ReadText(pos);
    lf = text.find('\n');
    if (lf == std::string::npos) break;
    std::string line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      out.emptyLine = true;
      break;
    }
    out.lines.push_back(std::move(line));
    pos += lf + 1;
  }
  return out;
}

}  // namespace suite
