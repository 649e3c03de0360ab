/*
 * Builds a word index from chapter files in two passes. The first reads the chapters in order,
 * gives them running file numbers, splits the rubric texts into words and collects postings per
 * book, while the two list texts grow alongside. The second runs once the word ids are complete:
 * it sorts the ids, writes a posting file per book in that word order and notes where the runs
 * start. Those offsets then fill the columns of the word list, so the word list and the posting
 * files must come from the same run.
 */
#include "suite/repertory/IndexBuilder.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/PostingRuns.h"
#include "suite/repertory/WordIndexFormat.h"
#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kMaxU16 = 65535;

// The word id only groups postings and is not written to the posting file; the other four fields
// are stored as u16, which is where the limits on chapters and records come from.
struct WordPosting {
  std::uint32_t word;  // index into the word table
  std::uint16_t file, rubric, first, last;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Values checked here become fields of a text line separated by ":" and ended by CR LF, so one of
// these characters inside a value would shift the fields or split the line.
void CheckField(std::string_view value, std::string_view what) {
  if (value.find_first_of(":\r\n") != std::string_view::npos)
    throw std::invalid_argument(std::string(what) + " holds a \":\" or line end: " + std::string(value));
}

// Collects the words of every book, each book's postings in file and rubric order.
class Collector {
 public:
  // Adds the postings of one chapter, read through ".ndx".
  void AddChapter(const ChapterReader& chapter, std::uint16_t file, std::vector<WordPosting>& out) {
    std::size_t count = chapter.IndexCount();
    // Rubric numbers start at 1, so 65535 records still fit; past that the u16 casts below would
    // wrap without an error.
    if (count > kMaxU16) throw std::length_error("more than 65535 records in " + chapter.Paths().ndxFile.string());
    std::vector<RubricRecord> records;
    records.reserve(count);
    for (std::size_t k = 1; k <= count; ++k) records.push_back(chapter.ReadRecord(k));
    // The end of a subtree depends on the levels of later records, so the whole chapter is read
    // before its first posting is made.
    std::vector<std::uint16_t> last = SubtreeEnds(records);
    for (std::size_t k = 1; k <= count; ++k) {
      for (const std::string& w : IndexWordsOfText(records[k - 1].text))
        out.push_back({words_.Id(w), file, std::uint16_t(k), std::uint16_t(k), last[k - 1]});
    }
  }

  const WordTable& Words() const { return words_; }

 private:
  // For each record (0-based), the number (1-based) of the last record of its subtree.
  static std::vector<std::uint16_t> SubtreeEnds(const std::vector<RubricRecord>& records) {
    // Levels 2, 3, 4, 3, 2 give the ends 4, 3, 3, 4, 5: the second level 3 closes records 3 and 2
    // at number 3, and the last level 2 closes records 4 and 1 at number 4.
    std::vector<std::uint16_t> last(records.size());
    std::vector<std::size_t> open;  // records whose subtree is still running, deepest last
    for (std::size_t i = 0; i < records.size(); ++i) {
      // An equal level closes a subtree too, because a sibling is not a sub-rubric. This keeps the
      // levels on the stack strictly rising, so the deepest open record is tested first.
      while (!open.empty() && records[open.back()].level >= records[i].level) {
        last[open.back()] = std::uint16_t(i);  // number of record i - 1
        open.pop_back();
      }
      open.push_back(i);
    }
    // Records that nothing closed run to the end of the chapter.
    for (std::size_t i : open) last[i] = std::uint16_t(records.size());
    return last;
  }

  WordTable words_;
};

std::string PostingFileName(const IndexBookSource& book) {
  return book.postingFile.empty() ? platform::AsciiLowerCopy(book.folder) + ".idx" : book.postingFile;
}

void CheckBooks(const std::vector<IndexBookSource>& books, int recordSize) {
  if (books.size() > std::size_t(kMaxIndexColumns)) throw std::invalid_argument("more than 100 books");
  // The second test matters when there are no books: the first alone would accept a record that
  // holds the word and no column.
  if (recordSize < int(kIndexWordSize + 4 * books.size()) || recordSize <= int(kIndexWordSize))
    throw std::invalid_argument("index record size " + std::to_string(recordSize) + " is too small");
  for (const auto& book : books) {
    // The posting file name is checked as well as the folder, since the caller may supply it and a
    // file is written under that name.
    if (!platform::IsPlainFileName(book.folder) || !platform::IsPlainFileName(PostingFileName(book)))
      throw std::invalid_argument("not a plain file name: " + book.folder);
    for (const auto& chapter : book.chapters) {
      CheckField(chapter.fileName, "a chapter file name");
      CheckField(chapter.description, "a chapter description");
    }
  }
}

}  // namespace

