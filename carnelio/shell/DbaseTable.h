#pragma once
// A table of an older dBase III database (a ".dbf" file), read only: the 32-byte header, the 32-byte field
// descriptors ending with 0x0D, and fixed-length records, each led by its deleted flag ('*' deleted, ' ' kept).
// Every length and count is checked against the file before anything is read; a file that does not fit its
// header is refused whole with kDbaseDamaged and the file's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

inline constexpr const char* kDbaseDamaged = "The dBase table is damaged or is not a dBase table:\n";

class DbaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DbaseField {
  std::string name;  // upper case as stored, without its NUL padding
  char type = 'C';   // C character, N numeric, D date (YYYYMMDD), L logical, M memo block number, F float
  int length = 0;
  int decimals = 0;
};

class DbaseTable {
 public:
  // Throws DbaseError when the file cannot be read or does not fit its header.
  static DbaseTable Read(const std::filesystem::path& file);
  // `name` names the table in the message of a refusal.
  static DbaseTable Parse(std::string bytes, const std::string& name);

  const std::vector<DbaseField>& Fields() const { return m_fields; }
  // The field of that name, matched without regard to case.
  std::optional<std::size_t> FieldIndex(std::string_view name) const;
  std::size_t RecordCount() const { return m_recordCount; }
  bool IsDeleted(std::size_t record) const;
  // The field's text without its trailing blanks (and, for numbers, its leading ones).
  std::string Value(std::size_t record, std::size_t field) const;
  // The same by field name; empty when the table has no such field.
  std::string Value(std::size_t record, std::string_view fieldName) const;

 private:
  std::string_view Record(std::size_t record) const;

  std::string m_bytes;
  std::vector<DbaseField> m_fields;
  std::vector<std::size_t> m_offsets;  // of each field inside a record, after the deleted flag
  std::size_t m_headerLength = 0;
  std::size_t m_recordLength = 0;
  std::size_t m_recordCount = 0;
};

}  // namespace carnelio
