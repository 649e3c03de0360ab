#pragma once
// Builds the materia medica word index (MatIndexFormat.h) of the books in a materia medica folder. The
// installed index comes with the data; this builder makes it for generated folders (sample data, benchmarks,
// tests), in exactly the layout CMatSrCls reads.
//
// What the builder puts in the index:
//   - The books of "fnamemap.txt" in order (book column k is line k) and their topics of "filedesc.txt".
//   - A topic's lines are those of "<book>.ndx": from the topic's index position up to the next topic's of the
//     same book (or the end of the file); a line's text runs up to the next line's offset, the last one up to
//     the next topic's start or the end of "<book>.mat".
//   - Words by the rule of MatWords.h, each line on its own (the line end closes a word), in lower case. Every
//     occurrence is a posting; its position is the word's number in the line, modulo 256.
//   - A line that begins with "#" holds a section anchor: it and the lines after it, up to the next anchor, have
//     it as their unit; lines before the first anchor have unit 0.
//   - Runs ascend by topic, line and position. A run holds at most 65535 postings (its u16 count): a word that
//     occurs more often in one book is refused with std::length_error, as are topic or line numbers above 65535.
//   - "comb.sdx" records are sorted by word; the record size is the one asked for, or 25 + 4 * (number of books)
//     when 0 is given. Unused columns hold 0xFFFFFFFF.
#include <cstddef>
#include <filesystem>

namespace suite {

struct MatIndexSummary {
  int recordSize = 0;  // the value for [IndexSize] MatRecSize
  int books = 0;
  std::size_t words = 0;
  std::size_t postings = 0;
};

class MatIndexBuilder {
 public:
  // Writes "comb.sdx", "comb.cdx" and every book's "<book>.idx" into `folder`, each replaced atomically. Throws
  // BookFileError for book files that cannot be read, std::invalid_argument for more than 100 books or a record
  // size too small for them, std::length_error for counts beyond the u16 fields, platform::IoError when a file
  // cannot be written.
  static MatIndexSummary Build(const std::filesystem::path& folder, int recordSize = 0);
};

}  // namespace suite
