#pragma once
// The carryless range encoder of the PPMd streams: 32-bit low and range, a byte out whenever the top byte of
// the interval is settled (or the range has become too small, in which case it is cut to the next boundary).
#include <cstdint>
#include <ostream>
#include <vector>

#include "suite/archive/PpmdRangeShift.h"

namespace suite {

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
  void Normalize() {
    while (PpmdRangeNeedsShift(low_, range_)) {
      Put(static_cast<std::uint8_t>(low_ >> 24));
      low_ <<= 8;
      range_ <<= 8;
    }
  }
  // Writes the last four bytes and hands everything to the stream.
  void Flush();

  std::uint64_t BytesWritten() const { return written_ + used_; }

 private:
  void Put(std::uint8_t byte) {
    buffer_[used_++] = static_cast<char>(byte);
    if (used_ == buffer_.size()) WriteBuffer();
  }
  // Hands the buffered bytes to the stream.
  void WriteBuffer();

  std::ostream& out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::uint32_t low_ = 0, range_ = 0xFFFFFFFF;
  std::uint64_t written_ = 0;  // handed to the stream
};

}  // namespace suite
