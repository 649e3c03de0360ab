/*
 * Turns the books of a materia medica folder into a word index: one posting file per book and a
 * word list that points into all of them. The build first reads every book, cutting its text into
 * topics, lines and words and collecting postings in memory, and only then writes. All books share
 * one word table, so a word has the same id in each, and the sorted order of those ids is settled
 * once the last book is read. That order then governs both the runs in each book's file and the
 * records of the word list.
 */
#include "suite/materiamedica/MatIndexBuilder.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/MatIndexFormat.h"
#include "suite/materiamedica/MatWords.h"
#include "suite/materiamedica/TopicCipher.h"
#include "suite/repertory/PostingRuns.h"
#include "suite/repertory/WordIndexFormat.h"
#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kMaxU16 = 65535;

// Holds an id instead of the word's text because the alphabetical order is not known until all
// books are read.
struct WordPosting {
  std::uint32_t word;  // index into the word table
  MatPosting posting;
};

platform::Bytes ReadBookFile(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path path = platform::ResolveDataPath(folder, name);
  try {
    return platform::ReadFileBytes(path);
  } catch (const platform::IoError&) {
    throw BookFileError(kBookFileOpenError, path, true);
  }
}

// 65535 passes and 65536 throws; `what` names the value in the message.
std::uint16_t CheckedU16(std::size_t value, const char* what) {
  if (value > kMaxU16) throw std::length_error(std::string(what) + " " + std::to_string(value) + " is above 65535");
  return std::uint16_t(value);
}

// The postings of one book: its topics (in topic-number order) cut into lines by its ".ndx".
class BookIndexer {
 public:
  BookIndexer(const std::filesystem::path& folder, const std::string& book, WordTable& words)
      : book_(book), words_(words), ndx_(ReadBookFile(folder, book + ".ndx")) {
    platform::Bytes mat = ReadBookFile(folder, book + ".mat");
    text_.assign(mat.begin(), mat.end());
    Decrypt(text_);  // a byte that unscrambles to zero ends the text: the rest reads as empty lines
  }

  // Adds topic `number`, whose lines are the ".ndx" entries from `position` up to `endPosition`.
  void AddTopic(int number, std::uint32_t position, std::uint32_t endPosition, std::uint32_t textEnd,
                std::vector<WordPosting>& out) {
    // A negative number becomes a huge std::size_t here and is refused like one that is too large.
    std::uint16_t topic = CheckedU16(std::size_t(number), "topic number");
    // Each entry takes 4 bytes: position 40 and end 52 give three lines, with entries at 40, 44
    // and 48. An end at or before the position gives no lines.
    std::size_t lines = endPosition > position ? (endPosition - position) / 4 : 0;
    std::uint16_t unit = 0;
    for (std::size_t k = 0; k < lines; ++k) {
      std::size_t begin = Entry(position + 4 * k);
      std::size_t end = k + 1 < lines ? Entry(position + 4 * (k + 1)) : textEnd;
      // Must come before substr: with `end` below `begin` the length would wrap around. Equal
      // offsets are allowed and give an empty line.
      if (begin > text_.size() || end > text_.size() || end < begin)
        throw BookFileError(
            "line " + std::to_string(k) + " of topic " + std::to_string(number) + " lies outside " + book_ + ".mat",
            book_ + ".mat", false);
      std::string_view line = std::string_view(text_).substr(begin, end - begin);
      std::uint16_t lineNumber = CheckedU16(k, "line number");
      if (!line.empty() && line[0] == '#') unit = lineNumber;
      std::vector<std::string> found = SplitMatWords(line, SIZE_MAX, true);
      // Lower case comes before the id lookup, so "Head" and "head" share one id.
      for (std::size_t w = 0; w < found.size(); ++w)
        out.push_back({words_.Id(platform::AsciiLowerCopy(found[w])),
                       MatPosting{topic, lineNumber, unit, std::uint8_t(w & 0xFF)}});
    }
  }

  std::size_t EntryCount() const { return ndx_.size() / 4; }
  // Takes a byte position in the ".ndx", not an entry number.
  std::uint32_t Entry(std::size_t position) const {
    if (position + 4 > ndx_.size())
      throw BookFileError("the index entry at " + std::to_string(position) + " lies outside " + book_ + ".ndx",
                          book_ + ".ndx", false);
    platform::ByteReader in(std::span<const std::uint8_t>(ndx_).subspan(position, 4));
    return in.U32();
  }
  std::uint32_t TextSize() const { return std::uint32_t(std::min<std::size_t>(text_.size(), UINT32_MAX)); }

