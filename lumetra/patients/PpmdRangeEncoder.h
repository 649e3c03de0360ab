#pragma once
// The carryless range encoder of the PPMd streams: 32-bit low and range, a byte out whenever the top byte of
// the interval is settled (or the range has become too small, in which case it is cut to the next boundary).
#include <cstdint>
#include <ostream>
#include <vector>

namespace lumetra {

class PpmdRangeEncoder {
 public:
  explicit PpmdRangeEncoder(std::ostream& out);

  // The interval [low, low + size) out of `total`.
  void Encode(std::uint32_t low, std::uint32_t size, std::uint32_t total) {
    range_ /= total;
    low_ += low * range_;
    range_ *= size;
  }
  // The same out of 2^14, for binary contexts.
  void EncodeBinary(std::uint32_t low, std::uint32_t size) {
    range_ >>= 14;
    low_ += low * range_;
    range_ *= size;
  }
  void Normalize();
  // Writes the last four bytes and hands everything to the stream.
  void Flush();

  std::uint64_t BytesWritten() const { return written_; }

 private:
  void Put(std::uint8_t byte);

  std::ostream& out_;
  std::vector<char> buffer_;
  std::uint32_t low_ = 0, range_ = 0xFFFFFFFF;
  std::uint64_t written_ = 0;
};

}  // namespace lumetra
