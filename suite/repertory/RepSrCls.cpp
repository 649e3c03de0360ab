#include "suite/repertory/RepSrCls.h"

#include <algorithm>
#include <limits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "suite/repertory/BookCodes.h"
#include "suite/repertory/RowOps.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr const char* kIndexErrorText = "Error in index files";
constexpr std::size_t kMaxOpenChapters = 64;
constexpr std::size_t kMaxPrevLevelRemedyBytes = 2999;
constexpr int kRecordsAhead = 8;  // how far ahead of the hit being counted its records are fetched

// The little-endian 16-bit value at `p`.
std::uint32_t U16At(const std::uint8_t* p) { return std::uint32_t(p[0] | (p[1] << 8)); }

RepPosting DecodePosting(const std::uint8_t* p) {
  return RepPosting{int(U16At(p)), int(U16At(p + 2)), int(U16At(p + 4)), int(U16At(p + 6))};
}

// How many of a run's postings, from its start, lie in the file window, and whether those are in index shape
// (RowOps.h): spans that start at their rubrics, file and rubric (as one key) in order.
struct WindowScan {
  int inWindow = 0;
  bool inShape = true;
};

// Goes on from posting `k` of the run with `previous` the key of the posting before it (0 at the start).
WindowScan ScanPostingsFrom(const std::uint8_t* bytes, int count, int low, int high, int k, std::uint32_t previous,
                            bool inShape) {
  std::uint32_t outOfShape = 0;
  for (const std::uint8_t* p = bytes + std::size_t(k) * kPostingSize; k < count; ++k, p += kPostingSize) {
    const std::uint32_t file = U16At(p), rubric = U16At(p + 2), key = (file << 16) | rubric;
    if (int(file) < low || int(file) > high) break;
    outOfShape |= (rubric ^ U16At(p + 4)) | std::uint32_t(key < previous);
    previous = key;
  }
  return {k, inShape && outOfShape == 0};
}

#if defined(__SSE2__)
static_assert(sizeof(RepPosting) == 16, "a posting decodes into four 32-bit fields");

// Four postings (two 16-byte lanes) a step while all four lie in the window, decoding those before `decodeCount`
// into `out` on the way (`decoded`: how many); the rest one by one.
WindowScan ScanWindow(const std::uint8_t* bytes, int count, int low, int high, RepPosting* out, int decodeCount,
                      int& decoded) {
  if (low > high || high < 0 || low > 0xFFFF) return {};  // no file number lies in the window
  const int first = std::max(low, 0);
  const __m128i lowest = _mm_set1_epi16(short(first)), span = _mm_set1_epi16(short(std::min(high, 0xFFFF) - first));
  const __m128i zero = _mm_setzero_si128(), sign = _mm_set1_epi32(std::numeric_limits<int>::min());
  // Keys are compared signed with their top bit flipped; the key before the first posting is 0.
  __m128i keysBefore = sign, disorder = zero, spansAtRubric = _mm_set1_epi32(-1);
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    const std::uint8_t* const p = bytes + std::size_t(k) * kPostingSize;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    // file - first, unsigned, past the window's span (words 0 and 4 of each lane are the files).
    const __m128i past =
        _mm_or_si128(_mm_subs_epu16(_mm_sub_epi16(a, lowest), span), _mm_subs_epu16(_mm_sub_epi16(b, lowest), span));
    if ((_mm_movemask_epi8(_mm_cmpeq_epi16(past, zero)) & 0x0303) != 0x0303) break;
    if (k + 4 <= decodeCount) {  // each 16-bit field widened to 32 bits
      __m128i* const to = reinterpret_cast<__m128i*>(out + k);
      _mm_storeu_si128(to, _mm_unpacklo_epi16(a, zero));
      _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(a, zero));
      _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(b, zero));
      _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(b, zero));
      decoded = k + 4;
    }
    // Word 1 (rubric) against word 2 (span's first rubric).
    spansAtRubric = _mm_and_si128(spansAtRubric, _mm_and_si128(_mm_cmpeq_epi16(a, _mm_srli_epi64(a, 16)),
                                                               _mm_cmpeq_epi16(b, _mm_srli_epi64(b, 16))));
    // The low words (file | rubric << 16) of the four postings, turned into keys (file << 16 | rubric).
    const __m128i words =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i keys = _mm_xor_si128(_mm_or_si128(_mm_slli_epi32(words, 16), _mm_srli_epi32(words, 16)), sign);
    const __m128i previous = _mm_or_si128(_mm_slli_si128(keys, 4), _mm_srli_si128(keysBefore, 12));
    disorder = _mm_or_si128(disorder, _mm_cmpgt_epi32(previous, keys));
    keysBefore = keys;
  }
  const bool inShape = (_mm_movemask_epi8(spansAtRubric) & 0x0C0C) == 0x0C0C && _mm_movemask_epi8(disorder) == 0;
  const std::uint32_t previous = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(keysBefore, 12))) ^ 0x80000000u;
  return ScanPostingsFrom(bytes, count, low, high, k, previous, inShape);
}
#else
WindowScan ScanWindow(const std::uint8_t* bytes, int count, int low, int high, RepPosting*, int, int&) {
  return ScanPostingsFrom(bytes, count, low, high, 0, 0, true);
}
#endif

