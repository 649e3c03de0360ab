#pragma once
// Case-file bytes built by hand from the documented layout, so that tests do not depend on our writer.
#include <cstdint>
#include <string>

namespace rsytest {

inline std::string U16(unsigned v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

inline const std::string kHeader = "        ";

// A remedy entry: grade digit and the two code bytes of remedy number `n` (m = n + 1, base 222, offset 33).
inline std::string Remedy(char grade, unsigned n) {
  unsigned m = n + 1;
  return {grade, char(m / 222 + 33), char(m % 222 + 33)};
}

// One symptom record; `length` overrides the length field (0 = the correct 14 + 3n + t).
inline std::string Record(char cls, unsigned book, const std::string& remedies, unsigned level, const std::string& text,
                          unsigned type = 26, unsigned miasm = 0xFFFF, int length = -1, int count = -1) {
  unsigned n = count >= 0 ? unsigned(count) : unsigned(remedies.size() / 3);
  unsigned l = length >= 0 ? unsigned(length) : unsigned(14 + remedies.size() + text.size());
  return U16(l) + U16(unsigned(cls)) + U16(book) + U16(n) + remedies + U16(level) + text + U16(type) + U16(miasm);
}

// One visit block: payload length, day, month, year, records.
inline std::string Block(unsigned day, unsigned month, unsigned year, const std::string& records) {
  return U32(std::uint32_t(records.size())) + U16(day) + U16(month) + U16(year) + records;
}

}  // namespace rsytest
