/*
 * Finds where a topic lies in a book and turns its scrambled bytes into text. ReadTopicRange gets
 * start and end from the index; a caller passes them to ReadTopicText, which hands out the text in
 * pieces, or to ReadTopic, which joins those pieces. Files are opened anew in each call and
 * nothing is kept between calls. The range is checked against the text file in both steps, since
 * the second may be called with offsets from elsewhere.
 */
#include "suite/materiamedica/BookFiles.h"

#include <algorithm>

#include "suite/materiamedica/TopicCipher.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace suite {
namespace {

// The name is checked before the path is resolved, so a refused name is never looked up. A refused
// name and a failed opening both count as missing for the caller.
platform::FileReader OpenBookFile(const std::filesystem::path& folder, std::string_view name) {
  if (!platform::IsPlainFileName(name))
    throw BookFileError("\"" + std::string(name) + "\" is not a book file name", folder / std::string(name), true);
  std::filesystem::path path = platform::ResolveDataPath(folder, name);
  try {
    return platform::FileReader(path);
  } catch (const platform::IoError&) {
    throw BookFileError(kBookFileOpenError, path, true);
  }
}

std::uint32_t ReadEntry(const platform::FileReader& ndx, std::uint32_t position) {
  // Added in 64 bits because position 4294967294 plus 4 would wrap to 2 in 32 bits and pass. In a
  // 100-byte index, position 96 is the last one accepted.
  if (std::uint64_t(position) + 4 > ndx.Size())
    throw BookFileError(
        "The index entry at " + std::to_string(position) + " lies outside " + ndx.Path().filename().string(),
        ndx.Path(), false);
  platform::Bytes b = ndx.ReadAt(position, 4);
  return platform::ByteReader(b).U32();
}

// An empty range is allowed, even at the very end: in a file of 500 bytes, 500 to 500 passes,
// while a start or end of 501 throws.
void CheckRange(const platform::FileReader& mat, std::uint32_t start, std::uint32_t end) {
  std::string name = mat.Path().filename().string();
  if (start > mat.Size())
    throw BookFileError("The topic at " + std::to_string(start) + " lies past the end of " + name, mat.Path(), false);
  if (end < start)
    throw BookFileError("The topic at " + std::to_string(start) + " of " + name + " ends before it starts", mat.Path(),
                        false);
  if (end > mat.Size())
    throw BookFileError("The topic at " + std::to_string(start) + " runs past the end of " + name, mat.Path(), false);
}

}  // namespace

TopicRange ReadTopicRange(const std::filesystem::path& folder, std::string_view book, std::uint32_t startEntry,
                          std::optional<std::uint32_t> nextEntry) {
  std::string code(book);
  platform::FileReader ndx = OpenBookFile(folder, code + ".ndx");
  platform::FileReader mat = OpenBookFile(folder, code + ".mat");
  // Offsets have 32 bits, so a larger size is capped. A plain cast would turn 4294967396 bytes
  // into 100.
  auto matLength = std::uint32_t(std::min<std::uint64_t>(mat.Size(), UINT32_MAX));
  TopicRange range{ReadEntry(ndx, startEntry), matLength};
  if (nextEntry && *nextEntry > startEntry) {
    std::uint32_t next = ReadEntry(ndx, *nextEntry);
    if (next != 0) range.end = next;
  }
  CheckRange(mat, range.start, range.end);
  return range;
}

void ReadTopicText(const std::filesystem::path& folder, std::string_view matFile, std::uint32_t start,
                   std::uint32_t end, std::size_t pieceSize, const std::function<void(const TopicPiece&)>& take) {
  if (pieceSize == 0) throw std::invalid_argument("a topic cannot be read in pieces of 0 bytes");
  platform::FileReader mat = OpenBookFile(folder, matFile);
  CheckRange(mat, start, end);
  std::string piece;
  for (std::uint32_t at = start; at < end;) {
    std::size_t n = std::min<std::size_t>(end - at, pieceSize);
    // The buffer is reused for every piece, which is why a piece's text must be copied by a caller
    // that wants to keep it.
    piece.resize(n);
    mat.ReadAt(at, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(piece.data()), n));
    std::size_t textLength = Decrypt(piece);
    // With pieces of 10 bytes and the last line feed at index 6, 7 bytes are handed out and the
    // other 3 are read and decrypted again at the start of the next piece. Decryption must
    // therefore not depend on where a piece begins. At least one byte is taken each time, so the
    // loop ends.
    if (n == pieceSize) {
      std::size_t lastLineFeed = std::string_view(piece.data(), textLength).rfind('\n');
      if (lastLineFeed != std::string_view::npos) n = textLength = lastLineFeed + 1;
    }
    take(TopicPiece{at, std::uint32_t(n), std::string_view(piece.data(), textLength)});
    at += std::uint32_t(n);
  }
}

std::string ReadTopic(const std::filesystem::path& folder, std::string_view matFile, std::uint32_t start,
                      std::uint32_t end) {
  std::string text;
  ReadTopicText(folder, matFile, start, end, kTopicPieceSize, [&](const TopicPiece& p) { text += p.text; });
  return text;
}

}  // namespace suite
