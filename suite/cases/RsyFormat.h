#pragma once
// The case file "<regno>.rsy": an 8-byte header of blanks, then one visit block per saved visit.
//   visit block:  u32 payload length P, u16 day, u16 month, u16 year, then P bytes of symptom records
//   record:       u16 L, u16 class, u16 book code, u16 n, 3*n remedy bytes, u16 level, text (L - 14 - 3*n bytes),
//                 u16 symptom type, u16 miasm (0xFFFF for none)
//   deletion marks: after the records a block may hold a record length of 0, which ends its records for every
//                 reader, then the texts deleted from the visit, each as u16 t and t bytes: another window that
//                 still holds one of them knows it was deleted, and not lost to a damaged file.
// All numbers little-endian; no checksum, no version.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "suite/cases/CaseDate.h"
#include "suite/cases/RecordedSymptom.h"
#include "platform/base/BinaryIO.h"

namespace suite {

constexpr std::size_t kRsyHeaderSize = 8;
constexpr std::size_t kRsyBlockHeaderSize = 10;
constexpr std::size_t kRsyRecordFixedSize = 14;  // every field of a record but the remedies and the text
constexpr char kRsyHeaderByte = ' ';

struct RsyBlockHeader {
  std::uint32_t payload = 0;
  CaseDate date;
};

// The file form of a recorded symptom.
struct RsySymptomRecord {
  std::uint16_t length = 0;
  std::uint16_t classLetter = 0;
  std::uint16_t bookCode = 0;
  std::uint16_t remedyCount = 0;
  std::string remedies;  // 3 * remedyCount bytes
  std::uint16_t level = 0;
  std::string text;
  std::uint16_t symptomType = 0;
  std::uint16_t miasm = 0;

  static RsySymptomRecord FromSymptom(const RecordedSymptom& symptom);
  // The in-memory symptom; a miasm above 10 is taken as none.
  RecordedSymptom ToSymptom() const;
};

// How reading one record ended.
enum class RsyRecordStatus {
  Ok,
  EndMark,     // L is 0: no further records
  NoRemedies,  // n is 0
  BadLength,   // L leaves no room for a text, or runs past the block
};

RsyBlockHeader ReadRsyBlockHeader(platform::ByteReader& in);  // throws platform::FormatError when short
void WriteRsyBlockHeader(platform::ByteWriter& out, const RsyBlockHeader& header);

// Reads the record at the reader's position. The reader covers the rest of the visit block, so a record can
// never take bytes of the next block; on any status but Ok the reader's position is unspecified.
RsyRecordStatus ReadRsySymptomRecord(platform::ByteReader& block, RsySymptomRecord& out);

// Writes the record with its length computed from the remedies and the text; throws platform::FormatError
// when that length does not fit its 16-bit field or the remedy bytes are not whole entries.
void WriteRsySymptomRecord(platform::ByteWriter& out, const RsySymptomRecord& record);

// One visit of a case file: where its block starts, its date and the payload length its header gives.
struct RsyVisit {
  std::uint32_t offset = 0;
  CaseDate date;
  std::uint32_t payload = 0;
};
// The visits of a whole case file, in file order; a file of no more than its header has none.
std::vector<RsyVisit> ListRsyVisits(std::span<const std::uint8_t> file);

// The symptoms of the visit block at `blockOffset`, read until the block's payload is used up or a record
// ends the reading; `status` tells how it ended, and the symptoms read before a damaged record are kept.
struct RsyVisitSymptoms {
  std::vector<RecordedSymptom> symptoms;
  RsyRecordStatus status = RsyRecordStatus::Ok;
  std::size_t wholeLength = 0;  // the payload bytes of the symptoms read
  std::vector<std::string> deletionMarks;  // after the records' end mark; a mark cut short is left out

  bool Damaged() const { return status == RsyRecordStatus::NoRemedies || status == RsyRecordStatus::BadLength; }
};
RsyVisitSymptoms ReadRsyVisitSymptoms(std::span<const std::uint8_t> file, std::size_t blockOffset);

// Ends the records of a block with the texts deleted from its visit; writes nothing when there are none. Throws
// platform::FormatError for a text too long for its length field.
void WriteRsyDeletionMarks(platform::ByteWriter& out, const std::vector<std::string>& texts);

// Whether every byte after the header belongs to a visit block inside the file whose records read whole. A
// file shorter than its header holds nothing to read and counts as whole.
bool IsRsyFileWhole(std::span<const std::uint8_t> file);

// The case file made anew from what of it reads whole: the header, then each visit block with the records
// read before any damage and its payload length set to them. A damaged visit of which nothing reads, and bytes
// too few for a block header, are left out.
platform::Bytes WholeRsyFile(std::span<const std::uint8_t> file);

}  // namespace suite
