#pragma once
// The read-only word index of the repertory books (layout in WordIndexFormat.h), loaded once per data root and
// record size and shared by every search engine: the word list and letter table in memory, the repertory and
// chapter tables, and the posting files, each opened once and read at offsets.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OpenFiles.h"

namespace suite {

// A chapter of the chapter catalogue (ChapterCatalog.h) as the search engine keeps it. `Enabled` is the
// engine's own selected flag: searches made with the all-chapters flag 0 take only postings of enabled chapters.
struct ChapterEntry {
  std::string FileName;  // lower case, with its extension ("hvmind.new")
  std::string Folder;    // the book folder ("HAVERELL")
  std::string Description;
  int Enabled = 0;
};

// One line of "fnamemap.txt".
struct RepertoryLine {
  std::string postingFile;  // "haverell.idx"
  int rangeEnd = 0;         // one past its last chapter file number
};

// Loading failed; what() is the message the user is shown.
class WordIndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RepWordIndex {
 public:
  // The index of `dataRoot`, loaded on first use and shared while any engine holds it; loaded again when one
  // of its files changed on disk. Throws WordIndexError.
  static std::shared_ptr<const RepWordIndex> Load(const std::filesystem::path& dataRoot, int recordSize);

  // Loads the index without sharing it. Throws WordIndexError.
  RepWordIndex(const std::filesystem::path& dataRoot, int recordSize);

  const std::filesystem::path& RepdataRoot() const { return repdata_; }
  int RecordSize() const { return words_.RecordSize(); }
  int Columns() const { return words_.Columns(); }
  std::size_t WordCount() const { return words_.WordCount(); }

  // The record holding `word` (compared without regard to case; only its first 25 characters count), searched
  // inside the range of its first letter. Empty for a word that does not start with a letter a to z.
  std::optional<std::size_t> FindWord(std::string_view word) const { return words_.FindWord(word); }
  // The word of a record (its 25-byte field up to the first zero byte).
  std::string WordAt(std::size_t record) const { return words_.WordAt(record); }
  // The posting-run offset of a record in a repertory column, kNoPostings when absent.
  std::uint32_t RunOffset(std::size_t record, int column) const { return words_.RunOffset(record, column); }
  // The word list itself, for completing a typed beginning of a word.
  const WordList& Words() const { return words_; }

  const std::vector<RepertoryLine>& Repertories() const { return repertories_; }
  const std::map<int, ChapterEntry>& Chapters() const { return chapters_; }

  // The posting file `name` of "repdata", opened on first use and kept open; nullptr when `name` is not a plain
  // file name or the file cannot be opened. Safe to call from several engines.
  const platform::FileReader* PostingFile(std::string_view name) const { return postingFiles_.Get(name); }

 private:
  void LoadRepertories(const platform::Bytes& text);
  void LoadChapters(const platform::Bytes& text);

  std::filesystem::path repdata_;
  WordList words_;
  std::vector<RepertoryLine> repertories_;
  std::map<int, ChapterEntry> chapters_;
  platform::OpenFiles postingFiles_;
};

}  // namespace suite
