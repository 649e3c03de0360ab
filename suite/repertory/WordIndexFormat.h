#pragma once
// The repertory word index, installed in the folder "repdata" of the data root (numbers little-endian):
//
//   "comb.sdx"      records of RepRecSize bytes ([IndexSize] RepRecSize of the settings file, more than 25):
//                   the word (25 bytes, padded with zero bytes; a word of 25 characters has no terminator),
//                   then R = (RepRecSize - 25) / 4 u32 values, one per repertory in the order of
//                   "fnamemap.txt": the offset of the word's posting run in that repertory's posting file, or
//                   0xFFFFFFFF when the word does not occur there. Sorted by word without regard to case.
//   "comb.cdx"      26 u32, for the letters a to z: the byte offset in "comb.sdx" of the first record whose
//                   word begins with that letter; 0xFFFFFFFF for a letter without words.
//   "fnamemap.txt"  one line per repertory: its posting file name ("mervale.idx"), ":", the end of its range of
//                   chapter file numbers (exclusive; the range starts at the previous line's number, 0 for the
//                   first line), CR LF.
//   "filedesc.txt"  one line per chapter file: file name in lower case with its extension ("mind.new"), ":",
//                   book folder, ":", description, ":", the decimal chapter file number, CR LF.
//   "<book>.idx"    one per repertory: at each offset that "comb.sdx" gives, a posting run: u16 count, then
//                   count RepPosting entries of 8 bytes (four u16), sorted by file number.
//
// What a posting's span means is defined by the index builder (IndexBuilder.h): the rubric and all of its
// sub-rubrics.
#include <cstdint>
#include <string>

namespace suite {

inline constexpr std::size_t kIndexWordSize = 25;         // the word field of a "comb.sdx" record
inline constexpr std::uint32_t kNoPostings = 0xFFFFFFFF;  // column offset of a word absent from a repertory
inline constexpr int kMaxIndexColumns = 100;              // repertory columns per record
inline constexpr int kMaxRepertories = 200;               // lines of "fnamemap.txt" the engine keeps
inline constexpr std::size_t kLetterTableSize = 26;
inline constexpr std::size_t kPostingSize = 8;

// One posting of the word index: the word occurs in rubric `rubric` (record number counted from 1) of chapter
// file `file`; [spanFirst, spanLast] are the rubric numbers the rubric covers. Held as ints that each carry the
// unsigned 16-bit value of the file.
struct RepPosting {
  int file = 0;
  int rubric = 0;
  int spanFirst = 0;
  int spanLast = 0;

  bool operator==(const RepPosting&) const = default;
};

// The order of entries in rows and results: by file number, then by rubric number.
inline bool ComparePostings(const RepPosting& a, const RepPosting& b) {
  return a.file != b.file ? a.file < b.file : a.rubric < b.rubric;
}

// The index's file names in "repdata".
inline constexpr const char* kWordListFile = "comb.sdx";
inline constexpr const char* kLetterFile = "comb.cdx";
inline constexpr const char* kRepertoryListFile = "fnamemap.txt";
inline constexpr const char* kChapterListFile = "filedesc.txt";

}  // namespace suite
