/*
 * Loads the repertory word index and answers lookups in it. The constructor reads the word list,
 * letter table, repertory list and chapter list into memory and throws WordIndexError if one is
 * unreadable or malformed. Load() shares one index among callers as long as somebody holds it and
 * the files on disk are unchanged. A lookup goes from FindWord() to a record number, which
 * WordAt() and RunOffset() turn into the word and its offsets; posting files are opened on first
 * request.
 */
#include "lumetra/repertory/WordIndex.h"

#include <algorithm>
#include <system_error>

#include "lumetra/repertory/ChapterCatalog.h"
#include "lumetra/repertory/WordIndexFormat.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace lumetra {
namespace {

constexpr const char* kIndexErrorText = "Error in index files";

// Whatever the read throws becomes a WordIndexError with the given message, so callers have one
// error type to handle.
platform::Bytes ReadOrThrow(const std::filesystem::path& path, const std::string& message) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const std::exception&) {
    throw WordIndexError(message);
  }
}

// The decimal digits at the start of `text`, like atoi (no sign, stops at the first non-digit).
int LeadingNumber(std::string_view text) {
  long long v = 0;
  for (char c : platform::TrimView(text, " ")) {
    if (c < '0' || c > '9') break;
    // Capped after each digit, so a long run of digits cannot overflow. "12ab" gives 12; an empty
    // text or "-5" gives 0.
    v = std::min<long long>(v * 10 + (c - '0'), 0x7FFFFFFF);
  }
  return int(v);
}

// The view points into the bytes, which must outlive it.
std::string_view TextOf(const platform::Bytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Size and time of the four index files, to notice an index replaced on disk.
struct FileStamp {
  std::uintmax_t size[4] = {};
  std::filesystem::file_time_type time[4] = {};
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& dataRoot) {
  FileStamp s;
  int i = 0;
  for (const char* name : {kWordListFile, kLetterFile, kRepertoryListFile, kChapterListFile}) {
    // With an error code these calls do not throw; a missing file gets the library's fixed failure
    // values, and the constructor reports it later.
    std::error_code ec;
    std::filesystem::path path = platform::ResolveDataPath(dataRoot, std::string("repdata\\") + name);
    s.size[i] = std::filesystem::file_size(path, ec);
    s.time[i] = std::filesystem::last_write_time(path, ec);
    ++i;
  }
  return s;
}

}  // namespace

// The cache holds weak pointers, so it does not keep an index alive: once the last user lets go,
// the next call reads the files again. Users of an outdated index keep theirs while new callers
// get the fresh one.
std::shared_ptr<const RepWordIndex> RepWordIndex::Load(const std::filesystem::path& dataRoot, int recordSize) {
  struct Cached {
    std::weak_ptr<const RepWordIndex> index;
    FileStamp stamp;
  };
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, Cached> cache;

  // Taken before the files are read. If they are replaced during loading, the stored stamp is the
  // older one and the next call loads again.
  FileStamp stamp = StampOf(dataRoot);
  // Held through the loading too, so two threads asking at once do not both read the files.
  std::lock_guard lock(mutex);
  // Normalising lets different spellings of one folder share an entry; the record size belongs to
  // the key because it decides how the word list is cut up.
  auto key = std::make_pair(std::filesystem::absolute(dataRoot).lexically_normal().string(), recordSize);
  Cached& slot = cache[key];
  if (auto held = slot.index.lock(); held && slot.stamp == stamp) return held;
  auto loaded = std::make_shared<const RepWordIndex>(dataRoot, recordSize);
  slot = Cached{loaded, stamp};
  return loaded;
}

RepWordIndex::RepWordIndex(const std::filesystem::path& dataRoot, int recordSize)
    : repdata_(platform::ResolveDataPath(dataRoot, "repdata")), recordSize_(recordSize) {
  auto path = [&](const char* name) { return platform::ResolveDataPath(repdata_, name); };
  platform::Bytes sdx = ReadOrThrow(path(kWordListFile), "Error Opening File Comb.sdx!");
  platform::Bytes cdx = ReadOrThrow(path(kLetterFile), "Error Opening File Comb.cdx!");
  platform::Bytes fnamemap = ReadOrThrow(path(kRepertoryListFile), "Error Opening File fnamemap.txt!");
  platform::Bytes filedesc = ReadOrThrow(path(kChapterListFile), "Error Opening File filedesc.txt!");

  if (recordSize_ <= int(kIndexWordSize)) throw WordIndexError(kIndexErrorText);
  // After the word field a record holds 4-byte offsets, one per column. Ten bytes after the word
  // give 2 columns, and the last two bytes are not used.
  columns_ = (recordSize_ - int(kIndexWordSize)) / 4;
  if (columns_ > kMaxIndexColumns) throw WordIndexError(kIndexErrorText);
  wordCount_ = sdx.size() / std::size_t(recordSize_);
  sdx.resize(wordCount_ * std::size_t(recordSize_));  // a cut-off last record is not a record
  words_ = std::move(sdx);

  LoadRepertories(fnamemap);
  LoadChapters(filedesc);
  LoadLetters(cdx);
}

