/*
 * Reads a chapter's records, offsets, keys and main rubrics from its four files on demand. A
 * record number leads through its ".ndx" offset to a window of ".new" bytes held in memory, which
 * the decoder turns into a record; the parent walks and the in-order walk follow offsets stored in
 * the records instead. The window, the offset table and the table of checked walks are filled
 * inside const methods without locking, so one reader serves one thread at a time.
 */
#include "suite/repertory/ChapterReader.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <tuple>

#include "suite/repertory/BookCodes.h"

namespace suite {
namespace {

constexpr std::size_t kReadAhead = 16384;  // larger than any accepted record
constexpr int kMissesBeforeWhole = 8;
constexpr std::uint64_t kMaxWholeFile = 64u << 20;

std::optional<platform::FileReader> OpenIfPresent(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return platform::FileReader(path);
}

std::uint32_t U32At(const platform::Bytes& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) | (std::uint32_t(bytes[at + 2]) << 16) |
         (std::uint32_t(bytes[at + 3]) << 24);
}

}  // namespace

// The temporary FileSetReading lives until the delegated constructor returns, so it spans the
// opening of all four files and the read of the record count, but no later read. The two overloads
// below serve callers that hold such an object already.
ChapterReader::ChapterReader(const ChapterPaths& paths)
    : ChapterReader(paths, platform::FileSetReading(paths.Files())) {}

ChapterReader::ChapterReader(const ChapterPaths& paths, const platform::FileSetReading&)
    : ChapterReader(paths, Locked{}) {}

ChapterReader::ChapterReader(const ChapterPaths& paths, const platform::FileSetUpdate&)
    : ChapterReader(paths, Locked{}) {}

ChapterReader::ChapterReader(const ChapterPaths& paths, Locked)
    : paths_(paths),
      bookCode_(BookCodeFromFolder(paths.newFile.parent_path().filename().string())),
      new_(paths.newFile),
      ndx_(OpenIfPresent(paths.ndxFile)),
      sym_(OpenIfPresent(paths.symFile)),
      sec_(OpenIfPresent(paths.secFile)) {
  // The count is a little-endian 16-bit number, so it is at most 65535.
  platform::Bytes head = new_.ReadAt(0, 2);
  recordCount_ = std::uint16_t(head[0] | (head[1] << 8));
}

// Only ".new" must exist for the constructor; a missing file among the other three is reported
// here, when a method needs it.
const platform::FileReader& ChapterReader::Need(const std::optional<platform::FileReader>& file,
                                                const std::filesystem::path& path) const {
  if (!file) throw platform::IoError("cannot open " + path.string());
  return *file;
}

std::size_t ChapterReader::IndexCount() const { return std::size_t(Need(ndx_, paths_.ndxFile).Size() / 4); }

// Loads the whole index on the first call and answers later ones from memory, whereas
// ReadRecordOffset reads just four bytes each time. Record 3 has its offset in bytes 8 to 11; a
// partial entry at the end of the file is cut off.
std::uint32_t ChapterReader::RecordOffset(std::size_t k) const {
  if (!offsets_) {
    const auto& ndx = Need(ndx_, paths_.ndxFile);
    offsets_ = ndx.ReadAt(0, std::size_t(ndx.Size() / 4 * 4));
  }
  if (k < 1 || k > offsets_->size() / 4) throw NotInIndex(k);
  return U32At(*offsets_, (k - 1) * 4);
}

platform::FormatError ChapterReader::NotInIndex(std::size_t k) const {
  return platform::FormatError("record " + std::to_string(k) + " is not in " + paths_.ndxFile.string());
}

std::uint32_t ChapterReader::ReadRecordOffset(std::size_t k) const {
  const auto& ndx = Need(ndx_, paths_.ndxFile);
  if (k < 1 || k > ndx.Size() / 4) throw NotInIndex(k);
  return U32At(ndx.ReadAt((k - 1) * 4, 4), 0);
}

RubricRecord ChapterReader::ReadRecord(std::size_t k, RecordCopy copy) const {
  return ReadRecordAt(RecordOffset(k), copy);
}

// The returned span points into the window and holds only until the next call that moves it.
std::span<const std::uint8_t> ChapterReader::NewBytes(std::uint32_t offset, std::size_t n) const {
  // The read-ahead lies within the file, so a read inside it needs no other check.
  if (offset >= windowStart_ && std::uint64_t(offset) + n <= windowStart_ + window_.size())
    return std::span<const std::uint8_t>(window_).subspan(std::size_t(offset - windowStart_), n);
  return MoveWindow(offset, n);
}