 private:
  std::string book_;
  WordTable& words_;
  platform::Bytes ndx_;
  std::string text_;
};

// The postings of book `book` of the tables, in the order of its topics.
std::vector<WordPosting> IndexBook(const std::filesystem::path& folder, const MatMedTables& tables,
                                   const std::string& book, WordTable& words) {
  BookIndexer indexer(folder, book, words);
  std::vector<std::pair<int, const MatMedTopic*>> topics;
  for (const auto& [number, topic] : tables.topics)
    if (platform::EqualsNoCase(topic.book, book)) topics.emplace_back(number, &topic);
  std::vector<WordPosting> postings;
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const MatMedTopic& topic = *topics[t].second;
    bool last = t + 1 == topics.size();
    // A topic ends where the next one of the same book begins. For the last topic, whole entries
    // are counted, so a 42-byte index ends at 40.
    std::uint32_t endPosition = last ? std::uint32_t(indexer.EntryCount() * 4) : topics[t + 1].second->indexPosition;
    // The next topic's first entry holds the text offset where this topic's last line stops.
    std::uint32_t textEnd = last ? indexer.TextSize() : indexer.Entry(endPosition);
    indexer.AddTopic(topics[t].first, topic.indexPosition, endPosition, textEnd, postings);
  }
  return postings;
}

// Writes the runs of one book; returns each word's run offset.
std::vector<std::uint32_t> WriteRuns(const std::filesystem::path& path, std::vector<WordPosting>& postings,
                                     const WordTable& words, const std::vector<std::uint32_t>& order) {
  platform::ByteWriter out;
  // Writes field by field to get exactly the 7 bytes of kMatPostingSize; the struct in memory may
  // be padded.
  auto put = [](platform::ByteWriter& o, const WordPosting& p) {
    o.U16(p.posting.topic);
    o.U16(p.posting.line);
    o.U16(p.posting.unit);
    o.U8(p.posting.position);
  };
  std::vector<std::uint32_t> offsets =
      WritePostingRuns(postings, words, order, out, put, "places", path.filename().string());
  // Reached only when all runs are built, so an exception before this leaves the book's existing
  // file as it was.
  platform::AtomicWriteFile(path, out.Data());
  return offsets;
}

}  // namespace

MatIndexSummary MatIndexBuilder::Build(const std::filesystem::path& folder, int recordSize) {
  MatMedTables tables{ReadMatMedBookList(folder), ReadMatMedTopicList(folder)};
  const std::size_t books = tables.books.size();
  if (books > std::size_t(kMaxIndexColumns)) throw std::invalid_argument("more than 100 books");
  // At least one column is reserved, since a record must be longer than its word: three books give
  // 25 + 12 = 37 bytes, no books 29.
  if (recordSize == 0) recordSize = int(kIndexWordSize + 4 * std::max<std::size_t>(books, 1));
  if (recordSize < int(kIndexWordSize + 4 * books))
    throw std::invalid_argument("index record size " + std::to_string(recordSize) + " is too small");
  // The names come from the book list and become parts of file names, so all are checked before
  // any book is opened or any file written.
  for (const MatMedBookName& b : tables.books)
    if (!platform::IsPlainFileName(b.name + kMatPostingExtension))
      throw std::invalid_argument("not a plain file name: " + b.name);

  WordTable words;
  std::vector<std::vector<WordPosting>> postings;
  // Every book is read before the first file is written: a book that cannot be read stops the
  // build with the folder unchanged.
  for (const MatMedBookName& b : tables.books) postings.push_back(IndexBook(folder, tables, b.name, words));

  const auto& all = words.Words();
  const std::vector<std::uint32_t> order = words.SortedIds();

  MatIndexSummary summary{recordSize, int(books), all.size(), 0};
  std::vector<std::vector<std::uint32_t>> offsets;  // per book, per word
  for (std::size_t b = 0; b < books; ++b) {
    auto path = platform::ResolveDataPath(folder, tables.books[b].name + kMatPostingExtension);
    summary.postings += postings[b].size();
    offsets.push_back(WriteRuns(path, postings[b], words, order));
    postings[b] = {};
  }

  WordListWriter wordList(recordSize);
  std::vector<std::uint32_t> columns(books);
  for (std::uint32_t w : order) {
    // Offsets are looked up by word id, not by place in the sorted order; column b belongs to book
    // b of the list.
    for (std::size_t b = 0; b < books; ++b) columns[b] = offsets[b][w];
    wordList.Add(all[w], columns);
  }
  // Comes last, when the posting files its offsets refer to are in place.
  wordList.Write(folder);
  return summary;
}

}  // namespace suite
