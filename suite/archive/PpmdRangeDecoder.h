#pragma once
// The decoding side of the carryless range coder. It reads exactly the bytes the encoder wrote, so a read past
// the end of the input means the stream was cut short; an impossible code value means it was damaged.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <vector>

#include "suite/archive/PpmdRangeShift.h"

namespace suite {

// The compressed data is not a complete, intact stream.
class PpmdStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PpmdRangeDecoder {
 public:
  // Reads the first four bytes; throws PpmdStreamError when there are fewer.
  explicit PpmdRangeDecoder(std::istream& in);

  // The position of the code inside `total`; throws PpmdStreamError when it lies outside.
  std::uint32_t GetCount(std::uint32_t total) {
    range_ /= total;
    return Count(total);
  }
  // The same out of 2^14, for binary contexts.
  std::uint32_t GetBinaryCount() {
    range_ >>= 14;
    return Count(1u << 14);
  }
  // Takes the interval [low, low + size) chosen after GetCount or GetBinaryCount.
  void Decode(std::uint32_t low, std::uint32_t size) {
    low_ += low * range_;
    range_ *= size;
  }
  void Normalize() {
    while (PpmdRangeNeedsShift(low_, range_)) {
      code_ = (code_ << 8) | Get();
      low_ <<= 8;
      range_ <<= 8;
    }
  }
  // At the end of an intact stream the code has come to rest exactly on the encoder's final low value.
  bool EndsCleanly() const { return code_ == low_; }

 private:
  std::uint8_t Get() { return pos_ != end_ ? static_cast<std::uint8_t>(buffer_[pos_++]) : Refill(); }
  // Reads the next block of input and takes its first byte.
  std::uint8_t Refill();
  std::uint32_t Count(std::uint32_t total) {
    if (range_ == 0) Damaged();
    const std::uint32_t count = (code_ - low_) / range_;
    if (count >= total) Damaged();
    return count;
  }
  [[noreturn]] static void Damaged();

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint32_t low_ = 0, range_ = 0xFFFFFFFF, code_ = 0;
};

}  // namespace suite