std::span<const std::uint8_t> ChapterReader::MoveWindow(std::uint32_t offset, std::size_t n) const {
  std::uint64_t end = std::uint64_t(offset) + n;
  if (end > new_.Size())
    throw platform::FormatError("read of " + std::to_string(n) + " bytes at " + std::to_string(offset) +
                                " runs past the end of " + paths_.newFile.string());
  // A reader that keeps leaving its read-ahead reads records all over the chapter: it takes the file whole.
  if (++windowMisses_ > kMissesBeforeWhole && new_.Size() <= kMaxWholeFile) {
    window_.resize(std::size_t(new_.Size()));
    windowStart_ = 0;
  } else {
    // At least `n` bytes and normally the read-ahead, but never past the end: at offset 10000 of a
    // 20000-byte file the window gets 10000 bytes.
    window_.resize(std::size_t(std::min<std::uint64_t>(std::max(n, kReadAhead), new_.Size() - offset)));
    windowStart_ = offset;
  }
  new_.ReadAt(windowStart_, std::span<std::uint8_t>(window_));
  return std::span<const std::uint8_t>(window_).subspan(std::size_t(offset - windowStart_), n);
}

std::span<const std::uint8_t> ChapterReader::RecordBytesAt(std::uint32_t offset) const {
  auto head = NewBytes(offset, 2);
  std::size_t length = std::size_t(head[0] | (head[1] << 8));
  if (length >= kRefusedRecordLength) throw RecordTooLong(offset, length);
  // The length counts from the record's first byte, its own two included. It was copied out before
  // this call, which may move the window under `head`. Lengths 0 and 1 still pass two bytes on to
  // the decoder.
  return NewBytes(offset, std::max<std::size_t>(length, 2));
}

RecordTooLongError ChapterReader::RecordTooLong(std::uint32_t offset, std::size_t length) const {
  return RecordTooLongError("record at offset " + std::to_string(offset) + " of " + paths_.newFile.string() +
                            " has length " + std::to_string(length));
}

RubricRecord ChapterReader::ReadRecordAt(std::uint32_t offset, RecordCopy copy) const {
  RubricRecord r = DecodeRubricRecord(RecordBytesAt(offset), offset, copy);
  r.bookCode = bookCode_;
  return r;
}

void ChapterReader::PrefetchRecord(std::size_t k) const {
  // Only a hint: it loads nothing and gives up unless the index and the record's header are in
  // memory already.
  if (!offsets_ || k < 1 || k > offsets_->size() / 4) return;
  const std::uint64_t offset = U32At(*offsets_, (k - 1) * 4);
  if (offset < windowStart_ || offset + kRecordHeaderSize > windowStart_ + window_.size()) return;
  const std::uint8_t* at = window_.data() + (offset - windowStart_);
  __builtin_prefetch(at);
  __builtin_prefetch(at + kRecordHeaderSize);  // the level of a record with few remedies
}

RubricLinks ChapterReader::ReadLinks(std::size_t k) const { return ReadLinksAt(RecordOffset(k)); }

RubricLinks ChapterReader::ReadLinksAt(std::uint32_t offset) const {
  return DecodeRubricLinks(RecordBytesAt(offset), offset);
}

platform::FormatError ChapterReader::NoMainRubric(std::uint32_t offset) const {
  return platform::FormatError("the parents of the record at offset " + std::to_string(offset) + " of " +
                               paths_.newFile.string() + " do not lead to a main rubric");
}

// Calls `read` for one parent after another until a level of 2 or less is reached or `read`
// returns nullopt. A level-4 record with a level-3 parent and a level-2 grandparent takes two
// reads. A record that is its own parent fails at once; a longer loop fails when kMaxParentSteps
// reads are used up.
template <class Read>
void ChapterReader::WalkParents(std::uint32_t at, std::uint32_t parent, std::uint16_t level, Read read) const {
  const std::uint32_t start = at;
  for (int steps = 0; level > 2; ++steps) {
    if (steps == kMaxParentSteps || parent == at) throw NoMainRubric(start);
    const auto next = read(parent, steps);
    if (!next) return;
    std::tie(at, parent, level) = *next;
  }
}

