/*
 * Builds a chapter's four files in memory, record by record, and then puts them on disk. Add()
 * encodes a rubric into the main image and extends the offset, key and section images in step,
 * linking records by their byte offsets, so records must come in chapter order. Image() copies the
 * buffers and fills in what is known only at the end. Writing goes through temporary files that
 * are renamed over the targets once all four are complete.
 */
#include "lumetra/repertory/ChapterWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

namespace lumetra {
namespace {

// Reads errno, so it must be called before anything else that could change it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes `data` to a new temporary file beside `target` and returns its path.
std::filesystem::path WriteTemporary(const std::filesystem::path& target, const platform::Bytes& data) {
  // The temporary file sits in the target's folder because rename cannot move a file across file
  // systems. A bare file name means the current folder.
  std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::random_device rd;
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = dir / ("." + target.filename().string() + ".tmp" + std::to_string(rd()));
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes a taken name fail with EEXIST, which is worth another random name; other errors
    // would only repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw platform::IoError(ErrnoText("cannot create a temporary file for", target));
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < data.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from what is done; an
    // interrupted call is simply repeated.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += std::size_t(n);
  }
  // The data is flushed before the caller renames the file, so the target name does not come to
  // stand for unwritten contents.
  ok = ok && ::fsync(fd) == 0;
  // The message is made before close and unlink, which may overwrite errno.
  std::string err = ok ? "" : ErrnoText("cannot write", tmp);
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    throw platform::IoError(err);
  }
  return tmp;
}

// Low byte first: 0x1234 is stored as 34 12. The two bytes must already exist.
void PatchU16(platform::Bytes& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = std::uint8_t(v & 0xFF);
  bytes[at + 1] = std::uint8_t(v >> 8);
}

void PatchU32(platform::Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}

}  // namespace

void WriteChapterFiles(const ChapterPaths& paths, const ChapterImage& image) {
  const std::array<std::pair<const std::filesystem::path*, const platform::Bytes*>, 4> files = {{
      {&paths.newFile, &image.newFile},
      {&paths.ndxFile, &image.ndxFile},
      {&paths.symFile, &image.symFile},
      {&paths.secFile, &image.secFile},
  }};
  std::vector<std::filesystem::path> temporaries;
  try {
    // No target is touched until all four temporaries are written, so a failure here leaves the
    // old chapter as it was.
    for (const auto& [path, bytes] : files) temporaries.push_back(WriteTemporary(*path, *bytes));
  } catch (...) {
    for (const auto& tmp : temporaries) ::unlink(tmp.c_str());
    throw;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files[i].first->c_str()) != 0) {
      std::string err = ErrnoText("cannot replace", *files[i].first);
      // Temporaries before i have already been renamed; if the third rename fails (i = 2), numbers
      // 2 and 3 are removed.
      for (std::size_t j = i; j < temporaries.size(); ++j) ::unlink(temporaries[j].c_str());
      throw platform::IoError(err);
    }
  }
}

ChapterWriter::ChapterWriter() { new_.U16(0); }  // the record count, filled in by Image()

void ChapterWriter::Add(std::uint16_t level, std::string_view text, std::string_view remedies) {
  // The count in the file header and the record's index are 16 bits wide.
  if (count_ == kMaxChapterRecords) throw std::length_error("a chapter holds at most 65535 records");
  RubricRecord r;
  r.level = level;
  r.text = text;
  r.remedies = remedies;
  std::size_t offset = new_.Size();
  if (offset + r.EncodedLength() > UINT32_MAX) throw std::length_error("a chapter file cannot exceed 4 GB");
  r.offset = std::uint32_t(offset);
  // A level 2 record is its own parent, and levels 3 to 12 take the latest record one level up.
  // For levels 2, 3, 3 at offsets A, B, C the parents are A, A, A. Any other level inherits the
  // previous record's parent.
  if (level == 2)
    r.parent = r.offset;
  else if (level > 2 && level <= 12)
    r.parent = levelOffsets_[level - 1];
  else
    r.parent = lastParent_;
  r.previous = count_ == 0 ? 0 : lastOffset_;
  // Assumes that another record follows. The first record starts at 2, after the count, so with a
  // length of 40 its next is 42.
  r.next = r.offset + std::uint32_t(r.EncodedLength());
  r.index = std::uint16_t(count_);
  EncodeRubricRecord(r, new_);  // throws before anything else is changed

  std::string key = MakeSymKey(text);
  sym_.Text(key);
  ndx_.U32(r.offset);
  if (level == 2) {
    sec_.Text(key);
    // Section entries number records from 1, while the record's own index starts at 0.
    sec_.U16(std::uint16_t(count_ + 1));
  }
  if (level >= 2 && level <= 12) levelOffsets_[level] = r.offset;
  lastOffset_ = r.offset;
  lastParent_ = r.parent;
  ++count_;
}

ChapterImage ChapterWriter::Image() const {
  ChapterImage image{new_.Data(), ndx_.Data(), sym_.Data(), sec_.Data()};
  // Patches the copies and not the writer's buffers, so more records can be added after an image
  // was taken.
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

}  // namespace lumetra
