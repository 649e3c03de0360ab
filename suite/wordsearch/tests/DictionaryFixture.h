#pragma once
// Dictionary sets made byte by byte from their documented layout, independent of the sample writer: 12-byte
// blank-padded slots, u32 little-endian entry offsets, and entries scrambled byte by byte as
// stored = ((plain XOR 0xA5) + 0x1D) mod 256.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace suite::testing {

struct FixtureEntry {
  std::string slot;   // the 12-byte slot's headword
  std::string bytes;  // the entry's plain bytes, line ends included
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string Scramble(const std::string& plain) {
  std::string out = plain;
  for (char& c : out) c = char(std::uint8_t((std::uint8_t(c) ^ 0xA5) + 0x1D));
  return out;
}

// Writes root/crosref/<name>.src, .ndx and .xrf (scrambled) or .dat (plain); returns the entry offsets.
inline std::vector<std::uint32_t> WriteFixtureSet(const std::filesystem::path& root, const std::string& name,
                                                  const std::vector<FixtureEntry>& entries, bool plainDat = false) {
  std::string src, ndx, xrf;
  std::vector<std::uint32_t> offsets;
  for (const auto& e : entries) {
    src += e.slot + std::string(12 - e.slot.size(), ' ');
    auto at = std::uint32_t(xrf.size());
    offsets.push_back(at);
    for (int i = 0; i < 4; ++i) ndx += char((at >> (8 * i)) & 0xFF);
    xrf += e.bytes;
  }
  auto dir = root / "crosref";
  WriteBytes(dir / (name + ".src"), src);
  WriteBytes(dir / (name + ".ndx"), ndx);
  if (plainDat)
    WriteBytes(dir / (name + ".dat"), xrf);
  else
    WriteBytes(dir / (name + ".xrf"), Scramble(xrf));
  return offsets;
}

}  // namespace suite::testing