void RepWordIndex::LoadRepertories(const platform::Bytes& text) {
  for (std::string_view line : TextLines(TextOf(text))) {
    // Tested before the line is parsed, so lines beyond the limit are ignored even when they have
    // no colon.
    if (repertories_.size() == std::size_t(kMaxRepertories)) break;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) throw WordIndexError(kIndexErrorText);
    repertories_.push_back({std::string(line.substr(0, colon)), LeadingNumber(line.substr(colon + 1))});
  }
}

void RepWordIndex::LoadChapters(const platform::Bytes& text) {
  ChapterCatalog catalog = ChapterCatalog::Parse(TextOf(text));
  // One line without fields rejects the whole list.
  if (catalog.LinesWithoutFields() > 0) throw WordIndexError(kIndexErrorText);
  // If a chapter number occurs twice, the later line replaces the earlier one.
  for (const CatalogChapter& c : catalog.Chapters())
    chapters_[c.number] = ChapterEntry{c.fileName, c.folder, c.description, 0};
}

void RepWordIndex::LoadLetters(const platform::Bytes& bytes) {
  // Checked before reading, so a short table is refused whole; bytes beyond the table are ignored.
  if (bytes.size() < kLetterTableSize * 4) throw WordIndexError(kIndexErrorText);
  platform::ByteReader in(bytes);
  for (auto& offset : letters_) offset = in.U32();
}

// Binary search, ignoring case, within the records of the word's first letter. It relies on the
// list being sorted in the order of CompareNoCase. Words that do not begin with a to z are not
// found.
std::optional<std::size_t> RepWordIndex::FindWord(std::string_view word) const {
  if (word.empty()) return std::nullopt;
  char first = platform::AsciiLower(word[0]);
  if (first < 'a' || first > 'z') return std::nullopt;
  // Stored words are no longer than the field, so a longer query is compared by its leading part.
  word = word.substr(0, kIndexWordSize);

  // The letter's range ends where the next letter that has words begins, or at the end of the word list.
  const std::uint64_t fileEnd = std::uint64_t(wordCount_) * std::uint64_t(recordSize_);
  std::uint64_t start = letters_[first - 'a'];
  if (start == kNoPostings) return std::nullopt;
  std::uint64_t end = fileEnd;
  // Letters without words are skipped. With records of 100 bytes, b at 500, c empty and d at 900,
  // the range for b is records 5 to 8, so lo is 5 and hi is 9.
  for (int next = first - 'a' + 1; next < 26; ++next)
    if (letters_[next] != kNoPostings) {
      end = std::min<std::uint64_t>(letters_[next], fileEnd);
      break;
    }
  // Also catches a start beyond the end of the list, which keeps the probes inside the loaded
  // records.
  if (start >= end) return std::nullopt;

  std::size_t lo = std::size_t(start / std::uint64_t(recordSize_));
  std::size_t hi = std::size_t(end / std::uint64_t(recordSize_));
  while (lo < hi) {
    std::size_t probe = lo + (hi - lo) / 2;
    int cmp = platform::CompareNoCase(word, WordAt(probe));
    if (cmp == 0) return probe;
    if (cmp < 0)
      hi = probe;
    else
      lo = probe + 1;
  }
  return std::nullopt;
}

// A word that fills the whole field has no terminating zero, and then the full field is taken. The
// record number is not checked here.
std::string RepWordIndex::WordAt(std::size_t record) const {
  const char* field = reinterpret_cast<const char*>(words_.data()) + record * std::size_t(recordSize_);
  std::string_view w(field, kIndexWordSize);
  return std::string(w.substr(0, w.find('\0')));
}

// Put together byte by byte, low byte first, so neither alignment nor the machine's byte order
// matters. Record and column must be in range.
std::uint32_t RepWordIndex::RunOffset(std::size_t record, int column) const {
  std::size_t at = record * std::size_t(recordSize_) + kIndexWordSize + 4 * std::size_t(column);
  const std::uint8_t* p = words_.data() + at;
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Readers are kept under the lower-cased name, so two spellings share one. The index owns the
// reader, and the returned pointer is valid as long as the index.
const platform::FileReader* RepWordIndex::PostingFile(std::string_view name) const {
  if (!platform::IsPlainFileName(name)) return nullptr;
  // The method is const but fills the cache, so concurrent lookups need the lock.
  std::lock_guard lock(postingMutex_);
  std::string key = platform::AsciiLowerCopy(name);
  auto it = postingFiles_.find(key);
  if (it != postingFiles_.end()) return it->second.get();
  try {
    auto reader = std::make_unique<platform::FileReader>(platform::ResolveDataPath(repdata_, name));
    return postingFiles_.emplace(key, std::move(reader)).first->second.get();
  } catch (const std::exception&) {
    // A failure is not remembered, so a later call tries to open the file again.
    return nullptr;
  }
}

}  // namespace lumetra
