#pragma once
// One entry of a rubric's remedy list, as it is stored in chapter files and recorded cases: 3 bytes, the grade
// as a decimal digit character followed by the remedy number in a base-222 code offset by 33.
//
//   m = number + 1;  b1 = m / 222 + 33;  b2 = m % 222 + 33        (so b1 is 33..255, b2 is 33..254)
//   number = |222 * b1 + b2 - 7360|
//
// The remedy number is the key of the remedy name table (CRemedyTable).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kRemedyEntrySize = 3;
inline constexpr int kMaxRemedyNumber = 49504;  // the largest number the code can hold (b1 = 255, b2 = 254)

struct RemedyEntry {
  int grade = 1;   // the grade character minus '0'; installed books use 1 to 4 (5 and above are errors of the book)
  int remedy = 0;  // the remedy number

  bool operator==(const RemedyEntry&) const = default;
};

// The remedy number held in the two code bytes.
constexpr int DecodeRemedyNumber(std::uint8_t b1, std::uint8_t b2) {
  int v = 222 * int(b1) + int(b2) - 7360;
  return v < 0 ? -v : v;
}

// Decodes the first 3 bytes of `bytes` (which must hold at least 3).
RemedyEntry DecodeRemedyEntry(std::string_view bytes);

// Decodes every whole entry of a remedy list; a trailing part entry is ignored.
std::vector<RemedyEntry> DecodeRemedyEntries(std::string_view bytes);

// Appends the 3 bytes of `entry`. Throws std::out_of_range when the number is outside 0..kMaxRemedyNumber or
// the grade does not fit one character ('0' + grade outside 0..255).
void AppendRemedyEntry(std::string& bytes, const RemedyEntry& entry);
std::string EncodeRemedyEntries(std::span<const RemedyEntry> entries);

}  // namespace suite
