/*
 * Turns visits of recorded symptoms into the bytes of a case file and back. Reading runs in
 * layers: ListRsyVisits hops from block header to block header, ReadRsyVisitSymptoms decodes one
 * block record by record, and ToSymptom gives the in-memory form. IsRsyFileWhole and WholeRsyFile
 * build on these same readers, so checking and salvaging a file agree with ordinary reading about
 * what counts as damage.
 */
#include "suite/cases/RsyFormat.h"

#include <algorithm>
#include <limits>

#include "suite/cases/RecordedCase.h"

namespace suite {

RsySymptomRecord RsySymptomRecord::FromSymptom(const RecordedSymptom& symptom) {
  RsySymptomRecord r;
  // Going through an unsigned byte keeps a letter above 0x7F from being sign-extended where char
  // is signed: 0xE4 is stored as 0x00E4, not 0xFFE4.
  r.classLetter = static_cast<std::uint8_t>(symptom.kind);
  r.bookCode = static_cast<std::uint16_t>(symptom.book);
  r.remedies = symptom.RemedyBytes();
  r.remedyCount = static_cast<std::uint16_t>(r.remedies.size() / kRemedyEntrySize);
  r.level = static_cast<std::uint16_t>(symptom.level);
  r.text = symptom.text;
  r.symptomType = static_cast<std::uint16_t>(symptom.symptomType);
  r.miasm = static_cast<std::uint16_t>(symptom.miasm);  // none (-1) is stored as 0xFFFF
  // This can wrap for an oversized symptom. WriteRsySymptomRecord does not use the field: it
  // computes the length again in full width and throws when it does not fit.
  r.length = static_cast<std::uint16_t>(kRsyRecordFixedSize + r.remedies.size() + r.text.size());
  return r;
}

RecordedSymptom RsySymptomRecord::ToSymptom() const {
  RecordedSymptom s;
  s.level = level;
  s.SetRemedyBytes(remedies);
  s.text = text;
  s.book = bookCode;
  s.kind = static_cast<char>(classLetter);
  s.symptomType = symptomType;
  // 0xFFFF, the stored form of none, lies above the limit too and so needs no test of its own.
  s.miasm = miasm > kMaxMiasm ? kNoMiasm : miasm;
  return s;
}

RsyBlockHeader ReadRsyBlockHeader(platform::ByteReader& in) {
  RsyBlockHeader h;
  h.payload = in.U32();
  h.date.day = in.U16();
  h.date.month = in.U16();
  h.date.year = in.U16();
  return h;
}

void WriteRsyBlockHeader(platform::ByteWriter& out, const RsyBlockHeader& header) {
  out.U32(header.payload);
  out.U16(static_cast<std::uint16_t>(header.date.day));
  out.U16(static_cast<std::uint16_t>(header.date.month));
  out.U16(static_cast<std::uint16_t>(header.date.year));
}

RsyRecordStatus ReadRsySymptomRecord(platform::ByteReader& block, RsySymptomRecord& out) {
  if (block.Remaining() < 2) return RsyRecordStatus::BadLength;
  out.length = block.U16();
  if (out.length == 0) return RsyRecordStatus::EndMark;
  // Everything else of the record must lie inside its own length and inside the block.
  if (out.length < 8 || out.length - 2u > block.Remaining()) return RsyRecordStatus::BadLength;
  platform::ByteReader rec(block.Take(out.length - 2u));
  out.classLetter = rec.U16();
  out.bookCode = rec.U16();
  out.remedyCount = rec.U16();
  if (out.remedyCount == 0) return RsyRecordStatus::NoRemedies;
  // Signed, so that a count too big for the record gives a negative number and not a huge one: L =
  // 30 with n = 2 leaves 30 - 14 - 6 = 10 text bytes, while L = 20 with n = 5 gives -9 and is
  // refused. Once this is positive, the reads below use up exactly the L - 2 bytes of `rec`.
  const long textLength = long(out.length) - long(kRsyRecordFixedSize) - 3L * out.remedyCount;
  if (textLength <= 0) return RsyRecordStatus::BadLength;
  out.remedies = rec.Text(3u * out.remedyCount);
  out.level = rec.U16();
  out.text = rec.Text(std::size_t(textLength));
  out.symptomType = rec.U16();
  out.miasm = rec.U16();
  return RsyRecordStatus::Ok;
}

void WriteRsySymptomRecord(platform::ByteWriter& out, const RsySymptomRecord& record) {
  // Both checks come before the first byte goes out, so a refused record leaves the writer as it
  // was.
  const std::size_t length = kRsyRecordFixedSize + record.remedies.size() + record.text.size();
  if (length > std::numeric_limits<std::uint16_t>::max())
    throw platform::FormatError("recorded symptom too long for the case file");
  if (record.remedies.size() != kRemedyEntrySize * record.remedyCount)
    throw platform::FormatError("recorded symptom with a broken remedy list");
  out.U16(static_cast<std::uint16_t>(length));
  out.U16(record.classLetter);
  out.U16(record.bookCode);
  out.U16(record.remedyCount);
  out.Text(record.remedies);
  out.U16(record.level);
  out.Text(record.text);
  out.U16(record.symptomType);
  out.U16(record.miasm);
}

std::vector<RsyVisit> ListRsyVisits(std::span<const std::uint8_t> file) {
  std::vector<RsyVisit> visits;
  platform::ByteReader in(file);
  // Only the block header must fit in the file. The payload length is taken as given, so the last
  // visit listed may claim bytes past the file's end; callers have to clip or check it.
  for (std::size_t offset = kRsyHeaderSize; offset + kRsyBlockHeaderSize <= file.size();) {
    in.Seek(offset);
    const RsyBlockHeader header = ReadRsyBlockHeader(in);
    visits.push_back({std::uint32_t(offset), header.date, header.payload});
    offset += kRsyBlockHeaderSize + header.payload;
  }
  return visits;
}

RsyVisitSymptoms ReadRsyVisitSymptoms(std::span<const std::uint8_t> file, std::size_t blockOffset) {
  RsyVisitSymptoms read;
  if (blockOffset + kRsyBlockHeaderSize > file.size()) return read;
  platform::ByteReader in(file);
  in.Seek(blockOffset);
  const std::uint32_t payload = ReadRsyBlockHeader(in).payload;
  // The records may use the block's payload, and no more than the file holds.
  platform::ByteReader block(in.Take(std::min<std::size_t>(payload, in.Remaining())));
  // Compared with the payload the header claims, not with the clipped block: when the file ends
  // early, the next read finds fewer than two bytes and returns BadLength, so a cut block counts
  // as damaged.
  while (block.Pos() < payload) {
    RsySymptomRecord record;
    read.status = ReadRsySymptomRecord(block, record);
    if (read.status != RsyRecordStatus::Ok) break;
    read.symptoms.push_back(record.ToSymptom());
    // Moved on only after a whole record, so it leaves out a damaged record and also the end mark
    // with the texts behind it.
    read.wholeLength = block.Pos();
  }
  if (read.status == RsyRecordStatus::EndMark)
    while (block.Remaining() >= 2) {
      const std::uint16_t length = block.U16();
      if (length == 0 || length > block.Remaining()) break;
      read.deletionMarks.push_back(block.Text(length));
    }
  return read;
}

void WriteRsyDeletionMarks(platform::ByteWriter& out, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  out.U16(0);
  for (const std::string& text : texts) {
    // A zero length would stop the reader and hide the texts after it.
    if (text.empty()) continue;
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
      throw platform::FormatError("deleted symptom's text too long for the case file");
    out.U16(static_cast<std::uint16_t>(text.size()));
    out.Text(text);
  }
}

bool IsRsyFileWhole(std::span<const std::uint8_t> file) {
  if (file.size() < kRsyHeaderSize) return true;
  std::size_t end = kRsyHeaderSize;
  for (const RsyVisit& visit : ListRsyVisits(file)) {
    end = std::size_t(visit.offset) + kRsyBlockHeaderSize + visit.payload;
    if (end > file.size() || ReadRsyVisitSymptoms(file, visit.offset).Damaged()) return false;
  }
  // One to nine stray bytes after the last block are too few for a header, so no visit covers them
  // and `end` falls short of the file size.
  return end == file.size();
}

platform::Bytes WholeRsyFile(std::span<const std::uint8_t> file) {
  platform::ByteWriter out;
  out.Text(std::string(kRsyHeaderSize, kRsyHeaderByte));
  for (const RsyVisit& visit : ListRsyVisits(file)) {
    const RsyVisitSymptoms read = ReadRsyVisitSymptoms(file, visit.offset);
    const std::size_t start = std::size_t(visit.offset) + kRsyBlockHeaderSize;
    // A damaged block is cut back to its whole records: with a payload of 100 and damage after 40
    // good bytes, 40 are kept. An undamaged one keeps its end mark and deletion marks as well. The
    // subtraction cannot wrap, because a listed visit has its full header inside the file.
    const std::size_t kept =
        read.Damaged() ? read.wholeLength : std::min<std::size_t>(visit.payload, file.size() - start);
    // An undamaged visit without symptoms is still written, so its date survives.
    if (read.Damaged() && kept == 0) continue;
    WriteRsyBlockHeader(out, RsyBlockHeader{std::uint32_t(kept), visit.date});
    out.Append(file.subspan(start, kept));
  }
  return out.Take();
}

}  // namespace suite
