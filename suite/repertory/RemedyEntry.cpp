/*
 * Converts remedy lists between their packed 3-byte entries and RemedyEntry values, the list
 * functions working entry by entry through the single-entry ones.
 */
#include "suite/repertory/RemedyEntry.h"

#include <stdexcept>

namespace suite {

RemedyEntry DecodeRemedyEntry(std::string_view bytes) {
  if (bytes.size() < kRemedyEntrySize) throw std::out_of_range("a remedy entry needs 3 bytes");
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  return RemedyEntry{int(byte(0)) - '0', DecodeRemedyNumber(byte(1), byte(2))};
}

std::vector<RemedyEntry> DecodeRemedyEntries(std::string_view bytes) {
  std::vector<RemedyEntry> entries;
  entries.reserve(bytes.size() / kRemedyEntrySize);
  for (std::size_t at = 0; at + kRemedyEntrySize <= bytes.size(); at += kRemedyEntrySize)
    entries.push_back(DecodeRemedyEntry(bytes.substr(at, kRemedyEntrySize)));
  return entries;
}

void AppendRemedyEntry(std::string& bytes, const RemedyEntry& entry) {
  // Both range checks come before the first byte is appended, so a rejected entry leaves the
  // string as it was.
  if (entry.remedy < 0 || entry.remedy > kMaxRemedyNumber)
    throw std::out_of_range("remedy number " + std::to_string(entry.remedy) + " cannot be stored");
  int gradeChar = '0' + entry.grade;
  if (gradeChar < 0 || gradeChar > 255)
    throw std::out_of_range("grade " + std::to_string(entry.grade) + " cannot be stored");
  // The added 1 cancels out in decoding: number 221 gives m = 222 and the code bytes 34 and 33,
  // and 222 * 34 + 33 - 7360 is 221 again.
  int m = entry.remedy + 1;
  bytes.push_back(static_cast<char>(gradeChar));
  bytes.push_back(static_cast<char>(m / 222 + 33));
  bytes.push_back(static_cast<char>(m % 222 + 33));
}

std::string EncodeRemedyEntries(std::span<const RemedyEntry> entries) {
  std::string bytes;
  bytes.reserve(entries.size() * kRemedyEntrySize);
  for (const auto& e : entries) AppendRemedyEntry(bytes, e);
  return bytes;
}

}  // namespace suite