std::vector<std::string> IndexWordsOfText(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsAsciiLetter(text[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && IsAsciiLetter(text[i])) ++i;
    // The cut comes after the full run was scanned, so the tail of a long word is dropped and does
    // not become a word of its own. Long words that share their first kIndexWordSize letters count
    // as one.
    std::string word = platform::AsciiLowerCopy(text.substr(start, std::min(i - start, kIndexWordSize)));
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
  }
  return words;
}

WordIndexSummary BuildWordIndex(const std::filesystem::path& dataRoot, const std::vector<IndexBookSource>& books,
                                int recordSize) {
  // Counting at least one book leaves room for one column, so a build without books passes the
  // size check.
  if (recordSize == 0) recordSize = int(kIndexWordSize + 4 * std::max<std::size_t>(books.size(), 1));
  // Bad names and sizes are refused before a chapter is read or a file is replaced.
  CheckBooks(books, recordSize);
  const std::filesystem::path repdata = platform::ResolveDataPath(dataRoot, "repdata");

  Collector collector;
  std::vector<std::vector<WordPosting>> postings(books.size());
  std::string fnamemap, filedesc;
  std::size_t file = 0;
  for (std::size_t b = 0; b < books.size(); ++b) {
    for (const auto& chapter : books[b].chapters) {
      // File numbers start at 0, so 65535 is still a valid number and 65536 chapters fit.
      if (file > kMaxU16) throw std::length_error("more than 65536 chapter files");
      ChapterReader reader(ChapterPaths::ForChapter(repdata, books[b].folder, chapter.fileName));
      collector.AddChapter(reader, std::uint16_t(file), postings[b]);
      // A line reads like "hvmind.new:HAVERELL:Mind:0"; the number must be the one stored in this
      // chapter's postings.
      filedesc += platform::AsciiLowerCopy(chapter.fileName) + ":" + books[b].folder + ":" + chapter.description + ":" +
                  std::to_string(file) + "\r\n";
      ++file;
    }
    // The number written is one past the book's last chapter. Books of 3 and 2 chapters give 3 and
    // 5, so the second book owns files 3 to 4.
    fnamemap += PostingFileName(books[b]) + ":" + std::to_string(file) + "\r\n";
  }

  const auto& words = collector.Words().Words();
  // Taken only after the last chapter, when no new word can appear. The posting runs and the word
  // list both follow this order.
  const std::vector<std::uint32_t> order = collector.Words().SortedIds();

  // Posting files: the runs of each book in word order; offsets[word][book].
  std::vector<std::uint32_t> offsets(words.size() * books.size(), kNoPostings);
  WordIndexSummary summary{recordSize, int(books.size()), int(file), words.size(), 0};
  for (std::size_t b = 0; b < books.size(); ++b) {
    auto& list = postings[b];
    platform::ByteWriter out;
    // Eight bytes per posting; a reader depends on this field order.
    auto put = [](platform::ByteWriter& o, const WordPosting& p) {
      o.U16(p.file);
      o.U16(p.rubric);
      o.U16(p.first);
      o.U16(p.last);
    };
    // The postings were added in file and rubric order, and the stable sort by word inside this
    // call keeps that order within a run.
    std::vector<std::uint32_t> runs =
        WritePostingRuns(list, collector.Words(), order, out, put, "rubrics", books[b].folder);
    // The table holds one row per word id with a column per book: with 3 books, word 2 in book 1
    // is at 2 * 3 + 1 = 7.
    for (std::size_t w = 0; w < words.size(); ++w) offsets[w * books.size() + b] = runs[w];
    summary.postings += list.size();
    // The postings were counted above and are on their way to disk, so their memory is given up
    // before the next book's file is built.
    list.clear();
    list.shrink_to_fit();
    platform::AtomicWriteFile(platform::ResolveDataPath(repdata, PostingFileName(books[b])), out.Data());
  }

  WordListWriter wordList(recordSize);
  // The words go in sorted order, but the offsets are looked up by word id, so w picks the row and
  // not the position in the order.
  for (std::uint32_t w : order)
    wordList.Add(words[w], std::span<const std::uint32_t>(offsets.data() + w * books.size(), books.size()));
  wordList.Write(repdata);
  platform::AtomicWriteFile(platform::ResolveDataPath(repdata, kRepertoryListFile), fnamemap);
  platform::AtomicWriteFile(platform::ResolveDataPath(repdata, kChapterListFile), filedesc);
  return summary;
}

}  // namespace suite
