#pragma once
// The reference streams of the compressor in fixtures/ppmd beside this file and the inputs that are defined by
// a formula instead of being stored. Shared by the coder's tests, the restorer's tests and the benchmark, which
// get the folder from the build (target suite_archive_fixtures).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#ifndef LUMETRA_PPMD_FIXTURES_DIR
#error "link suite_archive_fixtures to get the folder of the reference streams"
#endif

namespace suite::ppmdtest {

inline std::filesystem::path FixtureDir() { return LUMETRA_PPMD_FIXTURES_DIR; }

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The stored file `file`. A missing one throws, which stops the test at once with its name instead of letting
// it go on with an empty stream (an empty container is a valid case of its own).
inline std::string Fixture(const std::string& file) {
  const std::filesystem::path path = FixtureDir() / file;
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("fixture " + file + " not found");
  return ReadAll(path);
}

// `data` with one bit inverted.
inline std::string Flipped(std::string data, std::size_t at, int bit) {
  data.at(at) = static_cast<char>(data[at] ^ (1 << bit));
  return data;
}

inline void XorShift(std::uint32_t& x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
}

// 1,600,000 bytes: the low byte of each xorshift32 step from seed 1.
inline std::string XorShiftInput() {
  std::string out(1600000, '\0');
  std::uint32_t x = 1;
  for (char& c : out) {
    XorShift(x);
    c = static_cast<char>(x & 0xFF);
  }
  return out;
}

// 4,000,000 bytes of `text` repeated, about one byte in 16 replaced by a pseudo-random one (seed 21).
inline std::string TextMutInput(const std::string& text) {
  std::string out(4000000, '\0');
  std::uint32_t x = 21;
  for (std::size_t i = 0; i < out.size(); ++i) {
    XorShift(x);
    out[i] = (x >> 24) < 16 ? static_cast<char>(x & 0xFF) : text[i % text.size()];
  }
  return out;
}

// `size` bytes of segments chosen by an LCG (seed 7): slices of `text`, random bytes, tables of 16-byte
// records and zero runs. With the size 307,200 this is the stored mixed300k input.
inline std::string MixedInput(const std::string& text, std::size_t size) {
  std::uint32_t x = 7;
  auto next = [&x] { return x = 1664525u * x + 1013904223u; };
  auto choose = [&next](std::uint32_t m) { return static_cast<std::uint32_t>(((next() >> 16) * m) >> 16); };
  auto u32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  std::string out;
  while (out.size() < size) {
    switch (choose(4)) {
      case 0: {
        std::uint32_t n = 256 + choose(4096);
        std::uint32_t off = choose(static_cast<std::uint32_t>(text.size()) - n);
        out.append(text, off, n);
        break;
      }
      case 1: {
        std::uint32_t n = 64 + choose(2048);
        for (std::uint32_t i = 0; i < n; ++i) out.push_back(static_cast<char>(next() >> 24));
        break;
      }
      case 2: {
        std::uint32_t n = 8 + choose(120), base = next();
        for (std::uint32_t i = 0; i < n; ++i) {
          u32(out, i);
          u32(out, i * 4099);
          u32(out, base + 16 * i);
          out += "REC";
          out.push_back(static_cast<char>('0' + i % 10));
        }
        break;
      }
      default: out.append(16 + choose(1024), '\0');
    }
  }
  out.resize(size);
  return out;
}

}  // namespace suite::ppmdtest
