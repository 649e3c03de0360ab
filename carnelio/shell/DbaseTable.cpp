/*
 * Holds a whole dBase III file in memory and cuts records and fields out of it as text. Parse
 * walks the field descriptors once, notes where each field starts inside a record, and refuses the
 * file unless descriptors, record length and record count agree with its size. The reading methods
 * rely on those checks and test only the indexes they are given. Deleted records are read like the
 * others, so a caller who wants to skip them asks IsDeleted.
 */
#include "carnelio/shell/DbaseTable.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/Text.h"

namespace carnelio {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;

// Lowest byte first: 10 01 00 00 (hex) gives 272. Each byte passes through uint8_t because a
// signed char of 0x80 or more would spread its sign over the higher bytes. The caller makes sure
// that four bytes are there.
std::uint32_t U32At(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16At(std::string_view b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

}  // namespace

DbaseTable DbaseTable::Read(const std::filesystem::path& file) {
  try {
    return Parse(platform::ReadFileText(file), file.string());
  } catch (const platform::IoError& e) {
    throw DbaseError(e.what());
  }
}

DbaseTable DbaseTable::Parse(std::string bytes, const std::string& name) {
  auto refuse = [&name]() -> DbaseError { return DbaseError(kDbaseDamaged + name); };
  DbaseTable t;
  t.m_bytes = std::move(bytes);
  // Looks into the table's own bytes, since the parameter has been moved from.
  const std::string_view b = t.m_bytes;
  if (b.size() < kHeaderSize + 1) throw refuse();
  const std::uint8_t version = std::uint8_t(b[0]) & 0x07;  // the low bits give the level; 3 is dBase III
  if (version != 3) throw refuse();
  t.m_recordCount = U32At(b, 4);
  t.m_headerLength = U16At(b, 8);
  t.m_recordLength = U16At(b, 10);
  // These bounds also serve the record count check below: the header cannot exceed the file, so
  // the subtraction does not wrap, and the record length is no zero divisor.
  if (t.m_headerLength < kHeaderSize + 1 || t.m_headerLength > b.size() || t.m_recordLength < 1) throw refuse();

  std::size_t at = kHeaderSize;
  std::size_t offset = 1;  // the deleted flag comes first
  while (at < t.m_headerLength && b[at] != kHeaderEnd) {
    if (at + kDescriptorSize > t.m_headerLength) throw refuse();
    DbaseField field;
    field.name = std::string(TrimRight(b.substr(at, 11).substr(0, b.substr(at, 11).find('\0'))));
    field.type = b[at + 11];
    field.length = std::uint8_t(b[at + 16]);
    field.decimals = std::uint8_t(b[at + 17]);
    if (field.name.empty() || field.length == 0) throw refuse();
    t.m_offsets.push_back(offset);
    offset += std::size_t(field.length);
    t.m_fields.push_back(std::move(field));
    at += kDescriptorSize;
  }
  // Reaching the header length means that no 0x0D ended the descriptors. The offset is now 1 plus
  // all field lengths: fields of 10, 8 and 5 bytes need a record length of 24.
  if (at >= t.m_headerLength || t.m_fields.empty() || offset != t.m_recordLength) throw refuse();
  // Every record the header counts must be in the file; a trailing end-of-file byte is allowed.
  if (t.m_recordCount > (b.size() - t.m_headerLength) / t.m_recordLength) throw refuse();
  return t;
}

std::optional<std::size_t> DbaseTable::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_fields.size(); ++i)
    if (platform::EqualsNoCase(m_fields[i].name, name)) return i;
  return std::nullopt;
}

std::string_view DbaseTable::Record(std::size_t record) const {
  // IsDeleted and Value both come through here, so this one test guards them.
  if (record >= m_recordCount) throw std::out_of_range("dBase record");
  return std::string_view(m_bytes).substr(m_headerLength + record * m_recordLength, m_recordLength);
}

bool DbaseTable::IsDeleted(std::size_t record) const { return Record(record)[0] == '*'; }

std::string DbaseTable::Value(std::size_t record, std::size_t field) const {
  // at() throws for a field index out of range; m_offsets has one entry per field and needs no
  // test of its own.
  const DbaseField& f = m_fields.at(field);
  std::string_view value = TrimRight(Record(record).substr(m_offsets[field], std::size_t(f.length)));
  if (f.type == 'N' || f.type == 'F')
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return std::string(value);
}

std::string DbaseTable::Value(std::size_t record, std::string_view fieldName) const {
  const std::optional<std::size_t> field = FieldIndex(fieldName);
  return field ? Value(record, *field) : std::string();
}

}  // namespace carnelio
