#pragma once
// Reading the topics of a materia medica book. A book is two files in the materia medica folder:
//   "<book>.mat"  the topics' scrambled texts (TopicCipher.h), one after another;
//   "<book>.ndx"  one u32 per line of every topic, topic after topic: the ".mat" offset at which that line
//                 begins. A topic's index position is the byte position of its line 0, its start offset.
// Names come from data files, so a book code or file name must be a plain file name; letter case on disk
// does not matter. Every offset is checked against its file: nothing is read outside a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace suite {

// The message the program shows, with the path as caption, for a book file it cannot open.
inline constexpr const char* kBookFileOpenError = "Error opening file !";

// A book file that cannot be opened (Missing()), or offsets that do not fit it. Path() names the file.
class BookFileError : public std::runtime_error {
 public:
  BookFileError(const std::string& message, std::filesystem::path path, bool missing)
      : std::runtime_error(message), path_(std::move(path)), missing_(missing) {}
  const std::filesystem::path& Path() const { return path_; }
  bool Missing() const { return missing_; }

 private:
  std::filesystem::path path_;
  bool missing_;
};

// The bytes of one topic in its ".mat" file: [start, end).
struct TopicRange {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
};

// Reads the range of the topic whose line 0 lies at `startEntry` of "<book>.ndx". The end is the start offset
// of the next topic, read at `nextEntry`, when there is one and it lies after `startEntry`; without one, or
// when the entry read there is 0, the topic runs to the end of "<book>.mat". Throws BookFileError when a file
// cannot be opened, an entry lies outside the ".ndx", an offset lies past the ".mat" or the end comes before
// the start.
TopicRange ReadTopicRange(const std::filesystem::path& folder, std::string_view book, std::uint32_t startEntry,
                          std::optional<std::uint32_t> nextEntry);

// Piece sizes of the readers: the text view's, and the one of the readers that take a topic at once.
inline constexpr std::size_t kTextViewPieceSize = 60000;
inline constexpr std::size_t kTopicPieceSize = 3000000;

// One piece of a topic: `length` bytes of the ".mat" from `offset`, and their unscrambled text. The text is
// shorter than `length` only when a byte unscrambled to zero: the text ends there and the rest of the piece
// is empty; the next piece still starts at offset + length.
struct TopicPiece {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  std::string_view text;
};

// Reads the bytes [start, end) of the book text `matFile` in pieces of at most `pieceSize` bytes. A piece of
// the full size that holds a line feed is cut after its last one, so no line is split between pieces; a full
// piece without one is taken whole. `take` gets each piece in order; its text lives until `take` returns.
// Throws BookFileError like ReadTopicRange, std::invalid_argument for a piece size of 0.
void ReadTopicText(const std::filesystem::path& folder, std::string_view matFile, std::uint32_t start,
                   std::uint32_t end, std::size_t pieceSize, const std::function<void(const TopicPiece&)>& take);

// The whole unscrambled text of a topic, however long: the texts of its pieces joined.
std::string ReadTopic(const std::filesystem::path& folder, std::string_view matFile, std::uint32_t start,
                      std::uint32_t end);

}  // namespace suite
