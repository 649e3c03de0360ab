#pragma once
// Builds the repertory word index (WordIndexFormat.h) from the chapter files of installed books. The installed
// index comes with the data; this builder makes it for generated data roots (sample data, benchmarks, tests),
// in exactly the layout CRepSrCls reads.
//
// What the builder puts in the index:
//   - Words: every maximal run of ASCII letters in a rubric's text, in lower case, cut to 25 characters. The
//     level digits, blanks and punctuation separate words; a letter outside A-Z/a-z (such as an accented one)
//     also separates them, because look-ups fold case for ASCII only.
//   - One posting per rubric and word, however often the word occurs in the rubric.
//   - Chapter file numbers: counted from 0 over the books in the given order and each book's chapters in the
//     given order; a book's numbers are its range in "fnamemap.txt".
//   - Rubric number: the record's number in the chapter's ".ndx" (from 1).
//   - Span: [the rubric's own number, the number of the last record of its subtree], the subtree being the
//     records that follow it (in ".ndx" order) with a level above its own. A rubric without sub-rubrics covers
//     itself only. So the AND and NOT rules of the engine read "y.spanFirst in (x.spanFirst, x.spanLast]" as
//     "y is a sub-rubric of x, at any depth".
//   - Runs are sorted by file number, then rubric number. A run holds at most 65535 postings (its u16 count);
//     a word that occurs in more rubrics of one book is refused with std::length_error.
//   - "comb.sdx" records are sorted by word; the record size is the one asked for, or 25 + 4 * (number of books)
//     when 0 is given. Unused columns hold 0xFFFFFFFF.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct IndexChapterSource {
  std::string fileName;     // in the book folder, with its extension ("hvmind.new")
  std::string description;  // the chapter's title ("Mind"); no ":" or line end
};

struct IndexBookSource {
  std::string folder;       // under "repdata" ("HAVERELL")
  std::string postingFile;  // empty: the folder in lower case followed by ".idx"
  std::vector<IndexChapterSource> chapters;
};

struct WordIndexSummary {
  int recordSize = 0;  // the value for [IndexSize] RepRecSize
  int repertories = 0;
  int chapters = 0;
  std::size_t words = 0;
  std::size_t postings = 0;
};

// Reads every chapter of `books` from `dataRoot`/repdata and writes "comb.sdx", "comb.cdx", "fnamemap.txt",
// "filedesc.txt" and one posting file per book into `dataRoot`/repdata, each replaced atomically. Throws
// std::invalid_argument for names the index cannot hold (a folder or file name that is not a plain file name, a
// ":" or line end in a name or description, more than 100 books, a record size below 25 + 4 * books),
// std::length_error for counts beyond the u16 fields, platform::IoError and platform::FormatError for chapters
// that cannot be read.
WordIndexSummary BuildWordIndex(const std::filesystem::path& dataRoot, const std::vector<IndexBookSource>& books,
                                int recordSize = 0);

// The distinct index words of a rubric text, in order of first occurrence (the rule above).
std::vector<std::string> IndexWordsOfText(std::string_view text);

}  // namespace suite