std::vector<RubricRecord> ChapterReader::ReadAncestors(const RubricRecord& record, RecordCopy copy) const {
  std::vector<RubricRecord> chain;
  WalkParents(record.offset, record.parent, record.level, [&](std::uint32_t offset, int) {
    chain.push_back(ReadRecordAt(offset, copy));
    return std::optional(std::tuple(chain.back().offset, chain.back().parent, chain.back().level));
  });
  // The walk collects the nearest parent first, but callers get the topmost first. A level-2
  // record gives an empty chain.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

void ChapterReader::CheckAncestors(const RubricLinks& record) const {
  // Siblings share their ancestors: a parent whose own walk succeeded before answers for the rest of the walk
  // (it fails only when the steps taken and those it still needed pass the limit).
  if (checkedWalks_.empty() && new_.Size() <= kMaxWholeFile)
    checkedWalks_.resize(std::size_t(new_.Size() >> kCheckedWalkGrain) + 1);
  // One byte serves 2^kCheckedWalkGrain bytes of ".new": its upper part holds the low bits of the
  // offset, its lower part the reads left plus 1, so a lower part of 0 means nothing is known.
  // Offsets sharing a slot overwrite each other, which costs only a repeated walk.
  constexpr std::uint32_t kTag = (1u << kCheckedWalkGrain) - 1;
  static_assert(kMaxParentSteps <= int(kTag));  // the reads left + 1 fit beside the tag
  auto slot = [&](std::uint32_t offset) -> std::uint8_t* {
    const std::size_t at = offset >> kCheckedWalkGrain;
    return at < checkedWalks_.size() ? &checkedWalks_[at] : nullptr;
  };
  std::uint32_t read[kMaxParentSteps];
  int reads = 0, knownTail = 0;  // the reads a known parent still took
  WalkParents(
      record.offset, record.parent, record.level,
      [&](std::uint32_t offset, int steps) -> std::optional<std::tuple<std::uint32_t, std::uint32_t, std::uint16_t>> {
        if (const std::uint8_t* known = slot(offset); known && *known >> kCheckedWalkGrain == (offset & kTag)) {
          if (const int readsLeft = (*known & kTag) - 1; readsLeft >= 0) {
            if (steps + 1 + readsLeft > kMaxParentSteps) throw NoMainRubric(record.offset);
            knownTail = 1 + readsLeft;
            return std::nullopt;
          }
        }
        const RubricLinks p = ReadLinksAt(offset);
        read[reads++] = offset;
        return std::tuple(p.offset, p.parent, p.level);
      });
  // Reached only when the walk succeeded, as a failure throws. After two reads without a known
  // tail the first parent stores 2 and the second 1, meaning one and zero reads left; one new read
  // before a known tail of 2 stores 3.
  for (int i = 0; i < reads; ++i)
    if (std::uint8_t* s = slot(read[i]))
      *s = std::uint8_t((read[i] & kTag) << kCheckedWalkGrain | (reads - i + knownTail));
}

// Follows the next offsets until a record points to itself, `visit` returns false or the chapter's
// record count is reached; the count also ends a chain that loops.
void ChapterReader::WalkInOrder(const std::function<bool(const RubricRecord&)>& visit) const {
  std::uint32_t at = kFirstRecordOffset;
  for (std::size_t i = 0; i < recordCount_; ++i) {
    RubricRecord r = ReadRecordAt(at);
    bool last = r.next == r.offset;
    if (!visit(r) || last) return;
    at = r.next;
  }
}

std::vector<RubricRecord> ChapterReader::ReadAllInOrder() const {
  std::vector<RubricRecord> records;
  records.reserve(recordCount_);
  WalkInOrder([&](const RubricRecord& r) {
    records.push_back(r);
    return true;
  });
  return records;
}

std::vector<MainRubric> ChapterReader::ReadMainRubrics() const {
  const auto& sec = Need(sec_, paths_.secFile);
  std::size_t count = std::size_t(sec.Size() / kSecEntrySize);
  platform::Bytes bytes = sec.ReadAt(0, count * kSecEntrySize);
  platform::ByteReader in(bytes);
  std::vector<MainRubric> rubrics(count);
  for (auto& m : rubrics) {
    m.key = in.Text(kSymKeySize);
    m.number = in.U16();
  }
  return rubrics;
}

std::size_t ChapterReader::KeyCount() const { return std::size_t(Need(sym_, paths_.symFile).Size() / kSymKeySize); }

std::string ChapterReader::ReadKey(std::size_t k) const { return ReadKeys(k, 1); }

std::string ChapterReader::ReadKeys(std::size_t first, std::size_t count) const {
  const auto& sym = Need(sym_, paths_.symFile);
  std::size_t keys = std::size_t(sym.Size() / kSymKeySize);
  // Subtracting instead of adding keeps a huge `first` or `count` from wrapping. Of 10 keys,
  // `first` 9 passes with `count` 2 and throws with 3, while `first` 11 with `count` 0 gives an
  // empty string.
  if (first < 1 || first - 1 > keys || count > keys - (first - 1))
    throw platform::FormatError("keys " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                                " are not in " + paths_.symFile.string());
  platform::Bytes bytes = sym.ReadAt(std::uint64_t(first - 1) * kSymKeySize, count * kSymKeySize);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace suite
