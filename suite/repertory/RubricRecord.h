#pragma once
// One rubric record of a chapter's ".new" file.
//
// Record layout (little-endian, no gaps; n = number of remedy entries):
//   0  u16 length     size of the whole record = 22 + 3n + text length
//   2  u16 mark       0 as written by the chapter writer
//   4  u16 index      position of the record in the file, from 0
//   6  u32 parent     offset of the parent record (a level-2 record: its own offset)
//  10  u32 previous   offset of the preceding record (0, or for user repertories its own offset, for the first)
//  14  u32 next       offset of the following record (the last record: its own offset)
//  18  u16 n
//  20  3n  remedies   n RemedyEntry values
//  20+3n u16 level    2 for a main rubric, 3 to 12 for sub-rubrics
//  22+3n text         the rubric's text, starting with its level in decimal digits; no terminating zero
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/RemedyEntry.h"
#include "platform/base/BinaryIO.h"

namespace suite {

inline constexpr std::size_t kRecordHeaderSize = 22;        // the fixed fields around the remedy list
inline constexpr std::size_t kRefusedRecordLength = 10000;  // a record this long or longer is refused
inline constexpr std::size_t kMaxTextChars = 2999;          // readers keep at most this much text
inline constexpr std::size_t kMaxRemedyEntries = 999;       // readers keep at most this many entries (2999 bytes)
inline constexpr std::size_t kRefusedRemedyBytes = 3001;    // a remedy list this long or longer is refused

// A record whose length field is kRefusedRecordLength or more.
class RecordTooLongError : public platform::FormatError {
 public:
  using platform::FormatError::FormatError;
};

// A record whose remedy list takes kRefusedRemedyBytes or more.
class RemedyListTooLongError : public platform::FormatError {
 public:
  using platform::FormatError::FormatError;
};

struct RubricRecord {
  // Fields of the file record.
  std::uint16_t length = 0;  // as read; the writers compute it
  std::uint16_t mark = 0;
  std::uint16_t index = 0;
  std::uint32_t parent = 0;
  std::uint32_t previous = 0;
  std::uint32_t next = 0;
  std::string remedies;  // 3 bytes per RemedyEntry, in the book's order
  std::uint16_t level = 2;
  std::string text;  // Windows-1252 bytes

  // Where the record was read from.
  std::uint32_t offset = 0;  // its own offset in the ".new" file
  int bookCode = 0;          // of the book folder (BookCodes.h); 0 for folders without a code

  std::size_t RemedyCount() const { return remedies.size() / kRemedyEntrySize; }
  std::vector<RemedyEntry> Entries() const { return DecodeRemedyEntries(remedies); }
  // 22 + 3n + text length: the length field a writer puts in front of this record.
  std::size_t EncodedLength() const { return kRecordHeaderSize + remedies.size() + text.size(); }
};

// Appends the record's bytes with its link fields as they are held and the length computed. Throws
// RecordTooLongError when the record would be refused by readers, RemedyListTooLongError for a remedy list
// of kRefusedRemedyBytes or more, and std::invalid_argument when the remedy bytes are not whole entries.
void EncodeRubricRecord(const RubricRecord& record, platform::ByteWriter& out);

// How much of a record's text and remedy list a read keeps: what the readers keep (the text cut to
// kMaxTextChars, the remedy list to kMaxRemedyEntries) or everything stored. Records are refused alike.
enum class RecordCopy { Capped, Whole };

// Splits the bytes of one whole record (its `length` bytes, starting with the length field) read at
// `offset`. A length of 10000 or more is refused (RecordTooLongError), a remedy list of 3001 bytes or more is
// refused (RemedyListTooLongError); `copy` says whether the text and the remedy list are cut. A record whose
// fields do not fit its length throws platform::FormatError.
RubricRecord DecodeRubricRecord(std::span<const std::uint8_t> bytes, std::uint32_t offset,
                                RecordCopy copy = RecordCopy::Capped);

// The fields that place a record in its chapter and its remedy count, for walks that need no texts. Decoded
// with every check of DecodeRubricRecord.
struct RubricLinks {
  std::uint32_t offset = 0;  // its own offset in the ".new" file
  std::uint16_t length = 0;
  std::uint32_t parent = 0;
  std::uint16_t level = 2;
  std::size_t remedyCount = 0;  // as stored
};
RubricLinks DecodeRubricLinks(std::span<const std::uint8_t> bytes, std::uint32_t offset);

// The key rule of ".sym" and ".sec": from at most the first 20 characters of the text, skip every blank and
// take the first 12 other characters; fill up to 12 with blanks. A zero byte ends the text.
// "2 Ear" gives "2Ear" and eight blanks.
std::string MakeSymKey(std::string_view text);
inline constexpr std::size_t kSymKeySize = 12;

// The decimal number at the start of a rubric's text ("3 Anger" gives 3); 0 when the text starts otherwise.
int LevelOfText(std::string_view text);

}  // namespace suite
