/*
 * Looks words up in the sorted fixed-size records of a word index and writes such an index. A
 * lookup takes the first letter's offsets from the letter table, turns them into a record range
 * and halves that range until it reaches the word; RunOffset then gives the place of its postings.
 * On the building side, WordTable numbers distinct words and can list them in sorted order, and
 * WordListWriter appends records while noting where each letter begins. Both sides depend on
 * ascending word order, because the letter ranges and the halving search go wrong without it.
 */
#include "suite/repertory/WordList.h"

#include <algorithm>
#include <stdexcept>

#include "suite/repertory/WordIndexFormat.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

WordList::WordList(platform::Bytes sdx, const platform::Bytes& cdx, int recordSize, LetterRangeEnd rule)
    : recordSize_(recordSize), rule_(rule) {
  // This check must come first: the size is a divisor further down, and the column count would be
  // negative for a smaller one.
  if (recordSize_ <= int(kIndexWordSize))
    throw platform::FormatError("index record size " + std::to_string(recordSize) + " is not above 25");
  // Bytes left over after the last whole column are ignored: sizes 425 to 428 all give 100
  // columns, and 429 gives 101 and is refused.
  columns_ = (recordSize_ - int(kIndexWordSize)) / 4;
  if (columns_ > kMaxIndexColumns)
    throw platform::FormatError("index record size " + std::to_string(recordSize) + " gives more than 100 columns");
  if (cdx.size() < kLetterTableSize * 4) throw platform::FormatError("the letter table is shorter than 26 entries");
  wordCount_ = sdx.size() / std::size_t(recordSize_);
  // Dropping the cut-off tail keeps the rule that each record number below wordCount_ has all its
  // bytes in words_.
  sdx.resize(wordCount_ * std::size_t(recordSize_));
  words_ = std::move(sdx);
  platform::ByteReader in(cdx);
  for (auto& offset : letters_) offset = in.U32();
}

std::pair<std::size_t, std::size_t> WordList::LetterRange(char letter) const {
  char first = platform::AsciiLower(letter);
  if (first < 'a' || first > 'z') return {0, 0};
  const std::uint64_t fileEnd = std::uint64_t(wordCount_) * std::uint64_t(recordSize_);
  std::uint64_t start = letters_[first - 'a'];
  if (start == kNoPostings) return {0, 0};
  std::uint64_t end = fileEnd;
  // Under WToZAtFileEnd the letters from w on skip this search and keep the file end, so the range
  // of w also takes in the words of x, y and z.
  if (rule_ == LetterRangeEnd::NextLetterWithWords || first < 'w')
    for (int next = first - 'a' + 1; next < 26; ++next)
      if (letters_[next] != kNoPostings) {
        end = std::min<std::uint64_t>(letters_[next], fileEnd);
        break;
      }
  if (start >= end) return {0, 0};
  return {std::size_t(start / std::uint64_t(recordSize_)), std::size_t(end / std::uint64_t(recordSize_))};
}

// Everything before lo is below the word and everything from hi on is not. When all words of the
// range are below it, the result is the end of the range, which is not a record of it.
std::size_t WordList::LowerBound(std::string_view word, std::size_t lo, std::size_t hi) const {
  while (lo < hi) {
    std::size_t probe = lo + (hi - lo) / 2;
    if (platform::CompareNoCase(WordAt(probe), word) < 0)
      lo = probe + 1;
    else
      hi = probe;
  }
  return lo;
}

std::optional<std::size_t> WordList::FindWord(std::string_view word) const {
  if (word.empty()) return std::nullopt;
  // Stored words have at most 25 characters, so a longer word is cut the same way before
  // comparing; uncut it could never be equal.
  word = word.substr(0, kIndexWordSize);
  auto [lo, hi] = LetterRange(word[0]);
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

std::optional<std::size_t> WordList::FindPrefix(std::string_view prefix) const {
  if (prefix.empty()) return std::nullopt;
  auto [first, end] = LetterRange(prefix[0]);
  std::size_t at = LowerBound(prefix, first, end);
  // Words that begin with the prefix sort directly from the prefix onward, so if there is one, the
  // lower bound is the first of them. The range test must come before WordAt, since the bound may
  // be one past the last record.
  if (at < end && platform::StartsWithNoCase(WordAt(at), prefix)) return at;
  return std::nullopt;
}

std::string WordList::WordAt(std::size_t record) const {
  const char* field = reinterpret_cast<const char*>(words_.data()) + record * std::size_t(recordSize_);
  std::string_view w(field, kIndexWordSize);
  // Without a zero byte, find gives npos and substr keeps all 25 characters.
  return std::string(w.substr(0, w.find('\0')));
}

std::uint32_t WordList::RunOffset(std::size_t record, int column) const {
  // With 425-byte records, record 2 and column 3 start at 850 + 25 + 12 = 887. Neither argument is
  // checked here, so callers must keep both in range.
  std::size_t at = record * std::size_t(recordSize_) + kIndexWordSize + 4 * std::size_t(column);
  const std::uint8_t* p = words_.data() + at;
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint32_t WordTable::Id(const std::string& word) {
  // The size is taken before the word is appended, so a new id is also the word's index in words_.
  auto [it, added] = ids_.try_emplace(word, std::uint32_t(words_.size()));
  if (added) words_.push_back(word);
  return it->second;
}

std::vector<std::uint32_t> WordTable::SortedIds() const {
  std::vector<std::uint32_t> order(words_.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });
  return order;
}

WordListWriter::WordListWriter(int recordSize) : recordSize_(recordSize) {
  if (recordSize <= int(kIndexWordSize))
    throw std::invalid_argument("index record size " + std::to_string(recordSize) + " is too small");
  columns_ = std::size_t(recordSize - int(kIndexWordSize)) / 4;
  std::fill(std::begin(letters_), std::end(letters_), kNoPostings);
}

void WordListWriter::Add(std::string_view word, std::span<const std::uint32_t> offsets) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z')
    throw std::invalid_argument("an index word must begin with a letter: \"" + std::string(word) + "\"");
  if (offsets.size() > columns_) throw std::invalid_argument("more columns than the index record holds");
  std::size_t letter = std::size_t(word[0] - 'a');
  // Only a letter's first word sets its offset, and it must do so before the record is appended,
  // while the size is still that record's start.
  if (letters_[letter] == kNoPostings) letters_[letter] = std::uint32_t(sdx_.Size());
  sdx_.FixedText(word, kIndexWordSize);
  for (std::size_t c = 0; c < columns_; ++c) sdx_.U32(c < offsets.size() ? offsets[c] : kNoPostings);
  // A record size of 47 gives 5 columns ending at byte 45, so two zero bytes fill the record.
  for (std::size_t pad = kIndexWordSize + 4 * columns_; pad < std::size_t(recordSize_); ++pad) sdx_.U8(0);
}

void WordListWriter::Write(const std::filesystem::path& folder) const {
  platform::ByteWriter cdx;
  for (std::uint32_t v : letters_) cdx.U32(v);
  platform::AtomicWriteFile(platform::ResolveDataPath(folder, kWordListFile), sdx_.Data());
  platform::AtomicWriteFile(platform::ResolveDataPath(folder, kLetterFile), cdx.Data());
}

}  // namespace suite
