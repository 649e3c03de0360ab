/*
 * Turns rubric records into the bytes of a chapter file and back, and derives the fixed-width key
 * and the level from a rubric's text. DecodeRubricLinks holds the bounds and size checks;
 * DecodeRubricRecord calls it first and then reads the same bytes in sequence with no checks of
 * its own. EncodeRubricRecord applies the same two size limits, so the decoders do not refuse its
 * output as too long.
 */
#include "suite/repertory/RubricRecord.h"

#include <algorithm>
#include <stdexcept>

namespace suite {

// All three checks come before the first write, so a throw from them leaves `out` as it was.
void EncodeRubricRecord(const RubricRecord& record, platform::ByteWriter& out) {
  if (record.remedies.size() % kRemedyEntrySize != 0)
    throw std::invalid_argument("remedy bytes are not whole entries in \"" + record.text + "\"");
  if (record.remedies.size() >= kRefusedRemedyBytes)
    throw RemedyListTooLongError("remedy list of " + std::to_string(record.RemedyCount()) + " entries in \"" +
                                 record.text + "\" is too long");
  std::size_t length = record.EncodedLength();
  if (length >= kRefusedRecordLength)
    throw RecordTooLongError("record \"" + record.text.substr(0, 40) + "\" takes " + std::to_string(length) + " bytes");
  out.U16(static_cast<std::uint16_t>(length));
  out.U16(record.mark);
  out.U16(record.index);
  out.U32(record.parent);
  out.U32(record.previous);
  out.U32(record.next);
  out.U16(static_cast<std::uint16_t>(record.RemedyCount()));
  out.Text(record.remedies);
  out.U16(record.level);
  out.Text(record.text);
}

RubricLinks DecodeRubricLinks(std::span<const std::uint8_t> bytes, std::uint32_t offset) {
  auto u16 = [&](std::size_t at) { return std::uint16_t(bytes[at] | (bytes[at + 1] << 8)); };
  if (bytes.size() < 2) throw platform::FormatError("record at offset " + std::to_string(offset) + " is cut short");
  RubricLinks r;
  r.offset = offset;
  r.length = u16(0);
  if (r.length >= kRefusedRecordLength)
    throw RecordTooLongError("record at offset " + std::to_string(offset) + " has length " + std::to_string(r.length));
  if (r.length < kRecordHeaderSize || r.length > bytes.size())
    throw platform::FormatError("record at offset " + std::to_string(offset) + " has the impossible length " +
                                std::to_string(r.length));
  // From here every fixed field lies within the record's length.
  r.parent = std::uint32_t(u16(6)) | std::uint32_t(u16(8)) << 16;
  r.remedyCount = u16(18);
  const std::size_t remedyBytes = r.remedyCount * kRemedyEntrySize;
  if (remedyBytes >= kRefusedRemedyBytes)
    throw RemedyListTooLongError("record at offset " + std::to_string(offset) + " lists " +
                                 std::to_string(r.remedyCount) + " remedies");
  // Two entries put the level at 26 and need 28 bytes; without this test its read could pass the
  // end of `bytes`.
  if (kRecordHeaderSize + remedyBytes > r.length)
    throw platform::FormatError("remedy list of the record at offset " + std::to_string(offset) +
                                " runs past its length");
  r.level = u16(20 + remedyBytes);
  return r;
}

RubricRecord DecodeRubricRecord(std::span<const std::uint8_t> bytes, std::uint32_t offset, RecordCopy copy) {
  const RubricLinks links = DecodeRubricLinks(bytes, offset);  // every check of the record
  platform::ByteReader in(bytes);
  RubricRecord r;
  r.offset = offset;
  r.length = in.U16();
  r.mark = in.U16();
  r.index = in.U16();
  r.parent = in.U32();
  r.previous = in.U32();
  r.next = in.U32();
  const std::size_t n = in.U16(), remedyBytes = n * kRemedyEntrySize;
  r.remedies = in.Text(remedyBytes);
  r.level = in.U16();
  // The text has no end mark, so it is what the length leaves: a 40-byte record with 2 entries has
  // 40 - 22 - 6 = 12 bytes of text.
  r.text = in.Text(links.length - kRecordHeaderSize - remedyBytes);
  // `length` keeps the stored value, so after a cut from 1000 entries to 999 it is larger than
  // EncodedLength().
  if (copy == RecordCopy::Capped) {
    r.remedies.resize(std::min(n, kMaxRemedyEntries) * kRemedyEntrySize);
    if (r.text.size() > kMaxTextChars) r.text.resize(kMaxTextChars);
  }
  return r;
}

std::string MakeSymKey(std::string_view text) {
  std::string key;
  key.reserve(kSymKeySize);
  // Blanks count towards the 20 characters looked at but not towards the 12 kept: "3 Anger
  // violent" gives "3Angerviolen".
  for (std::size_t i = 0; i < text.size() && i < 20 && key.size() < kSymKeySize; ++i) {
    if (text[i] == '\0') break;
    if (text[i] != ' ') key.push_back(text[i]);
  }
  key.resize(kSymKeySize, ' ');
  return key;
}

int LevelOfText(std::string_view text) {
  int level = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    level = level * 10 + (c - '0');
    // Stopping here keeps a long run of digits from overflowing the int; the result can still pass
    // 65535, as "700000" gives 70000.
    if (level > 65535) break;
  }
  return level;
}

}  // namespace suite