// Scans the run's `count` postings from `bytes` for the window [low, high] and decodes the first of them in the
// window, up to `decodeCount`, into `out`.
WindowScan ScanPostings(const std::uint8_t* bytes, int count, int low, int high, RepPosting* out, int decodeCount) {
  int decoded = 0;
  const WindowScan scan = ScanWindow(bytes, count, low, high, out, decodeCount, decoded);
  for (int i = decoded; i < std::min(scan.inWindow, decodeCount); ++i)
    out[i] = DecodePosting(bytes + std::size_t(i) * kPostingSize);
  return scan;
}

// The postings of a run before the first whose file lies past `high`, found by halving as if the run were in
// file order.
std::size_t PostingsUpToFile(const std::uint8_t* bytes, int count, int high) {
  std::size_t first = 0, last = std::size_t(std::max(count, 0));
  while (first < last) {
    const std::size_t middle = first + (last - first) / 2;
    if (int(U16At(bytes + middle * kPostingSize)) <= high)
      first = middle + 1;
    else
      last = middle;
  }
  return first;
}

// A level of a display path: the text from its first letter on, its last character replaced by `end`.
std::string PathPart(std::string_view text, char end) {
  std::size_t first = 0;
  while (first < text.size() &&
         !((text[first] >= 'a' && text[first] <= 'z') || (text[first] >= 'A' && text[first] <= 'Z')))
    ++first;
  std::string part(text.substr(first));
  if (part.empty()) return std::string(1, end);
  part.back() = end;
  return part;
}

}  // namespace

CRepSrCls::CRepSrCls(const std::filesystem::path& dataRoot, int repRecSize) {
  try {
    index_ = RepWordIndex::Load(dataRoot, repRecSize);
    m_Fnamemap = index_->Chapters();
  } catch (const WordIndexError& e) {
    Report(e.what());
  }
}

CRepSrCls::~CRepSrCls() = default;

void CRepSrCls::Report(std::string text, std::string caption) {
  messages_.push_back({std::move(text), std::move(caption)});
}

EngineMessages CRepSrCls::TakeMessages() { return std::exchange(messages_, {}); }

void CRepSrCls::ResetResults() { results_.clear(); }

void CRepSrCls::ClearWordLists() {
  for (auto& row : rows_) row.runs.clear();
}

int CRepSrCls::LookupWord(int row, std::string_view word) {
  rowTotals_.fill(0);
  windowLow_ = windowHigh_ = 0;
  if (!index_ || !ValidRow(row)) return 0;
  auto record = index_->FindWord(word);
  if (!record) return 0;
  WordRow& r = RowAt(row);
  r.runs.resize(std::size_t(index_->Columns()));
  for (int c = 0; c < index_->Columns(); ++c) r.runs[std::size_t(c)].push_back(Cursor{index_->RunOffset(*record, c)});
  return 1;
}

int CRepSrCls::FindWordPostings(std::string_view word, int allChapters, int row, int& position,
                                std::string_view postingFile, int column) {
  if (!ValidRow(row)) return 1;
  RowAt(row).word = std::string(word.substr(0, kRowWordChars));
  int before = std::clamp(position, 0, kRowCapacity);
  int count = ReadPostings(row, allChapters, position, postingFile, column);
  return count > before ? 0 : 1;
}

int CRepSrCls::ReadPostings(int row, int allChapters, int& position, std::string_view postingFile, int column) {
  position = ReadWindow(row, allChapters, position, postingFile, column, false);
  return position;
}

