#pragma once
// Reads one chapter of a repertory book (see RubricRecord.h for the record layout):
//   ".new"  u16 record count at offset 0, then the records from offset 2;
//   ".ndx"  one u32 per record: the ".new" offset of record k (counted from 1) at (k - 1) * 4;
//   ".sym"  one 12-byte key (MakeSymKey) per record, record k at (k - 1) * 12;
//   ".sec"  one 14-byte entry per level-2 record in file order: its 12-byte key, then u16 its record number.
//
// The files are opened once, when the reader is made, after an interrupted write of the chapter is completed or
// rolled back (platform/base/FileSet.h), so they all come from one generation; ".new" must exist, the other three are
// needed only by the calls that use them (a call on a missing one throws platform::IoError). Every read is
// bounds-checked: a record or link that runs past the end of its file throws platform::FormatError, and the record
// limits of RubricRecord.h apply (RecordTooLongError, RemedyListTooLongError). Nothing reads outside a file. Records
// come back with their book code, taken from the name of the chapter's folder.
//
// A reader keeps a small read-ahead buffer, so one reader is used by one thread at a time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/ChapterPaths.h"
#include "suite/repertory/RubricRecord.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/FileSet.h"

namespace suite {

inline constexpr std::uint32_t kFirstRecordOffset = 2;
inline constexpr std::size_t kSecEntrySize = 14;
inline constexpr int kMaxParentSteps = 10;  // levels 12 down to 2

// One entry of ".sec".
struct MainRubric {
  std::string key;           // 12 bytes
  std::uint16_t number = 0;  // the record number, counted from 1
};

class ChapterReader {
 public:
  // Throws platform::IoError when ".new" cannot be opened and platform::FormatError when it is too short to hold
  // its record count (a count larger than the file is found by the calls that read the records).
  explicit ChapterReader(const ChapterPaths& paths);
  // The same while `update` holds the chapter's exclusive lock (a read-modify-write, ChapterWriter.h).
  ChapterReader(const ChapterPaths& paths, const platform::FileSetUpdate& update);

  const ChapterPaths& Paths() const { return paths_; }
  int BookCode() const { return bookCode_; }

  // The record count stored at offset 0 of ".new".
  std::uint16_t RecordCount() const { return recordCount_; }
  // The number of offsets in ".ndx".
  std::size_t IndexCount() const;

  // The ".new" offset of record k (1-based) from ".ndx"; FormatError when k is not 1..IndexCount().
  std::uint32_t RecordOffset(std::size_t k) const;
  // The same offset read alone from ".ndx", for callers that look up a few records of a large chapter.
  std::uint32_t ReadRecordOffset(std::size_t k) const;
  // Record k (1-based) through ".ndx".
  RubricRecord ReadRecord(std::size_t k, RecordCopy copy = RecordCopy::Capped) const;
  // The record that starts at `offset` of ".new".
  RubricRecord ReadRecordAt(std::uint32_t offset, RecordCopy copy = RecordCopy::Capped) const;

  // A hint that record k (1-based) is read soon: its first bytes are fetched into the cache when they are already
  // at hand. Reads and checks nothing.
  void PrefetchRecord(std::size_t k) const;
  // The links of record k (1-based) and of the record at `offset`, read and checked as ReadRecord does.
  RubricLinks ReadLinks(std::size_t k) const;
  RubricLinks ReadLinksAt(std::uint32_t offset) const;

  // The ancestors of `record`, from its level-2 record down to its parent, found through the parent offsets
  // (at most 10 steps). Empty for a level-2 record. FormatError when the chain does not reach level 2.
  std::vector<RubricRecord> ReadAncestors(const RubricRecord& record, RecordCopy copy = RecordCopy::Capped) const;
  // The same walk reading only the links: throws where ReadAncestors throws.
  void CheckAncestors(const RubricLinks& record) const;

  // Walks the records in file order: from offset 2 along the next offsets, ending after the record whose next
  // offset is its own, or after RecordCount() records. `visit` returns false to stop early.
  void WalkInOrder(const std::function<bool(const RubricRecord&)>& visit) const;
  std::vector<RubricRecord> ReadAllInOrder() const;

  // ".sec": every main rubric.
  std::vector<MainRubric> ReadMainRubrics() const;

  // ".sym": the number of keys, the key of record k (1-based), and the keys of `count` records from record
  // `first` on, concatenated (12 bytes each).
  std::size_t KeyCount() const;
  std::string ReadKey(std::size_t k) const;
  std::string ReadKeys(std::size_t first, std::size_t count) const;

 private:
  // Opens the files while `reading` keeps writers of the chapter out.
  ChapterReader(const ChapterPaths& paths, const platform::FileSetReading& reading);
  // Opens the files; the caller holds a lock of the chapter.
  struct Locked {};
  ChapterReader(const ChapterPaths& paths, Locked);
  const platform::FileReader& Need(const std::optional<platform::FileReader>& file,
                                   const std::filesystem::path& path) const;
  std::span<const std::uint8_t> NewBytes(std::uint32_t offset, std::size_t n) const;
  // NewBytes of a read outside the read-ahead: moves it, or takes the file whole.
  std::span<const std::uint8_t> MoveWindow(std::uint32_t offset, std::size_t n) const;
  // The bytes of the record at `offset`, its length checked.
  std::span<const std::uint8_t> RecordBytesAt(std::uint32_t offset) const;
  // Calls read(parent offset, steps taken) up the parents of a record at `offset` until level 2; read returns
  // the parent's offset, parent and level, or nullopt when the rest of the walk is known to succeed.
  template <class Read>
  void WalkParents(std::uint32_t offset, std::uint32_t parent, std::uint16_t level, Read read) const;

  ChapterPaths paths_;
  int bookCode_ = 0;
  platform::FileReader new_;
  std::optional<platform::FileReader> ndx_, sym_, sec_;
  std::uint16_t recordCount_ = 0;
  mutable std::optional<platform::Bytes> offsets_;  // ".ndx", read whole on first use
  mutable platform::Bytes window_;                  // read-ahead of ".new", or all of it
  mutable std::uint64_t windowStart_ = 0;
  mutable int windowMisses_ = 0;
  platform::FormatError NoMainRubric(std::uint32_t offset) const;
  platform::FormatError NotInIndex(std::size_t k) const;
  RecordTooLongError RecordTooLong(std::uint32_t offset, std::size_t length) const;
  // Parents whose walk to a main rubric succeeded, with the reads it still took from them: one byte per 16 bytes
  // of ".new" (a record takes at least 22, so no two records share one), holding the low four bits of the
  // parent's offset and the reads left + 1; 0 for none. Kept for files that may be read whole.
  static constexpr int kCheckedWalkGrain = 4;
  mutable std::vector<std::uint8_t> checkedWalks_;
};

}  // namespace suite
