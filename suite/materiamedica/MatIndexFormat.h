#pragma once
// The materia medica word index, in the materia medica folder beside the books (numbers little-endian):
//
//   "comb.sdx"    records of MatRecSize bytes ([IndexSize] MatRecSize of the settings file, more than 25): the
//                 word (25 bytes, zero-padded), then (MatRecSize - 25) / 4 u32 values, one per book of
//                 "fnamemap.txt" in its order: the offset of the word's posting run in that book's "<book>.idx",
//                 or 0xFFFFFFFF when the book lacks the word. Sorted by word without regard to case.
//   "comb.cdx"    26 u32, for the letters a to z: the offset in "comb.sdx" of the first record whose word begins
//                 with that letter; 0xFFFFFFFF for a letter without words.
//   "<book>.idx"  one per book: at each offset that "comb.sdx" gives, a run: u16 count, then count postings of
//                 7 bytes (u16 topic, u16 line, u16 unit, u8 position), ascending by topic.
//
// A posting says: the word stands at `position` (counted from 0 among the line's words, by the word rule of
// MatWords.h) of line `line` (counted from 0 within its topic; the line's offset in "<book>.mat" is the u32 at
// the topic's index position + 4 * line of "<book>.ndx") of topic `topic` (the global topic number of
// "filedesc.txt"); `unit` is the line that holds the "#" anchor of the line's section, 0 outside any section.
#include <cstdint>

namespace suite {

inline constexpr std::size_t kMatPostingSize = 7;

struct MatPosting {
  std::uint16_t topic = 0;
  std::uint16_t line = 0;
  std::uint16_t unit = 0;
  std::uint8_t position = 0;

  bool operator==(const MatPosting&) const = default;
};

// The order of rows and of each window's hits: by topic, line, then position (positions compare unsigned).
inline std::uint64_t MatPostingKey(const MatPosting& p) {
  return (std::uint64_t(p.topic) << 24) | (std::uint64_t(p.line) << 8) | p.position;
}
inline bool CompareMatPostings(const MatPosting& a, const MatPosting& b) { return MatPostingKey(a) < MatPostingKey(b); }

inline constexpr const char* kMatPostingExtension = ".idx";

}  // namespace suite