namespace {

// low + span / 2, held within int: the range ends come from "fnamemap.txt" and may be any number.
int HalfWindowEnd(int low, long long span) {
  const long long end = low + span / 2;
  return int(std::clamp<long long>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CRepSrCls::NextFileWindow() {
  windowLow_ = windowHigh_ == std::numeric_limits<int>::max() ? windowHigh_ : windowHigh_ + 1;
  windowHigh_ = HalfWindowEnd(windowLow_, (long long)rangeEnd_ - rangeStart_);
}

int CRepSrCls::ReadPostingsByFile(int row, int allChapters, std::string_view postingFile, int column) {
  return ReadWindow(row, allChapters, 0, postingFile, column, true);
}

void CRepSrCls::FindRepertoryRange(std::string_view postingFile) {
  std::string_view wanted = postingFile.substr(0, postingFile.find('.'));
  int start = 0;
  for (const auto& rep : index_->Repertories()) {
    std::string_view name(rep.postingFile);
    if (platform::EqualsNoCase(name.substr(0, name.find('.')), wanted)) {
      rangeStart_ = start;
      rangeEnd_ = rep.rangeEnd;
      windowLow_ = start;
      windowHigh_ = HalfWindowEnd(start, (long long)rep.rangeEnd - start);
      return;
    }
    start = rep.rangeEnd;
  }
}

bool CRepSrCls::Selected(int file) const {
  auto it = m_Fnamemap.find(file);
  return it != m_Fnamemap.end() && it->second.Enabled != 0;
}

// Reads the postings of the row's runs in `column` that fall in the window: the first window from the start of
// each run (`fromRuns` false), the second from where the first window stopped.
int CRepSrCls::ReadWindow(int row, int allChapters, int position, std::string_view postingFile, int column,
                          bool fromRuns) {
  if (!index_ || !ValidRow(row)) return 0;
  if (!fromRuns) FindRepertoryRange(postingFile);
  const platform::FileReader* file = index_->PostingFile(postingFile);
  if (!file) {
    Report(fromRuns ? "Error Opening File strFileName" : "Eror Opening File *.idx");
    return 0;
  }
  WordRow& r = RowAt(row);
  if (!fromRuns) {  // the kept bytes are read again, for this column's runs
    r.keptEnd = 0;
    r.keptFile = file;
    for (auto& runs : r.runs)
      for (Cursor& cursor : runs) cursor.keptBytes = 0;
  }
  r.entries.resize(std::size_t(std::clamp(position, 0, kRowCapacity)));
  std::size_t before = r.entries.size();
  bool corrupt = false, shaped = before == 0 || r.indexShape;
  if (column >= 0 && std::size_t(column) < r.runs.size()) {
    for (Cursor& cursor : r.runs[std::size_t(column)]) {
      if (cursor.run == kNoPostings) continue;
      try {
        if (fromRuns) {
          if (cursor.remaining > 0)
            ReadRun(r, cursor, *file, std::min(cursor.remaining, kRowCapacity), cursor.next, allChapters, shaped,
                    false);
        } else {
          std::array<std::uint8_t, 2> head{};
          file->ReadAt(cursor.run, head);
          int count = head[0] | (head[1] << 8);
          cursor.remaining = 0;
          if (count > 0)
            ReadRun(r, cursor, *file, std::min(count, kRowCapacity), cursor.run + 2, allChapters, shaped, true);
        }
      } catch (const platform::FormatError&) {
        cursor.remaining = 0;
        corrupt = true;
      }
    }
  }
  if (corrupt) Report(kIndexErrorText);
  SortRow(r.entries, shaped ? before : r.entries.size());
  r.indexShape = shaped;
  if (row < kCountedRows) rowTotals_[std::size_t(row)] += int(r.entries.size() - before);
  return int(r.entries.size());
}

// Takes `count` postings of a run from `at` in stored order, up to the first one outside the window; those past
// the row's capacity are passed over. `shaped` is cleared unless the entries taken are in index shape (RowOps.h)
// and follow the row's last entry in order.
int CRepSrCls::ReadRun(WordRow& row, Cursor& cursor, const platform::FileReader& file, int count, std::uint32_t at,
                       int allChapters, bool& shaped, bool keep) {
  const std::uint8_t* const bytes = RunBytes(row, cursor, file, count, at, keep);
  std::vector<RepPosting>& entries = row.entries;
  const std::size_t before = entries.size();
  const std::size_t room = std::size_t(kRowCapacity) - std::min(before, std::size_t(kRowCapacity));
  // With every chapter taken, the postings the row has room for are decoded as they are scanned, into room
  // made for as many as a run in file order holds in the window; any past that are decoded after.
  const int decodeCount = allChapters ? int(std::min(room, PostingsUpToFile(bytes, count, windowHigh_))) : 0;
  entries.resize(before + std::size_t(decodeCount));
  const WindowScan scan = ScanPostings(bytes, count, windowLow_, windowHigh_, entries.data() + before, decodeCount);
  const int inWindow = scan.inWindow;
  if (allChapters) {
    entries.resize(before + std::min(room, std::size_t(inWindow)));
    for (std::size_t k = std::size_t(std::min(inWindow, decodeCount)); k < entries.size() - before; ++k)
      entries[before + k] = DecodePosting(bytes + k * kPostingSize);
  } else {
    const std::uint8_t* p = bytes;
    for (int k = 0; k < inWindow && entries.size() < before + room; ++k, p += kPostingSize)
      if (const RepPosting posting = DecodePosting(p); Selected(posting.file)) entries.push_back(posting);
  }
  shaped &= scan.inShape;
  if (before > 0 && entries.size() > before) shaped &= !ComparePostings(entries[before], entries[before - 1]);

  if (inWindow < count) {
    cursor.next = at + std::uint32_t(inWindow * kPostingSize);
    cursor.remaining = count - inWindow;
  } else {
    cursor.next = at + std::uint32_t(count * kPostingSize);
    cursor.remaining = 0;
  }
  return int(entries.size() - before);
}

// The bytes of `count` postings at `at`: from those the row kept when the first window read them, else from the
// file; `keep`: the first window's read, kept in the row.
const std::uint8_t* CRepSrCls::RunBytes(WordRow& row, Cursor& cursor, const platform::FileReader& file, int count,
                                        std::uint32_t at, bool keep) {
  const std::size_t size = std::size_t(count) * kPostingSize;
  if (!keep && row.keptFile == &file && at >= cursor.keptFrom && at - cursor.keptFrom + size <= cursor.keptBytes)
    return row.kept.data() + cursor.keptAt + (at - cursor.keptFrom);
  std::vector<std::uint8_t>& buffer = keep ? row.kept : runBytes_;
  const std::size_t offset = keep ? row.keptEnd : 0;
  if (buffer.size() < offset + size) buffer.resize(offset + size);
  file.ReadAt(at, std::span<std::uint8_t>(buffer.data() + offset, size));
  if (keep) {
    cursor.keptFrom = at;
    cursor.keptAt = offset;
    cursor.keptBytes = size;
    row.keptEnd = offset + size;
  }
  return buffer.data() + offset;
}

int CRepSrCls::OrRow(int row, int position) {
  if (!ValidRow(row)) return position;
  WordRow& work = RowAt(kOrRow);
  // Only the work row itself must be copied before it is cut to `position`.
  std::vector<RepPosting> self;
  if (row == kOrRow) self = work.entries;
  const std::vector<RepPosting>& source = row == kOrRow ? self : RowAt(row).entries;
  work.entries.resize(std::size_t(std::clamp(position, 0, kOrCapacity)));
  std::size_t room = std::size_t(kOrCapacity) - work.entries.size();
  work.entries.insert(work.entries.end(), source.begin(),
                      source.begin() + std::ptrdiff_t(std::min(room, source.size())));
  work.word = RowAt(row).word;
  work.indexShape = false;
  return int(work.entries.size());
}

void CRepSrCls::SetRowEntries(int target, int position, const std::vector<RepPosting>& added, bool addedSorted) {
  RowAt(target).indexShape = false;
  auto& entries = RowAt(target).entries;
  entries.resize(std::size_t(position));
  entries.insert(entries.end(), added.begin(), added.end());
  SortRow(entries, addedSorted ? std::min(entries.size(), std::size_t(position) + 1) : entries.size());
}

// A row put together from a kept part and an added one, in ComparePostings order. Each entry from `checkUpTo` on
// is known not to come before the one it follows, so only the entries before it are checked.
void CRepSrCls::SortRow(std::vector<RepPosting>& entries, std::size_t checkUpTo) {
  const auto checkEnd = entries.begin() + std::ptrdiff_t(std::min(checkUpTo, entries.size()));
  if (!std::is_sorted(entries.begin(), checkEnd, ComparePostings))
    std::stable_sort(entries.begin(), entries.end(), ComparePostings);
}

RowShape CRepSrCls::RowShapeOf(int rowA, int rowB) {
  return RowAt(rowA).indexShape && RowAt(rowB).indexShape ? RowShape::Index : RowShape::Unknown;
}

int CRepSrCls::AndRows(int rowA, int rowB, int position, int target) {
  if (!ValidRow(rowA) || !ValidRow(rowB) || !ValidRow(target)) return 0;
  progress_ = 10;
  position = std::clamp(position, 0, kRowCapacity);
  const std::size_t room = std::size_t(kRowCapacity - position);
  const RowShape shape = RowShapeOf(rowA, rowB);
  if (target == rowA || target == rowB) {
    SetRowEntries(target, position, AndPostings(RowAt(rowA).entries, RowAt(rowB).entries, room, shape), true);
  } else {
    auto& entries = RowAt(target).entries;
    entries.resize(std::size_t(position));
    AppendAndPostings(RowAt(rowA).entries, RowAt(rowB).entries, room, entries, shape);
    SortRow(entries, std::min(entries.size(), std::size_t(position) + 1));
  }
  // The AND row of two rows in index shape is in index shape too.
  RowAt(target).indexShape = position == 0 && shape == RowShape::Index;
  return int(RowAt(target).entries.size());
}

int CRepSrCls::AndRowsToResults(int rowA, int rowB, int target) {
  if (!ValidRow(rowA) || !ValidRow(rowB) || !ValidRow(target)) return 0;
  if (RowShapeOf(rowA, rowB) != RowShape::Index || target == rowA || target == rowB) {
    const int entries = AndRows(rowA, rowB, 0, target);
    if (entries > 0) AddResults(target);
    return entries;
  }
  progress_ = 10;
  const std::size_t entries =
      AppendAndHits(RowAt(rowA).entries, RowAt(rowB).entries, kRowCapacity, results_, RowShape::Index);
  results_.resize(std::min(results_.size(), std::size_t(kMaxResults)));
  RowAt(target).entries.clear();
  RowAt(target).indexShape = false;
  if (entries > 0) resultWord_ = RowAt(target).word;
  return int(entries);
}

int CRepSrCls::NotRows(int rowA, int rowB, int position, int target) {
  if (!ValidRow(rowA) || !ValidRow(rowB) || !ValidRow(target)) return 0;
  progress_ = 10;
  position = std::clamp(position, 0, kRowCapacity);
  const auto& a = RowAt(rowA).entries;
  const RowShape shape = RowShapeOf(rowA, rowB);
  const std::vector<std::uint8_t> keep = NotSurvivors(a, RowAt(rowB).entries, shape);
  // The progress goes up by 3 for every 15 percent of the first row gone through.
  const std::size_t step = std::max<std::size_t>(1, a.size() * 15 / 100);
  progress_ += 3 * int(a.size() / step);
  // The survivors in row order, as many as the target has room for; gathered apart, as the target may be a source.
  std::vector<RepPosting>& added = combined_;
  added.resize(a.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    added[kept] = a[i];
    kept += keep[i];
  }
  added.resize(std::min(kept, std::size_t(kRowCapacity - position)));
  const bool ordered = shape == RowShape::Index || std::is_sorted(added.begin(), added.end(), ComparePostings);
  SetRowEntries(target, position, added, ordered);
  // The survivors of a row in index shape are in index shape too.
  RowAt(target).indexShape = position == 0 && shape == RowShape::Index;
  return int(RowAt(target).entries.size());
}

int CRepSrCls::AddResults(int row) {
  if (!ValidRow(row)) return ResultCount();
  // A rubric is added once per call, at its first place in the row. Rows are mostly in sort order, or, from
  // OR, two such runs one after the other, where a rubric holding two of the words stands in both; any other
  // row has its later copies found by sorting the positions.
  const std::span<const RepPosting> entries(RowAt(row).entries);
  resultWord_ = RowAt(row).word;
  const std::size_t start = results_.size();
  const std::size_t first = AddSortedRun(entries, {});
  if (first == entries.size() || ResultCount() == kMaxResults) return ResultCount();
  const std::size_t second = AddSortedRun(entries.subspan(first), entries.first(first));
  if (first + second == entries.size() || ResultCount() == kMaxResults) return ResultCount();
  results_.resize(start);

  std::vector<bool> repeat(entries.size(), false);
  std::vector<std::uint32_t> order(entries.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t x, std::uint32_t y) { return ComparePostings(entries[x], entries[y]); });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const RepPosting &p = entries[order[k - 1]], &q = entries[order[k]];
    repeat[order[k]] = p.file == q.file && p.rubric == q.rubric;
  }
  const RepPosting* last = nullptr;
  for (std::size_t i = 0; i < entries.size() && results_.size() < std::size_t(kMaxResults); ++i) {
    const RepPosting& p = entries[i];
    if (repeat[i] || (last && last->file == p.file && last->rubric == p.rubric)) continue;
    results_.push_back(p);
    last = &p;
  }
  return ResultCount();
}

// Adds the entries of `run` from its start while they are in sort order, each rubric once and none of those in
// `earlier` (in sort order), until the result list is full. Returns the entries gone through: where the order
// breaks, or where the list filled.
std::size_t CRepSrCls::AddSortedRun(std::span<const RepPosting> run, std::span<const RepPosting> earlier) {
  auto same = [](const RepPosting& p, const RepPosting& q) { return (p.file == q.file) & (p.rubric == q.rubric); };
  const std::size_t start = results_.size();
  const std::size_t room = std::size_t(kMaxResults) - std::min(start, std::size_t(kMaxResults));
  if (run.empty() || room == 0) return 0;
  // Each entry is written at the next free place and kept only by counting it: whether it repeats the one
  // before follows the data.
  results_.resize(start + std::min(room, run.size()));
  RepPosting* const out = results_.data() + start;
  std::size_t added = 0, i = 0, e = 0;
  for (; i < run.size() && added < room; ++i) {
    const RepPosting& p = run[i];
    bool seen = false;
    if (i > 0) {
      if (ComparePostings(p, run[i - 1])) break;
      seen = same(p, run[i - 1]);
    }
    while (e < earlier.size() && ComparePostings(earlier[e], p)) ++e;
    seen |= e < earlier.size() && same(p, earlier[e]);
    out[added] = p;
    added += !seen;
  }
  results_.resize(start + added);
  return i;
}

const std::vector<RepPosting>& CRepSrCls::Row(int row) const { return rows_.at(std::size_t(row)).entries; }
const std::string& CRepSrCls::RowWord(int row) const { return rows_.at(std::size_t(row)).word; }
int CRepSrCls::RowTotal(int row) const { return row >= 0 && row < kCountedRows ? rowTotals_[std::size_t(row)] : 0; }

std::unique_ptr<ChapterReader> CRepSrCls::OpenChapter(const ChapterEntry& entry,
                                                      std::filesystem::path& failedPath) const {
  failedPath = index_->RepdataRoot() / entry.Folder / entry.FileName;
  try {
    ChapterPaths paths = ChapterPaths::ForChapter(index_->RepdataRoot(), entry.Folder, entry.FileName);
    failedPath = paths.newFile;
    return std::make_unique<ChapterReader>(paths);
  } catch (const std::exception&) {
    return nullptr;
  }
}

const ChapterReader* CRepSrCls::HitReader(int i, const HitMessages& messages, const ChapterEntry*& chapter) {
  if (!index_ || i < 0 || i >= ResultCount()) return nullptr;
  const RepPosting& result = results_[std::size_t(i)];
  auto entry = m_Fnamemap.find(result.file);
  if (entry == m_Fnamemap.end()) {
    Report(messages.missingEntry);
    return nullptr;
  }
  chapter = &entry->second;
  // Results come in file order, so most hits are in the chapter of the one before.
  if (result.file == lastReader_.file && lastReader_.reader) return lastReader_.reader;
  auto cached = chapterReaders_.find(result.file);
  if (cached == chapterReaders_.end()) {
    std::filesystem::path path;
    std::unique_ptr<ChapterReader> opened = OpenChapter(entry->second, path);
    if (!opened) {
      Report(messages.cannotOpen, path.string());
      return nullptr;
    }
    if (chapterReaders_.size() >= kMaxOpenChapters) chapterReaders_.clear();
    cached = chapterReaders_.emplace(result.file, std::move(opened)).first;
  }
  lastReader_ = {result.file, cached->second.get()};
  return lastReader_.reader;
}

template <class Read>
bool CRepSrCls::ReadHitWith(int i, const HitMessages& messages, const ChapterReader*& reader,
                            const ChapterEntry*& chapter, Read read) {
  reader = HitReader(i, messages, chapter);
  return reader &&
         CatchHitErrors(*reader, messages, [&] { read(*reader, std::size_t(results_[std::size_t(i)].rubric)); });
}

template <class Read>
bool CRepSrCls::CatchHitErrors(const ChapterReader& reader, const HitMessages& messages, Read&& read) {
  try {
    read();
    return true;
  } catch (const RecordTooLongError&) {
    Report(messages.tooLong);
  } catch (const RemedyListTooLongError&) {
    Report(messages.remediesTooLong);
  } catch (const platform::IoError&) {
    Report(messages.cannotOpen, reader.Paths().ndxFile.string());
  } catch (const platform::FormatError&) {
    Report(kIndexErrorText);
  }
  return false;
}

bool CRepSrCls::ReadHit(int i, Hit& hit, const HitMessages& messages, RecordCopy copy) {
  if (!ReadHitWith(i, messages, hit.reader, hit.chapter, [&](const ChapterReader& reader, std::size_t rubric) {
        hit.record = reader.ReadRecord(rubric, copy);
      }))
    return false;
  hit.record.bookCode = BookCodeFromFolder(hit.chapter->Folder);
  return true;
}

template <class Read>
bool CRepSrCls::CatchAncestorErrors(const char* tooLong, Read read) {
  try {
    read();
    return true;
  } catch (const RecordTooLongError&) {
    Report(tooLong);
  } catch (const platform::FormatError&) {
    Report("Error data not found!");
  }
  return false;
}

bool CRepSrCls::ReadHitAncestors(const Hit& hit, std::vector<RubricRecord>& ancestors, const char* tooLong,
                                 RecordCopy copy) {
  return CatchAncestorErrors(tooLong, [&] { ancestors = hit.reader->ReadAncestors(hit.record, copy); });
}

int CRepSrCls::ReadSymptoms(int i, std::string& text) {
  Hit hit;
  if (!ReadHit(i, hit,
               {"Error in Lookup table m_Fnamemap !", "Error Opening File !",
                "ReadSymptoms : Exceeds memory limits 10000", "ReadSymptoms : Exceeds memory limits 10000"}))
    return 0;
  text = hit.record.text;
  return 1;
}

bool CRepSrCls::ReadPrevLevelHit(int i, Hit& hit) { return ReadHit(i, hit, kPrevLevelMessages, RecordCopy::Whole); }

bool CRepSrCls::ReadPrevLevelAncestors(const Hit& hit, std::vector<RubricRecord>& ancestors) {
  return ReadHitAncestors(hit, ancestors, kPrevLevelAncestorTooLong);
}

int CRepSrCls::PrevLevel(int i, std::string& path, int& file, std::string& text, std::string& remedies,
                         int& remedyCount) {
  if (i >= 0 && i < ResultCount()) file = results_[std::size_t(i)].file;
  Hit hit;
  if (!ReadPrevLevelHit(i, hit)) return 0;
  // The count is the record's own, even where the copied bytes stop inside its last entry.
  remedies = hit.record.remedies.substr(0, kMaxPrevLevelRemedyBytes);
  remedyCount = int(hit.record.RemedyCount());
  text = hit.record.text.substr(0, kMaxTextChars);
  if (hit.record.level <= 2) return 1;  // a main rubric leaves the path as it was
  std::vector<RubricRecord> ancestors;
  if (!ReadPrevLevelAncestors(hit, ancestors)) return 0;
  path.assign(1, ' ');
  for (const auto& a : ancestors) path += PathPart(a.text, ';');
  return 1;
}

int CRepSrCls::RemedyCountOf(int i, int& remedyCount) {
  const ChapterEntry* chapter = nullptr;
  const ChapterReader* reader = HitReader(i, kPrevLevelMessages, chapter);
  return reader ? CountRemedies(*reader, i, remedyCount) : 0;
}

std::vector<int> CRepSrCls::RemedyCounts() {
  std::vector<int> counts(results_.size(), 0);
  for (int i = 0; i < ResultCount();) {
    int end = i + 1;
    while (end < ResultCount() && results_[std::size_t(end)].file == results_[std::size_t(i)].file) ++end;
    const ChapterEntry* chapter = nullptr;
    if (const ChapterReader* reader = HitReader(i, kPrevLevelMessages, chapter)) {
      for (int j = i; j < end; ++j) {
        // The records are scattered over the chapter: ask for those a few hits on while this one is read.
        if (j + kRecordsAhead < end)
          reader->PrefetchRecord(std::size_t(results_[std::size_t(j + kRecordsAhead)].rubric));
        if (int count = 0; CountRemedies(*reader, j, count)) counts[std::size_t(j)] = count;
      }
    } else {
      // A chapter that could not be found or opened is tried again for each of its hits, as RemedyCountOf does.
      for (int j = i + 1; j < end; ++j) HitReader(j, kPrevLevelMessages, chapter);
    }
    i = end;
  }
  return counts;
}

int CRepSrCls::CountRemedies(const ChapterReader& reader, int i, int& remedyCount) {
  RubricLinks links;
  if (!CatchHitErrors(reader, kPrevLevelMessages, [&] {
        // Field by field: a copy of the whole struct would wait for the reader to finish storing it.
        const RubricLinks read = reader.ReadLinks(std::size_t(results_[std::size_t(i)].rubric));
        links.offset = read.offset;
        links.parent = read.parent;
        links.level = read.level;
        links.remedyCount = read.remedyCount;
      }))
    return 0;
  remedyCount = int(links.remedyCount);
  if (links.level <= 2) return 1;
  return CatchAncestorErrors(kPrevLevelAncestorTooLong, [&] { reader.CheckAncestors(links); }) ? 1 : 0;
}

int CRepSrCls::GetRecInfo(RubricRecord& record, std::string& path, int i, int& file) {
  if (i >= 0 && i < ResultCount()) file = results_[std::size_t(i)].file;
  Hit hit;
  const char* tooLong = "GetRecInfo : Exceeds memory limits 10000";
  if (!ReadHit(i, hit, {"Error Opening File !", "Error Opening File !", tooLong, tooLong})) return 0;
  std::vector<RubricRecord> ancestors;
  if (hit.record.level > 2 && !ReadHitAncestors(hit, ancestors, tooLong)) return 0;
  // Only the fields of the file record and its book: the caller's case fields stay as they are.
  const RubricRecord& r = hit.record;
  record.length = r.length;
  record.mark = r.mark;
  record.index = r.index;
  record.parent = r.parent;
  record.previous = r.previous;
  record.next = r.next;
  record.remedies = r.remedies;
  record.level = r.level;
  record.text = r.text;
  record.offset = r.offset;
  record.bookCode = r.bookCode;
  path = "[" + hit.chapter->Folder + " ]" + " [" + hit.chapter->Description + "]";
  for (const auto& a : ancestors) path += PathPart(a.text, ':');
  path += PathPart(hit.record.text, ':');
  return 1;
}

int CRepSrCls::DispWords(std::vector<std::string>& words, int mode, int start, int end) {
  words.clear();
  if (!index_) return 0;
  const int n = int(std::min<std::size_t>(index_->WordCount(), 0x7FFFFFFF));
  int first = 0, last = std::min(kWordListPage, n);
  if (mode == 1) {
    first = std::clamp(start, 0, n);
    last = std::min(std::clamp(end, first, n), first + kWordListPage);
  } else if (mode != 0) {
    first = std::max(0, n - kWordListPage);  // fewer than 15 words: the whole list
    last = n;
  }
  for (int r = first; r < last; ++r) {
    std::string w = index_->WordAt(std::size_t(r));
    if (w.size() >= kIndexWordSize) {
      Report("Exceeds array memory in DispWords");
      w.resize(kIndexWordSize - 1);
    }
    w = platform::AsciiLowerCopy(w);
    if (!w.empty()) w[0] = platform::AsciiUpper(w[0]);
    words.push_back(std::move(w));
  }
  return first;
}

void CRepSrCls::CountWordHits(int wordCount, const std::vector<std::string>& postingFiles,
                              const std::vector<int>& columns, std::vector<std::vector<int>>& counts) {
  wordCount = std::clamp(wordCount, 0, kRows);
  const std::size_t reps = std::min(postingFiles.size(), columns.size());
  counts.assign(std::size_t(wordCount), std::vector<int>(reps, 0));
  if (!index_) return;
  for (std::size_t i = 0; i < reps; ++i) {
    const platform::FileReader* file = index_->PostingFile(postingFiles[i]);
    if (!file) {
      Report("Eror Opening File *.idx");
      continue;
    }
    for (int j = 0; j < wordCount; ++j) {
      const auto& runs = RowAt(j).runs;
      if (columns[i] < 0 || std::size_t(columns[i]) >= runs.size()) continue;
      for (const Cursor& cursor : runs[std::size_t(columns[i])]) {
        if (cursor.run == kNoPostings) continue;
        try {
          platform::Bytes head = file->ReadAt(cursor.run, 2);
          counts[std::size_t(j)][i] += head[0] | (head[1] << 8);
        } catch (const platform::FormatError&) {
          Report(kIndexErrorText);
          return;
        }
      }
    }
  }
}

int CRepSrCls::GetRepertoryFiles(std::vector<std::string>& names, std::vector<int>& rangeEnds) {
  names.clear();
  rangeEnds.clear();
  if (!index_) return 0;
  const auto& reps = index_->Repertories();
  if (reps.size() >= std::size_t(kMaxRepertories)) {
    Report("Error in Search");
    return 0;
  }
  for (const auto& rep : reps) {
    std::string_view name(rep.postingFile);
    names.emplace_back(name.substr(0, std::min<std::size_t>(name.find('.'), 20)));
    rangeEnds.push_back(rep.rangeEnd);
  }
  return int(reps.size());
}

void CRepSrCls::CountResultsByRepertory(int& groups, int& distinctFiles) {
  groups = distinctFiles = 0;
  std::vector<int> ends;
  if (index_)
    for (const auto& rep : index_->Repertories()) ends.push_back(rep.rangeEnd);
  int lastRep = -2, lastFile = -1;
  for (const RepPosting& p : results_) {
    int rep = int(std::upper_bound(ends.begin(), ends.end(), p.file) - ends.begin());  // ends.size(): none
    if (rep != lastRep) ++groups;
    if (p.file != lastFile) ++distinctFiles;
    lastRep = rep;
    lastFile = p.file;
  }
}

}  // namespace suite
