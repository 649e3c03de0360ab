#pragma once
// Writes small dBase III tables (".dbf") of character, numeric and date fields, as the older version-7
// patient data holds them: the sample data's version-7 folder and the import benchmark use it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/BinaryIO.h"

namespace sampledata {

struct DbaseColumn {
  std::string name;  // at most 10 characters
  char type;         // 'C', 'N' or 'D'
  int length;
};

struct DbaseRecord {
  bool deleted = false;
  std::vector<std::string> values;  // one per column; numbers right-aligned, dates "YYYYMMDD"
};

inline platform::Bytes DbaseTableBytes(const std::vector<DbaseColumn>& columns,
                                       const std::vector<DbaseRecord>& records) {
  std::uint16_t recordLength = 1;
  for (const DbaseColumn& c : columns) recordLength = std::uint16_t(recordLength + c.length);
  platform::ByteWriter w;
  w.U8(0x03);
  for (std::uint8_t ymd : {std::uint8_t(124), std::uint8_t(1), std::uint8_t(15)}) w.U8(ymd);  // last written
  w.U32(std::uint32_t(records.size()));
  w.U16(std::uint16_t(32 + 32 * columns.size() + 1));
  w.U16(recordLength);
  w.FixedText("", 20);
  for (const DbaseColumn& c : columns) {
    w.FixedText(c.name, 11);
    w.U8(std::uint8_t(c.type));
    w.FixedText("", 4);
    w.U8(std::uint8_t(c.length));
    w.U8(0);
    w.FixedText("", 14);
  }
  w.U8(0x0D);
  for (const DbaseRecord& r : records) {
    w.U8(r.deleted ? '*' : ' ');
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string value = i < r.values.size() ? r.values[i] : std::string();
      value.resize(std::min<std::size_t>(value.size(), std::size_t(columns[i].length)));
      const std::string pad(std::size_t(columns[i].length) - value.size(), ' ');
      w.Text(columns[i].type == 'N' ? pad + value : value + pad);
    }
  }
  w.U8(0x1A);
  return w.Take();
}

}  // namespace sampledata
