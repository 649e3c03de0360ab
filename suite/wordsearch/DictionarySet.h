#pragma once
// A dictionary set in the folder "crosref" of the data root: three files named after the set.
//
//   "<set>.src"  12-byte slots, one headword each, blank padded; the first character of a headword is an
//                upper-case letter and the only one in the file, so slots are found by substring search.
//   "<set>.ndx"  one u32 per slot (little-endian): the offset in the ".xrf" at which the slot's entry begins.
//                An entry ends where the next slot's entry begins; the last one at the end of the ".xrf".
//   "<set>.xrf"  the entries, every byte scrambled like materia medica text; a stored zero byte ends the text.
//                An entry is CR LF lines: the headword line, then its item lines.
//
// The word-meaning dictionary has the same ".src" and ".ndx" with a plain-text "wordmean.dat"; Plain
// entries of a DictionarySet read that file without unscrambling.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/BinaryIO.h"

namespace suite {

inline constexpr std::size_t kSlotSize = 12;
inline constexpr std::size_t kEntryReadSize = 1000;  // bytes read at a time from an entry file

// Which of a set's files failed; each caller words its own message.
enum class DictionaryFile { Src, Ndx, Entries };

class DictionaryFileError : public std::runtime_error {
 public:
  DictionaryFileError(DictionaryFile file, std::filesystem::path path)
      : std::runtime_error("cannot open " + path.string()), file_(file), path_(std::move(path)) {}
  DictionaryFile File() const { return file_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  DictionaryFile file_;
  std::filesystem::path path_;
};

// The item lines of an entry.
struct EntryLines {
  std::vector<std::string> lines;  // whole, without their CR LF
  bool emptyLine = false;          // the listing stopped at an empty line
};

class DictionarySet {
 public:
  // The folder name of the dictionaries under the data root.
  static constexpr const char* kFolder = "crosref";

  // Opens "<set>.src", "<set>.ndx" and the entry file "<set><entryExtension>" (".xrf" when not given) in the
  // folder; `scrambled` says whether the entry file is stored scrambled. Throws DictionaryFileError for the
  // first file that cannot be read, in the order src, ndx, entries.
  DictionarySet(const std::filesystem::path& dataRoot, std::string_view setName,
                std::string_view entryExtension = ".xrf", bool scrambled = true);

  // The file of the set with `extension`, as it is found on the data root.
  static std::filesystem::path FilePath(const std::filesystem::path& dataRoot, std::string_view setName,
                                        std::string_view extension);

  std::size_t SlotCount() const { return src_.size() / kSlotSize; }
  const std::string& SrcImage() const { return src_; }
  // The ".ndx" value of a slot; 0 for a slot behind the end of the ".ndx".
  std::uint32_t SlotOffset(std::size_t slot) const;
  // Where the entry of `slot` ends: the next slot's offset, or the end of the entry file when that is 0.
  std::uint32_t EntryEnd(std::size_t slot) const;
  std::uint64_t EntryFileSize() const { return entries_.Size(); }

  // Up to 1,000 bytes of the entry file at `offset`, unscrambled, up to the first zero byte.
  std::string ReadText(std::uint64_t offset) const;
  // The headword line of the entry at `offset`: the text before the first LF without a trailing CR. Nothing
  // when the bytes read hold no LF or the line is empty.
  std::optional<std::string> Headword(std::uint64_t offset) const;
  // The item lines of the entry [begin, end): every line behind the headword line while its start lies below
  // `end`. An empty line, or a stretch of 1,000 bytes without a line end, ends the listing.
  EntryLines ItemLines(std::uint64_t begin, std::uint64_t end) const;

 private:
  std::string src_;
  std::vector<std::uint32_t> ndx_;
  platform::FileReader entries_;
  bool scrambled_;
};

}  // namespace suite
