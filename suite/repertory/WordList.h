#pragma once
// The word list of a word index, "comb.sdx" with its letter table "comb.cdx" (layout in WordIndexFormat.h; the
// repertory index and the materia medica index share it, each with its own record size), held in memory, and
// the writer of the two files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/BinaryIO.h"

namespace suite {

// Where the range of a letter's words ends in the letter table.
enum class LetterRangeEnd {
  NextLetterWithWords,  // at the next letter that has words, else at the end of the list
  WToZAtFileEnd,        // the same, but for the letters w, x, y and z always at the end of the list
};

class WordList {
 public:
  WordList() = default;
  // `sdx` and `cdx` are the whole files. Throws platform::FormatError when the record size is not above 25 or
  // gives more than 100 columns, or the letter table is short. A cut-off last record is not a record.
  WordList(platform::Bytes sdx, const platform::Bytes& cdx, int recordSize, LetterRangeEnd rule);

  int RecordSize() const { return recordSize_; }
  int Columns() const { return columns_; }
  std::size_t WordCount() const { return wordCount_; }

  // The records [first, end) of the words that begin with `letter` (either case); empty for a character that
  // is not a letter a to z and for a letter without words. Offsets past the list are cut to its end.
  std::pair<std::size_t, std::size_t> LetterRange(char letter) const;
  // The record holding `word` (compared without regard to case; only its first 25 characters count), searched
  // by halving inside the range of its first letter.
  std::optional<std::size_t> FindWord(std::string_view word) const;
  // The first record of the first letter's range whose word begins with `prefix` (without regard to case).
  std::optional<std::size_t> FindPrefix(std::string_view prefix) const;
  // The word of a record (its 25-byte field up to the first zero byte).
  std::string WordAt(std::size_t record) const;
  // The posting-run offset of a record in a column, 0xFFFFFFFF when absent.
  std::uint32_t RunOffset(std::size_t record, int column) const;

 private:
  // The first record of [first, end) whose word is not below `word`.
  std::size_t LowerBound(std::string_view word, std::size_t first, std::size_t end) const;

  int recordSize_ = 0;
  int columns_ = 0;
  std::size_t wordCount_ = 0;
  LetterRangeEnd rule_ = LetterRangeEnd::NextLetterWithWords;
  platform::Bytes words_;
  std::uint32_t letters_[26] = {};
};

// The distinct words of an index being built, numbered in the order they are first seen.
class WordTable {
 public:
  std::uint32_t Id(const std::string& word);
  const std::vector<std::string>& Words() const { return words_; }
  // The ids in the order of their words (the order of "comb.sdx" for lower-case words).
  std::vector<std::uint32_t> SortedIds() const;

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<std::string> words_;
};

// Builds "comb.sdx" and "comb.cdx": words are added in ascending order, in lower case, each with its run
// offsets per column (columns beyond `offsets` hold 0xFFFFFFFF; the rest of a record is zero).
class WordListWriter {
 public:
  // Throws std::invalid_argument for a record size not above 25.
  explicit WordListWriter(int recordSize);
  // Throws std::invalid_argument for a word that does not begin with a letter a to z or for more offsets than
  // the record has columns.
  void Add(std::string_view word, std::span<const std::uint32_t> offsets);
  // Replaces "comb.sdx" and "comb.cdx" of `folder`, each atomically.
  void Write(const std::filesystem::path& folder) const;

 private:
  int recordSize_;
  std::size_t columns_;
  platform::ByteWriter sdx_;
  std::uint32_t letters_[26];
};

}  // namespace suite
