#pragma once
// Writes a whole chapter (the four files described in ChapterReader.h) from rubrics given in file order: a
// level-2 rubric followed by its sub-rubrics, depth first. Every writer of chapters uses it.
//
// Links, for the record with index i (from 0) at offset o:
//   parent   = o for level 2; else the offset of the most recent record of level - 1 (0 when there is none
//              yet); a level outside 2..12 keeps the parent value of the record before (0 for the first)
//   previous = the offset of the record before; for the first 0, or its own offset (2) for a writer made with
//              FirstPrevious::Self, as user repertories have it (readers take either as the first record)
//   next     = o + length; for the last record o itself
//   mark = 0, index = i, length = 22 + 3n + text length
// ".sym" gets MakeSymKey(text) of every record, ".ndx" its offset, ".sec" key and i + 1 of each level-2 record.
//
// Usage:
//   ChapterWriter w;
//   w.Add(2, "2 Anger", remedies);  w.Add(3, "3 violent", more);
//   w.WriteFiles(ChapterPaths::Resolve(root, "repdata\\User\\rmysearch"));
#include <cstdint>
#include <span>
#include <string_view>

#include "suite/repertory/ChapterPaths.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RubricRecord.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/FileSet.h"

namespace suite {

inline constexpr std::size_t kMaxChapterRecords = 65535;  // the u16 count of ".new"

// The bytes of the four files of a chapter.
struct ChapterImage {
  platform::Bytes newFile, ndxFile, symFile, secFile;
};

// The four files of `paths` as they are on disk; a missing ".sym" or ".sec" reads as empty. Throws
// platform::IoError when ".new" or ".ndx" cannot be read.
ChapterImage ReadChapterImage(const ChapterPaths& paths);

// Replaces the four files of `paths` with `image` as one set (platform/base/FileSet.h): a failure or a kill
// leaves the whole old chapter or the whole new one. Throws platform::IoError.
void WriteChapterFiles(const ChapterPaths& paths, const ChapterImage& image);

// A read-modify-write of a chapter: from construction until it goes it holds the chapter's exclusive lock, so that
// no other program replaces the chapter between the read and the write.
class ChapterUpdate {
 public:
  explicit ChapterUpdate(const ChapterPaths& paths);

  // The four files as they are, as ReadChapterImage gives them.
  ChapterImage Image() const;
  // A reader of the chapter as it is.
  ChapterReader Reader() const;
  // Replaces the four files as WriteChapterFiles does.
  void Write(const ChapterImage& image);

 private:
  ChapterPaths paths_;
  platform::FileSetUpdate update_;
};

// What the first record of a chapter has as its previous offset.
enum class FirstPrevious { Zero, Self };

class ChapterWriter {
 public:
  explicit ChapterWriter(FirstPrevious firstPrevious = FirstPrevious::Zero);

  // A writer that continues the chapter `existing`: its records stay byte for byte, except that the record its
  // count names last now leads (next offset) to the first record added, which takes the next index and has that
  // record as previous. Offsets of ".ndx" and keys of ".sym" past the count, and ".sec" entries of higher record
  // numbers, are dropped. A chapter with count 0 starts afresh, its first record getting `firstPrevious`.
  // Throws platform::FormatError when the files do not hold the records their count names.
  static ChapterWriter Continuing(const ChapterImage& existing, FirstPrevious firstPrevious = FirstPrevious::Zero);

  // Appends a rubric. `remedies` holds whole RemedyEntry values. Throws RecordTooLongError and
  // RemedyListTooLongError for records that readers refuse, std::invalid_argument for remedy bytes that are
  // not whole entries, and std::length_error past 65535 records or 4 GB.
  void Add(std::uint16_t level, std::string_view text, std::string_view remedies = {});
  // The same with the level, text and remedies of `record`; its link fields are not used.
  void Add(const RubricRecord& record) { Add(record.level, record.text, record.remedies); }

  std::size_t Count() const { return count_; }

  // The finished files (the record count and the last record's next offset filled in).
  ChapterImage Image() const;
  // Image() written with WriteChapterFiles.
  void WriteFiles(const ChapterPaths& paths) const;

 private:
  platform::ByteWriter new_, ndx_, sym_, sec_;
  FirstPrevious firstPrevious_;
  std::size_t count_ = 0;
  std::uint32_t lastOffset_ = 0;  // of the record written last
  std::uint32_t lastParent_ = 0;
  std::uint32_t levelOffsets_[13] = {};  // most recent offset of each level 2..12
};

// Writes `records` (level, text and remedies of each) as the chapter `paths`.
void WriteChapter(const ChapterPaths& paths, std::span<const RubricRecord> records);

}  // namespace suite
