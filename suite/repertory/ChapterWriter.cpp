/*
 * Builds the four byte images of a chapter in memory and hands them to the file-set layer as one
 * replacement. Records go in through Add in file order, because each record's parent and previous
 * links are taken from offsets remembered from the records before it. The record count and the end
 * of the next chain are known only at the end, so Image patches them into a copy. ChapterUpdate
 * reads and replaces the same four files under one lock.
 */
#include "suite/repertory/ChapterWriter.h"

#include <array>
#include <stdexcept>
#include <system_error>

#include "suite/repertory/ChapterReader.h"
#include "platform/base/FileSet.h"

namespace suite {
namespace {

// Low byte first, the order the readers expect: 300 is stored as 2C 01. The caller must make sure
// that both bytes exist.
void PatchU16(platform::Bytes& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = std::uint8_t(v & 0xFF);
  bytes[at + 1] = std::uint8_t(v >> 8);
}

void PatchU32(platform::Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}

// Under a lock of the chapter.
ChapterImage ReadImage(const ChapterPaths& paths) {
  auto optional = [](const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? platform::ReadFileBytes(path) : platform::Bytes{};
  };
  return ChapterImage{platform::ReadFileBytes(paths.newFile), platform::ReadFileBytes(paths.ndxFile),
                      optional(paths.symFile), optional(paths.secFile)};
}

// In the order of ChapterPaths::Files().
std::array<platform::FileContent, 4> Contents(const ChapterPaths& paths, const ChapterImage& image) {
  return {{
      {paths.newFile, image.newFile},
      {paths.ndxFile, image.ndxFile},
      {paths.symFile, image.symFile},
      {paths.secFile, image.secFile},
  }};
}

}  // namespace

ChapterImage ReadChapterImage(const ChapterPaths& paths) {
  // Unused by name, but it must live until ReadImage returns: it keeps writers out, so the four
  // files come from one generation.
  platform::FileSetReading reading(paths.Files());
  return ReadImage(paths);
}

void WriteChapterFiles(const ChapterPaths& paths, const ChapterImage& image) {
  platform::AtomicWriteFiles(Contents(paths, image));
}

ChapterUpdate::ChapterUpdate(const ChapterPaths& paths) : paths_(paths), update_(paths.Files()) {}

ChapterImage ChapterUpdate::Image() const { return ReadImage(paths_); }

// Passes the held update on, so that the reader relies on this lock instead of starting a read of
// its own.
ChapterReader ChapterUpdate::Reader() const { return ChapterReader(paths_, update_); }

void ChapterUpdate::Write(const ChapterImage& image) { update_.Replace(Contents(paths_, image)); }

ChapterWriter::ChapterWriter(FirstPrevious firstPrevious) : firstPrevious_(firstPrevious) {
  new_.U16(0);  // the record count, filled in by Image()
}

ChapterWriter ChapterWriter::Continuing(const ChapterImage& existing, FirstPrevious firstPrevious) {
  ChapterWriter w(firstPrevious);
  const platform::Bytes& records = existing.newFile;
  if (records.size() < kFirstRecordOffset) throw platform::FormatError("a chapter file without its record count");
  if (records.size() > UINT32_MAX) throw std::length_error("a chapter file cannot exceed 4 GB");
  const std::size_t count = std::size_t(records[0] | (records[1] << 8));
  // The fresh writer is returned, so bytes left after a zero count are not carried over.
  if (count == 0) return w;
  if (existing.ndxFile.size() < count * 4 || existing.symFile.size() < count * kSymKeySize)
    throw platform::FormatError("the offset or key table is shorter than the chapter's record count");
  platform::ByteReader ndx(existing.ndxFile);
  ndx.Seek((count - 1) * 4);
  const std::uint32_t last = ndx.U32();
  // The sum is made in 64 bits; an offset near 4 GB would wrap in 32 bits and pass the test.
  if (last < kFirstRecordOffset || std::uint64_t(last) + kRecordHeaderSize > records.size())
    throw platform::FormatError("the last record of the chapter lies outside its file");

  w.new_ = platform::ByteWriter();
  w.new_.Append(records);
  // The next offset sits at byte 14 of a record. With a file of 100 bytes and the last record at
  // 60, bytes 74 to 77 become 100, which is where Add places its first record.
  w.new_.PatchU32(last + 14, std::uint32_t(records.size()));  // the old last record leads on to the new ones
  w.ndx_.Append(std::span(existing.ndxFile).first(count * 4));
  w.sym_.Append(std::span(existing.symFile).first(count * kSymKeySize));
  platform::ByteReader sec(existing.secFile);
  while (sec.Remaining() >= kSecEntrySize) {
    auto entry = sec.Take(kSecEntrySize);
    // Bytes 12 and 13 are the record number, low byte first, counted from 1; hence a number equal
    // to the count is kept.
    if (std::size_t(entry[12] | (entry[13] << 8)) <= count) w.sec_.Append(entry);
  }
  w.count_ = count;
  w.lastOffset_ = last;
  w.lastParent_ = std::uint32_t(records.size());
  return w;
}

void ChapterWriter::Add(std::uint16_t level, std::string_view text, std::string_view remedies) {
  if (count_ == kMaxChapterRecords) throw std::length_error("a chapter holds at most 65535 records");
  RubricRecord r;
  r.level = level;
  r.text = text;
  r.remedies = remedies;
  std::size_t offset = new_.Size();
  if (offset + r.EncodedLength() > UINT32_MAX) throw std::length_error("a chapter file cannot exceed 4 GB");
  r.offset = std::uint32_t(offset);
  if (level == 2)
    r.parent = r.offset;
  else if (level > 2 && level <= 12)
    r.parent = levelOffsets_[level - 1];
  else
    r.parent = lastParent_;
  if (count_ > 0)
    r.previous = lastOffset_;
  else
    r.previous = firstPrevious_ == FirstPrevious::Self ? r.offset : 0;
  // Provisional for the record added last: it points to the end of the file until another record
  // is added or Image turns it back on itself.
  r.next = r.offset + std::uint32_t(r.EncodedLength());
  r.index = std::uint16_t(count_);
  EncodeRubricRecord(r, new_);  // throws before anything else is changed

  std::string key = MakeSymKey(text);
  sym_.Text(key);
  ndx_.U32(r.offset);
  if (level == 2) {
    sec_.Text(key);
    sec_.U16(std::uint16_t(count_ + 1));
  }
  if (level >= 2 && level <= 12) levelOffsets_[level] = r.offset;
  lastOffset_ = r.offset;
  lastParent_ = r.parent;
  ++count_;
}

ChapterImage ChapterWriter::Image() const {
  ChapterImage image{new_.Data(), ndx_.Data(), sym_.Data(), sec_.Data()};
  // Only the copy is patched, so more records can be added after a call and Image called again.
  PatchU16(image.newFile, 0, std::uint16_t(count_));
  if (count_ > 0) PatchU32(image.newFile, lastOffset_ + 14, lastOffset_);  // the last record's next
  return image;
}

void ChapterWriter::WriteFiles(const ChapterPaths& paths) const { WriteChapterFiles(paths, Image()); }

void WriteChapter(const ChapterPaths& paths, std::span<const RubricRecord> records) {
  ChapterWriter writer;
  for (const auto& r : records) writer.Add(r);
  writer.WriteFiles(paths);
}

}  // namespace suite
